/*
 * Joins an AppRoot to the services of one composition root and passes its provider tree on to QML.
 * The constructor runs while m_services is still null, so it installs callbacks that read the
 * services when they run; of() then sets the pointer and binds the first tree. On each later
 * rebuild the theme is bound to the new tree before providersChanged makes QML read the properties
 * again.
 */
#include "widgets/app/app_root_bridge.h"

#include "app/app_services.h"
#include "app/startup_sequence.h"
#include "app/theme_provider.h"
#include "routing/app_router.h"
#include "state/active_screen_context.h"
#include "state/floating_composer_session.h"
#include "theme/app_theme.h"
#include "utils/frame_scheduler.h"
#include "view_models/scope_context_view_model.h"
#include "view_models/update_view_model.h"
#include "widgets/app/app_services_foreign.h"
#include "widgets/auth/auth_chrome.h"

#include <QCoreApplication>
#include <QQmlEngine>

AppRootBridge& AppRootBridge::of(AppServices& services)
{
    AppRootBridge& bridge = services.made<RootMade<AppRootBridge>>().object;
    // A null m_services marks a bridge not set up yet, so this runs once. The pointer has to be
    // set before bindTree(), which returns at once without it.
    if (!bridge.m_services) {
        bridge.m_services = &services;
        bridge.m_textScale = AppTheme::of(services).textScale();
        bridge.bindTree();
    }
    return bridge;
}

AppRootBridge* AppRootBridge::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<AppRootBridge>(engine); }

AppRootBridge::AppRootBridge()
    : m_root(new AppRoot([this]() -> PreferenceStore& { return m_services->preferences(); }, nullptr,
                         [this] {
                             if (!m_services) return;
                             m_router = AppRouter::createRouter(*m_services);
                             m_services->hold(m_router.get());
                         },
                         this))
{
    m_root->providers().setFactory(AppProviders::Slot::ScopeContext,
                                   [this] {
                                       // The orchestrator goes in as a function, so it is looked
                                       // up at each call rather than fixed when the view model is
                                       // made; the result can be null.
                                       return std::make_unique<ScopeContextViewModel>(m_services->http(), m_services->preferences(), [this]() -> QObject* {
                                           return m_services ? m_services->dashboardOrchestrator() : nullptr;
                                       });
                                   });
    m_root->providers().setFactory(AppProviders::Slot::FloatingComposer,
                                   [this] { return std::make_unique<FloatingComposerSession>(m_services->frameSource()); });
    m_root->providers().setFactory(AppProviders::Slot::ActiveScreenContext,
                                   [this] { return std::make_unique<ActiveScreenContext>(m_services->frameSource(), m_services->clock()); });
    connect(&m_root->providers(), &AppProviders::rebuilt, this, [this] {
        bindTree();
        Q_EMIT providersChanged();
    });
}

AppRootBridge::~AppRootBridge() = default;

int AppRootBridge::restartCount() const
{
    return m_root->restart().value();
}

QObject* AppRootBridge::provider(AppProviders::Slot slot)
{
    QObject* object = m_root->providers().get(slot);
    // Explicit C++ ownership keeps the QML engine's garbage collector from deleting an object that
    // the provider tree handed out.
    if (object) QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

void AppRootBridge::bindTree()
{
    if (!m_services) return;
    auto* theme = m_root->providers().get<ThemeProvider>(AppProviders::Slot::Theme);
    AppTheme::of(*m_services).followThemeProvider(theme);
    // The sign-in pages' theme action changes the same mode as the rest of the app.
    AuthChrome::of(*m_services).setThemeProvider(theme);
}

UpdateViewModel* AppRootBridge::update()
{
    // Kept as the bridge's child, outside the provider tree: a restart leaves it in place, which
    // lets the property be CONSTANT.
    if (!m_update) m_update = new UpdateViewModel(m_services->updates(), m_services->toasts(), m_services->frameSource(), this);
    return m_update;
}

void AppRootBridge::setSessionExpected(bool expected)
{
    if (expected == m_sessionExpected) return;
    m_sessionExpected = expected;
    Q_EMIT sessionExpectedChanged();
}

void AppRootBridge::setSessionKnown(bool known)
{
    if (known == m_sessionKnown) return;
    m_sessionKnown = known;
    Q_EMIT sessionKnownChanged();
}

void AppRootBridge::setSystemTextScale(double scale)
{
    const double clamped = AppRoot::clampTextScale(scale);
    // The theme gets the scale even when the bridge's own value is unchanged; the signal alone
    // depends on a change.
    if (m_services) AppTheme::of(*m_services).setTextScale(clamped);
    if (qFuzzyCompare(clamped, m_textScale)) return;
    m_textScale = clamped;
    Q_EMIT textScaleChanged();
}

void AppRootBridge::pageWrapperBuilt()
{
    // m_steps goes along as it stands at this call: empty unless setDeferredSteps() ran earlier.
    if (m_services) m_root->pageWrapperBuilt(m_services, *m_services->frames(), m_steps);
}
