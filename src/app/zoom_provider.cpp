#include "app/zoom_provider.h"

#include "storage/preference_store.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

ZoomProvider::ZoomProvider(PreferenceStore& store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    if (const auto stored = this->store().getDouble(QString::fromLatin1(kPreferenceKey))) {
        const double loaded = normalized(*stored);
        if (loaded != m_factor) {
            m_factor = loaded;
            Q_EMIT zoomFactorChanged();
        }
    }
    if (auto* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        m_listening = true;
    }
}

ZoomProvider::~ZoomProvider()
{
    dispose();
}

double ZoomProvider::normalized(double value)
{
    const double clamped = std::clamp(value, kMinimum, kMaximum);
    // Through two-decimal text, so that 1.0 + 0.1 + 0.1 is 1.2 exactly and never 1.2000000000000002.
    return QString::number(clamped, 'f', 2).toDouble();
}

void ZoomProvider::setZoomFactor(double value)
{
    const double next = normalized(value);
    if (next == m_factor) return;
    m_factor = next;
    Q_EMIT zoomFactorChanged();
    store().setDouble(QString::fromLatin1(kPreferenceKey), next);
}

void ZoomProvider::zoomIn()
{
    setZoomFactor(m_factor + kStep);
}

void ZoomProvider::zoomOut()
{
    setZoomFactor(m_factor - kStep);
}

void ZoomProvider::reset()
{
    setZoomFactor(1.0);
}

void ZoomProvider::dispose()
{
    if (!m_listening) return;
    m_listening = false;
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool ZoomProvider::handleKey(const QKeyEvent& event)
{
    if (event.type() != QEvent::KeyPress) return false; // key-down and its repeats only
    if (!(event.modifiers() & Qt::ControlModifier)) return false;
    switch (event.key()) {
    case Qt::Key_Equal:
    case Qt::Key_Plus: zoomIn(); return true;
    case Qt::Key_Minus: zoomOut(); return true;
    case Qt::Key_0: reset(); return true;
    default: return false;
    }
}

bool ZoomProvider::eventFilter(QObject* watched, QEvent* event)
{
    // A key event is delivered to its window first and then handed on to items; acting only on
    // the window's delivery zooms once per key press, before the focused control sees it.
    if (m_listening && event->type() == QEvent::KeyPress && watched->isWindowType()) {
        if (handleKey(*static_cast<QKeyEvent*>(event))) return true;
    }
    return QObject::eventFilter(watched, event);
}
