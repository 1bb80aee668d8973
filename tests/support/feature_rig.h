#pragma once

// One feature over a core of its own: the test's composition root over the in-memory stores, the
// fake clock and the loopback server (TestEnv), a router over the application's route table
// (without the sign-in gate and the permission guards, which have tests of their own), and the
// feature made over them. open() navigates and hands back the controller the route's page was
// given. Nothing process-wide is set up or reset: each rig starts from nothing.
//
//   FeatureRig<NotesFeature> rig;
//   rig.server().on("GET", "/notes", ...);
//   auto* page = rig.open<NotesPageController>("/notes");

#include "support/test_env.h"

#include "app/core.h"
#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "routing/app_router.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "utils/responsive_utils.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

template <class F>
class FeatureRig {
public:
    // needs: the other features F takes, by reference, after the core.
    template <class... Needs>
    explicit FeatureRig(Needs&... needs)
    {
        setUp(needs...);
    }
    // The same over a root built on these seams (a scripted sign-in window, a transport), its
    // window as wide as given from the start (the first page is the one for that width), its
    // routes those of the environment given.
    struct Seams {
        AppServices::Seams seams;
        double windowWidth = WindowWidth{}.value;
        EnvConfig::Environment environment = EnvConfig::environment();
    };
    template <class... Needs>
    explicit FeatureRig(Seams seams, Needs&... needs)
        : m_env(std::move(seams.seams))
        , m_environment(seams.environment)
    {
        core().template made<WindowWidth>().value = seams.windowWidth;
        setUp(needs...);
    }
    ~FeatureRig()
    {
        // The pages' controllers go before the feature whose clients they use. The router hands
        // them to deleteLater, so they are deleted here: left to the event loop, they would
        // outlive the fake clock, and a page's poll loop, woken as the clock goes, would ask
        // the dying clock for one more wait that never ends.
        m_router.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_feature.reset();
    }

private:
    template <class... Needs>
    void setUp(Needs&... needs)
    {
        core().http().init();
        // As in the window: toasts have a layer to go to.
        core().toasts().attachLayer();
        RouterConfig config;
        config.initialLocation = QStringLiteral("/");
        config.routes = AppRouter::routes(core(), m_environment);
        config.routes << AppRouter::shellRoute(core(), m_environment);
        m_router = std::make_unique<Router>(std::move(config));
        core().template made<PageRegistry>().attach(*m_router);
        core().hold(m_router.get());
        m_feature = std::make_unique<F>(core(), needs...);
    }

public:
    FeatureRig(const FeatureRig&) = delete;
    FeatureRig& operator=(const FeatureRig&) = delete;

    TestEnv& env() { return m_env; }
    Core& core() { return m_env.services(); }
    loopback::Server& server() { return m_env.server(); }
    FakeClock& clock() { return m_env.clock(); }
    F& feature() { return *m_feature; }
    Router& router() { return *m_router; }

    // Goes to the location (replacing both stacks) and gives the controller of the page on top,
    // or null when that page has none or it is no C.
    template <class C>
    C* open(const QString& location, const QVariant& extra = {})
    {
        m_router->go(location, extra);
        return top<C>();
    }
    // Puts the location's page on top of the current one.
    template <class C>
    C* push(const QString& location, const QVariant& extra = {})
    {
        m_router->push(location, extra);
        return top<C>();
    }
    // The controller of the page on top.
    template <class C>
    C* top() const
    {
        const PageEntry* page = m_router->currentPage();
        return page && page->controller ? qobject_cast<C*>(page->controller.get()) : nullptr;
    }

private:
    TestEnv m_env;
    EnvConfig::Environment m_environment = EnvConfig::environment();
    std::unique_ptr<Router> m_router;
    std::unique_ptr<F> m_feature;
};
