#pragma once

#include "theme/ui/elegant/sheet_snapping.h"

#include <QQuickItem>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

namespace sheet {

// A downward release faster than this (px/s) closes a standard or raw sheet.
constexpr double kDismissFlingSpeed = 700;
// A release with the sheet dragged down by more than this share of its height closes it.
constexpr double kDismissFraction = 0.5;

// Whether a drag released `offset` px below the sheet's resting place, at `velocity` px/s
// (positive downwards), closes a sheet `height` px tall.
bool dragDismisses(double offset, double height, double velocity);

} // namespace sheet

// The drag-down-to-close surface of the standard and raw sheets. It lies behind the sheet's
// content, so it sees only the presses nothing in the content takes (controls and scrolling
// lists keep theirs). The sheet follows the finger downwards through `dragOffset`; on release
// it either asks to close (`dismissRequested`, the offset kept for the closing slide to start
// from) or eases back into place. Release speeds come from the events' own timestamps.
class SheetDismissArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The sheet's height, which the release distance is measured against.
    Q_PROPERTY(qreal sheetHeight READ sheetHeight WRITE setSheetHeight NOTIFY sheetHeightChanged)
    // How far below its resting place the drag holds the sheet (never negative).
    Q_PROPERTY(qreal dragOffset READ dragOffset NOTIFY dragOffsetChanged)
public:
    explicit SheetDismissArea(QQuickItem* parent = nullptr);

    qreal sheetHeight() const { return m_sheetHeight; }
    void setSheetHeight(qreal h);
    qreal dragOffset() const { return m_offset; }

    // Back to the resting place at once (the closing slide has taken the offset over).
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void sheetHeightChanged();
    void dragOffsetChanged();
    void dismissRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    void setOffset(qreal offset);
    void release(qreal velocity);

    qreal m_sheetHeight = 0;
    qreal m_offset = 0;
    qreal m_pressY = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    DragVelocityTracker m_tracker;
    QVariantAnimation m_settle;
};
