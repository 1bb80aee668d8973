#include "widgets/shell/window_caption.h"

#include <QJSEngine>
#include <QQmlEngine>

CaptionColors::Pair CaptionColors::colours(bool isClose, bool hovered, bool pressed, bool dark)
{
    const QColor white = QColor::fromRgba(0xFFFFFFFF);
    if (isClose && (hovered || pressed)) return {QColor::fromRgba(0xFFC42B1C), white};
    const QColor active = dark ? white : QColor::fromRgba(0xE4000000);
    if (pressed) return {QColor::fromRgba(dark ? 0x0BFFFFFF : 0x06000000), active};
    if (hovered) return {QColor::fromRgba(dark ? 0x0FFFFFFF : 0x0A000000), active};
    return {QColor(Qt::transparent), QColor::fromRgba(dark ? 0xE4FFFFFF : 0xE4000000)};
}

CaptionColors* CaptionColors::create(QQmlEngine*, QJSEngine*)
{
    static CaptionColors* colours = new CaptionColors;
    QJSEngine::setObjectOwnership(colours, QJSEngine::CppOwnership);
    return colours;
}

WindowCaptionController::WindowCaptionController(QObject* parent)
    : QObject(parent)
{
}

void WindowCaptionController::setWindow(QWindow* window)
{
    if (m_window == window) return;
    disconnect(m_stateConnection);
    m_window = window;
    if (m_window) m_stateConnection = connect(m_window, &QWindow::windowStateChanged, this, &WindowCaptionController::follow);
    Q_EMIT windowChanged();
    follow();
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
    follow();
}

void WindowCaptionController::close()
{
    if (m_window) m_window->close();
}

bool WindowCaptionController::startMove()
{
    if (!m_window || (m_window->windowStates() & Qt::WindowFullScreen)) return false;
    return m_window->startSystemMove();
}
