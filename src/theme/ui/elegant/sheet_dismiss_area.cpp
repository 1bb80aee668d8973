/*
 * Turns a press, drag and release into a downward sheet offset, then into either a close request
 * or an ease back to zero. A press stops any running settle and records a reference point, moves
 * past the system drag distance set m_offset from it, and release() judges the result with
 * dragDismisses(). The drag and the settle both write m_offset through setOffset(), so they must
 * not run together.
 */
#include "theme/ui/elegant/sheet_dismiss_area.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace sheet {

bool dragDismisses(double offset, double height, double velocity)
{
    // A fling closes at any offset. Otherwise a 600 px sheet closes at 301 px but not at 300, and
    // with no height set only a fling closes it.
    if (velocity > kDismissFlingSpeed) return true;
    return height > 0 && offset > height * kDismissFraction;
}

} // namespace sheet

SheetDismissArea::SheetDismissArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    m_settle.setDuration(250);
    m_settle.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_settle, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setOffset(v.toReal()); });
}

void SheetDismissArea::setSheetHeight(qreal h)
{
    if (qFuzzyCompare(h, m_sheetHeight)) return;
    m_sheetHeight = h;
    Q_EMIT sheetHeightChanged();
}

void SheetDismissArea::setOffset(qreal offset)
{
    offset = std::max<qreal>(0, offset);
    // qFuzzyCompare is unreliable against zero, the resting value, so both sides are shifted by
    // one.
    if (qFuzzyCompare(offset + 1, m_offset + 1)) return;
    m_offset = offset;
    Q_EMIT dragOffsetChanged();
}

void SheetDismissArea::reset()
{
    m_settle.stop();
    m_pressed = false;
    m_dragging = false;
    setOffset(0);
}

void SheetDismissArea::mousePressEvent(QMouseEvent* event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    m_settle.stop();
    m_pressed = true;
    // Measured from where the sheet already is, so a press during the settle catches it.
    m_pressY = event->scenePosition().y() - m_offset;
    m_tracker.reset();
    m_tracker.add(event->scenePosition().y(), qreal(event->timestamp()));
    event->accept();
}

void SheetDismissArea::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed) return;
    const qreal y = event->scenePosition().y();
    m_tracker.add(y, qreal(event->timestamp()));
    if (!m_dragging) {
        if (std::abs(y - m_pressY - m_offset) < QGuiApplication::styleHints()->startDragDistance()) return;
        m_dragging = true;
        setKeepMouseGrab(true);
    }
    setOffset(y - m_pressY);
    event->accept();
}

void SheetDismissArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed) return;
    m_tracker.add(event->scenePosition().y(), qreal(event->timestamp()));
    release(m_tracker.velocity());
    event->accept();
}

void SheetDismissArea::mouseUngrabEvent()
{
    // The gesture was taken away (the sheet closed, a popup opened): no speed to judge by.
    if (m_pressed) release(0);
}

void SheetDismissArea::release(qreal velocity)
{
    const bool wasDragging = m_dragging;
    // Cleared here so that an ungrab following an ordinary release finds no press and does not
    // judge the gesture again.
    m_pressed = false;
    setKeepMouseGrab(false);
    m_dragging = false;
    if (wasDragging && sheet::dragDismisses(m_offset, m_sheetHeight, velocity)) {
        Q_EMIT dismissRequested();
        return;
    }
    // A press that caught the settle without dragging still has an offset left and eases back from
    // there.
    if (qFuzzyIsNull(m_offset)) return;
    m_settle.setStartValue(m_offset);
    m_settle.setEndValue(0.0);
    m_settle.start();
}
