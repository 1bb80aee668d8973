/*
 * Turns pointer input and button calls into window operations, and picks the caption buttons'
 * colours. Two drag paths share one distance test and startMove(): the event filter watches the
 * strip with m_tracking and m_pressAt, while dragPressed() and dragMoved() serve separate areas
 * with their own pair of fields. follow() keeps the cached maximized flag in step with the window.
 */
#include "widgets/shell/window_caption.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace {
// Adds the horizontal and vertical travel: 6 right and 4 down count as 10. Reaching the platform's
// distance exactly is enough.
bool captionBeyondDragDistance(const QPointF& from, const QPointF& to)
{
    return (to - from).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance();
}
} // namespace

CaptionColors::Pair CaptionColors::colours(bool isClose, bool hovered, bool pressed, bool dark)
{
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    if (isClose && (hovered || pressed)) return {QColor::fromRgba(0xFFC42B1C), white};
    const QColor active = dark ? white : QColor::fromRgba(0xE4000000);
    // The values are 0xAARRGGBB: 0x0BFFFFFF is white at 11/255, about 4% opacity, laid over
    // whatever is behind the button.
    if (pressed) return {QColor::fromRgba(dark ? 0x0BFFFFFF : 0x06000000), active};
    if (hovered) return {QColor::fromRgba(dark ? 0x0FFFFFFF : 0x0A000000), active};
    return {QColor(Qt::transparent), QColor::fromRgba(dark ? 0xE4FFFFFF : 0xE4000000)};
}

WindowCaptionController::WindowCaptionController(QObject* parent)
    : QObject(parent)
{
}

void WindowCaptionController::setWindow(QWindow* window)
{
    if (m_window == window) return;
    // The old window's signal and filter go first, or it would keep driving this controller after
    // the change.
    disconnect(m_stateConnection);
    if (m_window) m_window->removeEventFilter(this);
    m_window = window;
    m_tracking = false;
    if (m_window) {
        m_stateConnection = connect(m_window, &QWindow::windowStateChanged, this, &WindowCaptionController::follow);
        m_window->installEventFilter(this);
    }
    Q_EMIT windowChanged();
    // A window that is already maximised sends no change signal, so its state is read now; a null
    // window resets the flag to false.
    follow();
}

void WindowCaptionController::setDragStrip(const QRectF& strip)
{
    if (strip == m_strip) return;
    m_strip = strip;
    Q_EMIT dragStripChanged();
}

void WindowCaptionController::setDragStripEnabled(bool enabled)
{
    if (enabled == m_stripEnabled) return;
    m_stripEnabled = enabled;
    // A press taken before the change must not start a move after it.
    m_tracking = false;
    Q_EMIT dragStripChanged();
}

bool WindowCaptionController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || !m_stripEnabled) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_tracking = mouse->button() == Qt::LeftButton && m_strip.contains(mouse->position());
        m_pressAt = mouse->position();
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_tracking && captionBeyondDragDistance(m_pressAt, mouse->position())) {
            // Cleared before the move so that later moves of the same press don't ask for it
            // again.
            m_tracking = false;
            startMove();
        }
        break;
    }
    case QEvent::MouseButtonRelease: m_tracking = false; break;
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Stops a pointer that travels during the second click from also dragging the window.
        m_tracking = false;
        if (mouse->button() == Qt::LeftButton && m_strip.contains(mouse->position())) toggleMaximized();
        break;
    }
    default: break;
    }
    return false; // the page's own controls still get every event
}

void WindowCaptionController::follow()
{
    const bool maximized = m_window && (m_window->windowStates() & Qt::WindowMaximized);
    if (maximized == m_maximized) return;
    m_maximized = maximized;
    Q_EMIT maximizedChanged();
}

void WindowCaptionController::minimize()
{
    if (m_window) m_window->showMinimized();
}

void WindowCaptionController::toggleMaximized()
{
    if (!m_window) return;
    if (m_window->windowStates() & Qt::WindowMaximized) m_window->showNormal();
    else m_window->showMaximized();
    // Updates the flag at once if the window already reports its new state; otherwise
    // windowStateChanged does it later. Calling twice is harmless, as follow() emits only on a
    // difference.
    follow();
}

void WindowCaptionController::close()
{
    if (m_window) m_window->close();
}

void WindowCaptionController::dragPressed(const QPointF& at)
{
    m_areaTracking = true;
    m_areaPressAt = at;
}

void WindowCaptionController::dragMoved(const QPointF& at)
{
    if (!m_areaTracking || !captionBeyondDragDistance(m_areaPressAt, at)) return;
    m_areaTracking = false;
    startMove();
}

bool WindowCaptionController::startMove()
{
    if (!m_window || (m_window->windowStates() & Qt::WindowFullScreen)) return false;
    // Emitted before the platform is asked, so listeners hear it even when startSystemMove()
    // returns false.
    Q_EMIT moveStarted();
    return m_window->startSystemMove();
}
