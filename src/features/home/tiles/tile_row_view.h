#pragma once

// A preview row of a rich tile as one item: its head (the leading element, the title and
// subtitle, the trailing icon and text) is laid out here once and drawn by one node (straight
// onto the window with the software renderer, else from one picture); the
// parts that move or take taps of their own (the play button, the chevron, the details under the
// head) are QML items its view makes over it only for a row that has them. A tap on the head runs
// `tapped`.
//
// A tile makes many rows at once: a row is one object set from one value (TileRowData), where a
// row of QML items cost some thirty objects, twenty fields and as many bindings, and its three
// texts are shaped once each.

#include "models/widget_preview/widget_preview_records.h"
#include "theme/ui/drawn_text.h"

#include <QColor>
#include <QGlyphRun>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppTheme;

// What a row's head shows, resolved from its item once (see PreviewRowsModel::makeRow).
struct TileRowFields {
    QString itemId;
    QString title;
    QString subtitle;
    int leading = 0;       // RichTile::Leading
    int dotTone = 0;       // PreviewTone value
    bool dotAccent = false; // a derived neutral dot: the row's accent
    QString iconPath;      // source icon: "qrc:/assets/icons/..."
    QString chipMonth;
    int chipDay = 0;
    QColor chipAccent;
    QString badge;         // the file extension in capitals
    int trailingIcon = 0;  // RichTile::TrailingIcon
    QString trailingIconSource; // svg: "qrc:/..."; glyph: the kit's icon name
    int trailingIconSize = 0;
    QString trailingText;
    int trailingTone = 0;
    bool hasExpansion = false;
    bool operator==(const TileRowFields&) const = default;
};

// One row for its view: the head's fields (shared between the model and the view), whether it
// is expanded, its play button's state and its expansion's blocks (PreviewRowsModel::blockMaps).
struct TileRowData {
    Q_GADGET
public:
    std::shared_ptr<const TileRowFields> fields;
    bool expanded = false;
    int audioButton = 0; // RichTile::AudioButton
    QVariantList blocks;
    bool operator==(const TileRowData& o) const
    {
        return (fields == o.fields || (fields && o.fields && *fields == *o.fields)) && expanded == o.expanded
            && audioButton == o.audioButton && blocks == o.blocks;
    }
};
Q_DECLARE_METATYPE(TileRowData)

class TileRowView : public DrawnTextItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TileRowData row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)
    Q_PROPERTY(bool interactive READ interactive WRITE setInteractive NOTIFY interactiveChanged)
    // The row's objectName is this followed by its item id.
    Q_PROPERTY(QString namePrefix READ namePrefix WRITE setNamePrefix NOTIFY namePrefixChanged)
    // What its parts read.
    Q_PROPERTY(QString itemId READ itemId NOTIFY rowChanged)
    Q_PROPERTY(QString title READ title NOTIFY rowChanged)
    Q_PROPERTY(QString trailingText READ trailingText NOTIFY rowChanged)
    Q_PROPERTY(int leading READ leading NOTIFY rowChanged)
    Q_PROPERTY(bool hasExpansion READ hasExpansion NOTIFY rowChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY rowChanged)
    Q_PROPERTY(int audioButton READ audioButton NOTIFY rowChanged)
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY rowChanged)
    // The head's height, where the details start (under the title), and the line the parts are
    // centred in.
    Q_PROPERTY(qreal headHeight READ headHeight NOTIFY shapeChanged)
    Q_PROPERTY(qreal textsX READ textsX NOTIFY shapeChanged)
    Q_PROPERTY(qreal lineY READ lineY NOTIFY shapeChanged)
    Q_PROPERTY(qreal lineHeight READ lineHeight NOTIFY shapeChanged)
    // The details under the head, which the row's height follows.
    Q_PROPERTY(QQuickItem* details READ details WRITE setDetails NOTIFY detailsChanged)
public:
    // The parts the head draws (for tests: where they are, and what the last picture drew).
    enum Part { Dot, Play, SourceIcon, DateChip, FileBadge, Title, Subtitle, TrailingIcon, TrailingText };
    Q_ENUM(Part)

    explicit TileRowView(QQuickItem* parent = nullptr);
    ~TileRowView() override;

    TileRowData row() const { return m_row; }
    void setRow(const TileRowData& row);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor& accent);
    bool interactive() const { return m_interactive; }
    void setInteractive(bool interactive);
    QString namePrefix() const { return m_namePrefix; }
    void setNamePrefix(const QString& prefix);
    QQuickItem* details() const { return m_details; }
    void setDetails(QQuickItem* details);

    QString itemId() const { return f().itemId; }
    QString title() const { return f().title; }
    QString trailingText() const { return f().trailingText; }
    int leading() const { return f().leading; }
    bool hasExpansion() const { return f().hasExpansion; }
    bool expanded() const { return m_row.expanded; }
    int audioButton() const { return m_row.audioButton; }
    QVariantList blocks() const { return m_row.blocks; }
    qreal headHeight() const { return m_headHeight; }
    qreal textsX() const { return m_textsX; }
    qreal lineY() const { return m_lineY; }
    qreal lineHeight() const { return m_lineHeight; }

    // Where a part is drawn in the row (empty when the row has none).
    QRectF partRect(Part part) const;
    // The parts the last picture drew, in drawing order.
    QList<Part> drawnParts() const { return m_drawn; }
    // The text the row gives assistive technology: its texts in reading order.
    QString accessibleText() const override;
    QList<const DrawnLine*> shownLines() const override;

    bool contains(const QPointF& point) const override;

Q_SIGNALS:
    void rowChanged();
    void accentChanged();
    void interactiveChanged();
    void namePrefixChanged();
    void detailsChanged();
    void shapeChanged();
    // The parts the row needs (the spinner, the chevron and the details) may have changed: its
    // view makes or drops them. Emitted once the row is complete, then when they change.
    void partsChanged();
    void tapped();
    void chevronTapped();
    void playTapped();

protected:
    void componentComplete() override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverMoveEvent(QHoverEvent* event) override;

private:
    using Line = DrawnLine;
    const TileRowFields& f() const;
    void restyle();   // fonts and texts from the row and the theme
    void relayout();  // the places of the parts from the texts and the width
    QList<DrawOp> headOps(); // what the head draws now, in order (also notes m_drawn)
    void updateName();
    void updateHeight();
    void updatePointer(); // the pointing hand where a tap does something
    bool playable() const;
    bool spinning() const;
    qreal partY(qreal height) const;
    QColor tone(int tone, const QColor& neutral) const;

    TileRowData m_row;
    QColor m_accent;
    bool m_interactive = true;
    QString m_namePrefix = QStringLiteral("tileRow_");
    QPointer<QQuickItem> m_details;
    AppTheme* m_theme = nullptr;
    Line m_title, m_subtitle, m_trailing, m_chipMonth, m_chipDay, m_badge, m_glyph;
    qreal m_headHeight = 44;
    qreal m_textsX = 32;
    qreal m_lineY = 0;
    qreal m_lineHeight = 0;
    qreal m_trailingWidth = 0;
    Part m_pressed = Title; // the play button, or the rest of the head (while pressed)
    bool m_pressing = false;
    QList<Part> m_drawn;
};
