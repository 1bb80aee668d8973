#pragma once

// The line of a briefing rail row as one item: the module's glyph, the count (above 0), the
// label and its detail, and the chevron that turns while the row is open (over 180 ms), laid
// out as a row layout laid out their Text items (16 px in, 14 px from the right end, 10 apart,
// each centred on the row's height; the detail takes the room left and elides, the label only
// when there is no detail) and drawn by one node. A tap anywhere on it runs `tapped`.
//
// The briefing makes a row per card at once: a row's line of QML items cost some fifteen
// objects, a layout and twenty bindings; this is one object set from the row's value.

#include "theme/ui/drawn_text.h"

#include <QVariantAnimation>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppTheme;

class BriefingRailHead : public DrawnTextItem {
    Q_OBJECT
    QML_ELEMENT
    // {cardId, count, label, detail, color, darkTextColor, glyph} (DashboardBriefingModel's rows).
    Q_PROPERTY(QVariantMap row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    // The chevron's turn in degrees: 0 closed, 90 open, between them while it turns.
    Q_PROPERTY(qreal chevronRotation READ chevronRotation NOTIFY chevronRotationChanged)
    // The module colour the glyph is drawn in (and the row's bar), readable over the theme's card.
    Q_PROPERTY(QColor ink READ ink NOTIFY inkChanged)
public:
    // What the line draws (for tests: where each part is and what the last drawing held).
    enum Part { Glyph, Count, Label, Detail, Chevron };
    Q_ENUM(Part)

    explicit BriefingRailHead(QQuickItem* parent = nullptr);
    ~BriefingRailHead() override;

    QVariantMap row() const { return m_row; }
    void setRow(const QVariantMap& row);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    qreal chevronRotation() const { return m_chevronRotation; }
    QColor ink() const;

    // Where a part is laid out in the item (empty when the row has none).
    QRectF partRect(Part part) const;
    QList<Part> drawnParts() const { return m_drawn; }
    QString accessibleText() const override;
    QList<const DrawnLine*> shownLines() const override;

Q_SIGNALS:
    void rowChanged();
    void expandedChanged();
    void chevronRotationChanged();
    void inkChanged();
    void tapped();

protected:
    void componentComplete() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void restyle(); // the texts and fonts from the row and the theme
    void relayout(); // the parts' places from the texts and the width
    QList<DrawOp> ops();
    bool hasCount() const;
    bool hasDetail() const { return !m_detail.text.isEmpty(); }

    QVariantMap m_row;
    bool m_expanded = false;
    qreal m_chevronRotation = 0;
    std::unique_ptr<QVariantAnimation> m_turn;
    AppTheme* m_theme = nullptr;
    DrawnLine m_glyph, m_count, m_label, m_detail, m_chevron;
    QRectF m_rects[5];
    bool m_pressing = false;
    QList<Part> m_drawn;
};
