/*
 * Overrides the window's cursor while the pointer is over an active target. watchWindow() keeps an
 * event filter on the target's window, the filter records the pointer's place and queues apply(),
 * and apply() sets the shape or calls restore(). m_applied says whether m_saved holds a cursor to
 * put back.
 */
#include "theme/ui/disabled_cursor.h"

#include <QMouseEvent>
#include <QQuickWindow>

DisabledCursor::DisabledCursor(QObject* parent)
    : QObject(parent)
{
}

DisabledCursor::~DisabledCursor() { restore(); }

void DisabledCursor::setTarget(QQuickItem* target)
{
    if (m_target == target) return;
    // Has to come before the swap, since the replaced cursor belongs to the old target's window.
    restore();
    if (m_target) disconnect(m_target, nullptr, this, nullptr);
    m_target = target;
    if (m_target) connect(m_target, &QQuickItem::windowChanged, this, &DisabledCursor::watchWindow);
    watchWindow();
    Q_EMIT targetChanged();
}

void DisabledCursor::setActive(bool active)
{
    if (m_active == active) return;
    m_active = active;
    watchWindow();
    // On activation this shows nothing yet, as watchWindow() has just cleared m_pointerInWindow.
    apply();
    Q_EMIT activeChanged();
}

void DisabledCursor::setShape(Qt::CursorShape shape)
{
    if (m_shape == shape) return;
    m_shape = shape;
    if (m_applied && m_window) m_window->setCursor(QCursor(m_shape));
    Q_EMIT shapeChanged();
}

void DisabledCursor::watchWindow()
{
    // Only a disabled item watches the pointer, so the many enabled buttons of a page cost
    // nothing per mouse move.
    QQuickWindow* window = m_target && m_active ? m_target->window() : nullptr;
    if (window == m_window) return;
    // Needs m_window to be still the old window, whose cursor was replaced.
    restore();
    if (m_window) m_window->removeEventFilter(this);
    m_window = window;
    m_pointerInWindow = false;
    if (m_window) m_window->installEventFilter(this);
}

bool DisabledCursor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::HoverMove:
        case QEvent::Enter:
            if (const auto* pointer = dynamic_cast<QSinglePointEvent*>(event)) {
                m_scenePos = pointer->scenePosition();
                m_pointerInWindow = true;
            }
            // Queued so that it runs after this event is delivered; the filter itself lets the
            // event through.
            QMetaObject::invokeMethod(this, &DisabledCursor::apply, Qt::QueuedConnection);
            break;
        case QEvent::Leave:
            m_pointerInWindow = false;
            QMetaObject::invokeMethod(this, &DisabledCursor::apply, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DisabledCursor::apply()
{
    const bool inside = m_active && m_pointerInWindow && m_target && m_window && m_target->isVisible()
        && m_target->contains(m_target->mapFromScene(m_scenePos));
    if (!inside) {
        restore();
        return;
    }
    // Saved on the first application alone; on later moves the window's cursor may be our own
    // shape, which would then be restored.
    if (!m_applied) m_saved = m_window->cursor();
    m_applied = true;
    if (m_window->cursor().shape() != m_shape) m_window->setCursor(QCursor(m_shape));
}

void DisabledCursor::restore()
{
    // Makes repeated calls harmless, so callers need not check whether a cursor was applied.
    if (!m_applied) return;
    m_applied = false;
    // Someone else (Qt, for the item now under the pointer) may have set a cursor since.
    if (m_window && m_window->cursor().shape() == m_shape) m_window->setCursor(m_saved);
}
