#pragma once

#include "app/app_root.h"
#include "app/startup_sequence.h"
#include "view_models/update_view_model.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class AppServices;
template <class T>
struct RootMade;
class QJSEngine;
class QQmlEngine;
class Router;

// What QML sees of the application root: the provided objects of the current provider tree
// (each made on its first read, all replaced on a restart), the restart counter, the update
// state and the page wrapper's values. Each composition root has its own.
class AppRootBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppRoot)
    QML_SINGLETON
    Q_PROPERTY(int restartCount READ restartCount NOTIFY providersChanged)
    Q_PROPERTY(QObject* teamContext READ teamContext NOTIFY providersChanged)
    Q_PROPERTY(QObject* scopeContext READ scopeContext NOTIFY providersChanged)
    Q_PROPERTY(QObject* artifactPanel READ artifactPanel NOTIFY providersChanged)
    Q_PROPERTY(QObject* themeProvider READ themeProvider NOTIFY providersChanged)
    Q_PROPERTY(QObject* zoomProvider READ zoomProvider NOTIFY providersChanged)
    Q_PROPERTY(QObject* verticalOnboarding READ verticalOnboarding NOTIFY providersChanged)
    Q_PROPERTY(QObject* dashboardConfig READ dashboardConfig NOTIFY providersChanged)
    Q_PROPERTY(QObject* ads READ ads NOTIFY providersChanged)
    Q_PROPERTY(QObject* floatingComposer READ floatingComposer NOTIFY providersChanged)
    Q_PROPERTY(QObject* activeScreenContext READ activeScreenContext NOTIFY providersChanged)
    Q_PROPERTY(UpdateViewModel* update READ update CONSTANT)
    Q_PROPERTY(double textScale READ textScale NOTIFY textScaleChanged)
    // False while start-up restores the stored session: the window then shows the sign-in
    // backdrop alone, so a signed-in user never sees the sign-in form flash by.
    Q_PROPERTY(bool sessionKnown READ sessionKnown NOTIFY sessionKnownChanged)
    // True when start-up expects to restore a kept session: the backdrop is then the plain
    // background, without the sign-in page's decorations that would be painted for nothing.
    Q_PROPERTY(bool sessionExpected READ sessionExpected NOTIFY sessionExpectedChanged)
public:
    // The root's bridge, made on its first use.
    static AppRootBridge& of(AppServices& services);
    static AppRootBridge* create(QQmlEngine* engine, QJSEngine*);

    AppRoot& root() { return *m_root; }
    int restartCount() const;
    QObject* teamContext() { return provider(AppProviders::Slot::TeamContext); }
    QObject* scopeContext() { return provider(AppProviders::Slot::ScopeContext); }
    QObject* artifactPanel() { return provider(AppProviders::Slot::ArtifactPanel); }
    QObject* themeProvider() { return provider(AppProviders::Slot::Theme); }
    QObject* zoomProvider() { return provider(AppProviders::Slot::Zoom); }
    QObject* verticalOnboarding() { return provider(AppProviders::Slot::VerticalOnboarding); }
    QObject* dashboardConfig() { return provider(AppProviders::Slot::DashboardConfig); }
    QObject* ads() { return provider(AppProviders::Slot::Ads); }
    QObject* floatingComposer() { return provider(AppProviders::Slot::FloatingComposer); }
    QObject* activeScreenContext() { return provider(AppProviders::Slot::ActiveScreenContext); }
    UpdateViewModel* update();

    double textScale() const { return m_textScale; }
    // The platform's text scale, clamped; also applied to the theme's fonts.
    void setSystemTextScale(double scale);

    bool sessionKnown() const { return m_sessionKnown; }
    bool sessionExpected() const { return m_sessionExpected; }
    void setSessionExpected(bool expected);
    void setSessionKnown(bool known);

    // The page wrapper reports each build; the first schedules the deferred start-up.
    Q_INVOKABLE void pageWrapperBuilt();
    // Tests replace what runs after the first frame.
    void setDeferredSteps(std::function<DeferredStartupSteps()> steps) { m_steps = std::move(steps); }

Q_SIGNALS:
    void providersChanged();
    void textScaleChanged();
    void sessionKnownChanged();
    void sessionExpectedChanged();

private:
    friend struct RootMade<AppRootBridge>;
    AppRootBridge();
    ~AppRootBridge() override;
    QObject* provider(AppProviders::Slot slot);
    // The theme follows the tree's theme provider; the zoom provider is made with the tree so
    // that its shortcuts work before any page reads it.
    void bindTree();

    AppServices* m_services = nullptr;
    AppRoot* m_root;
    // The application router a restart made (the first one belongs to main).
    std::unique_ptr<Router> m_router;
    UpdateViewModel* m_update = nullptr;
    double m_textScale = 1.0;
    bool m_sessionKnown = true;
    bool m_sessionExpected = false;
    std::function<DeferredStartupSteps()> m_steps;
};

// The self-updater's view model, as the type of AppRoot.update (made by the root, never by QML).
struct UpdateViewModelForeign {
    Q_GADGET
    QML_FOREIGN(UpdateViewModel)
    QML_ANONYMOUS
};
