/*
 * Builds the interface's shared objects on demand and replaces them on a restart. A changed
 * AppRestart value reaches AppRoot, which makes the router, has AppProviders discard its objects,
 * then announces the restart; later get() calls build new objects from the factories kept. The
 * deferred start-up is separate and is scheduled once per AppRoot, restarts included.
 */
#include "app/app_root.h"

#include "app/app_services.h"
#include "app/startup_sequence.h"
#include "app/theme_provider.h"
#include "app/zoom_provider.h"
#include "utils/async.h"
#include "utils/frame_scheduler.h"

#include <QFont>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>

void AppRestart::setValue(int value)
{
    // An equal value is dropped, so a second restart needs a different number: 1 then 2 rebuilds
    // twice, 1 then 1 once.
    if (m_value == value) return;
    m_value = value;
    Q_EMIT valueChanged();
}

AppProviders::AppProviders(QObject* parent)
    : QObject(parent)
{
}

AppProviders::~AppProviders()
{
    disposeAll();
}

void AppProviders::setFactory(Slot slot, Factory factory)
{
    m_factories[index(slot)] = std::move(factory);
}

QObject* AppProviders::get(Slot slot)
{
    auto& object = m_objects[index(slot)];
    // The factory stays in its slot after use so that a rebuild can call it again. A new factory
    // does not replace an object already made, and pointers from get() are valid only until the
    // next rebuild.
    if (!object && m_factories[index(slot)]) object = m_factories[index(slot)]();
    return object.get();
}

void AppProviders::disposeAll()
{
    // Inner objects may read outer ones while they go, so the innermost goes first.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) it->reset();
}

void AppProviders::rebuild()
{
    disposeAll();
    // Raised after the disposal and before the signal, so listeners to rebuilt() see the new
    // generation and empty slots.
    ++m_generation;
    Q_EMIT rebuilt();
}

AppRoot::AppRoot(PreferenceStoreSource preferences, AppRestart* restart, RouterFactory makeRouter, QObject* parent)
    : QObject(parent)
    , m_ownRestart(restart ? nullptr : std::make_unique<AppRestart>())
    , m_restart(restart ? restart : m_ownRestart.get())
    , m_makeRouter(std::move(makeRouter))
{
    m_providers.setFactory(AppProviders::Slot::Theme, [preferences] { return std::make_unique<ThemeProvider>(preferences()); });
    m_providers.setFactory(AppProviders::Slot::Zoom, [preferences] { return std::make_unique<ZoomProvider>(preferences()); });
    connect(m_restart, &AppRestart::valueChanged, this, &AppRoot::onRestartValue);
}

AppRoot::~AppRoot() = default;

void AppRoot::onRestartValue()
{
    if (!m_restart || m_restart->value() <= 0) return;
    if (m_makeRouter) m_makeRouter();
    m_providers.rebuild();
    Q_EMIT restarted();
}

void AppRoot::pageWrapperBuilt(AppServices* root, FrameScheduler& scheduler, std::function<DeferredStartupSteps()> steps)
{
    if (m_deferredScheduled) return;
    m_deferredScheduled = true;
    const QPointer<AppServices> services = root;
    scheduler.addPostFrameCallback([steps = std::move(steps), services] {
        // Given steps run even if the root has gone; without them the root is needed, and the weak
        // pointer shows whether it still exists.
        if (!steps && !services) return;
        detach(runDeferredStartup(steps ? steps() : DeferredStartupSteps::application(*services)),
               QStringLiteral("deferred start-up"));
    });
}

double AppRoot::clampTextScale(double systemScale)
{
    // Written as a negated test because NaN fails every comparison and would pass through the
    // clamp unchanged.
    if (!(systemScale > 0)) return 1.0; // unknown (0 or NaN): the toolkit's own size
    return std::clamp(systemScale, kMinTextScale, kMaxTextScale);
}

double AppRoot::platformTextScale()
{
#ifdef Q_OS_WIN
    // The platform font follows the "Make text bigger" setting; 9 pt is its unscaled size.
    const double points = QGuiApplication::font().pointSizeF();
    // A font sized in pixels reports -1 points and gives 1.0. At 11.25 pt the result is 1.25,
    // which clampTextScale() lowers to 1.05.
    return points > 0 ? points / 9.0 : 1.0;
#else
    return 1.0;
#endif
}
