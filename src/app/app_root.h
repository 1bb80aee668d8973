#pragma once

#include "storage/preference_store.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class FrameScheduler;
class AppServices;
struct DeferredStartupSteps;

// The restart counter above the root providers: a new value above 0 rebuilds the router and
// every provided object. Each interface root has its own (a restart rebuilds one tree, not the
// process). Nothing raises it at present.
class AppRestart : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
public:
    int value() const { return m_value; }
    void setValue(int value);
Q_SIGNALS:
    void valueChanged();

private:
    int m_value = 0;
};

// The change-notifying objects the application root provides to every page, outermost first.
// Each is made the first time it is read and disposed with the tree (innermost first); a
// rebuild discards them all so the next reads make them afresh.
class AppProviders : public QObject {
    Q_OBJECT
public:
    enum class Slot {
        TeamContext,
        ScopeContext,
        ArtifactPanel,
        Theme,
        Zoom,
        VerticalOnboarding,
        DashboardConfig,
        Ads,
        FloatingComposer,
        ActiveScreenContext,
    };
    Q_ENUM(Slot)
    static constexpr int kCount = 10;
    using Factory = std::function<std::unique_ptr<QObject>()>;

    // The built-in objects of this layer get their factories here (the theme and the zoom from
    // the application root, over its preferences); the other slots stay empty until the area that
    // builds the object installs one (the scope context, the floating composer and the screen
    // context over the root's frames are installed by the QML root; the artifact panel comes from
    // the side panel feature).
    explicit AppProviders(QObject* parent = nullptr);
    ~AppProviders() override;

    void setFactory(Slot slot, Factory factory);
    // Null while the slot has no factory.
    QObject* get(Slot slot);
    template<typename T> T* get(Slot slot) { return qobject_cast<T*>(get(slot)); }
    bool isMade(Slot slot) const { return m_objects[index(slot)] != nullptr; }

    void rebuild();
    int generation() const { return m_generation; }

Q_SIGNALS:
    void rebuilt();

private:
    static std::size_t index(Slot slot) { return static_cast<std::size_t>(slot); }
    void disposeAll();

    std::array<Factory, kCount> m_factories;
    std::array<std::unique_ptr<QObject>, kCount> m_objects;
    int m_generation = 0;
};

// The root of the interface: owns the providers and the router across restarts, schedules the
// deferred start-up after the first frame of the first page, and gives pages the text scale.
class AppRoot : public QObject {
    Q_OBJECT
public:
    static constexpr double kMinTextScale = 0.9;
    static constexpr double kMaxTextScale = 1.05;
    // Makes the new router of a restart (the QML root makes an application router from the
    // route table and keeps it); without one a restart rebuilds the providers only.
    using RouterFactory = std::function<void()>;

    // The theme and zoom of the tree keep their choices in the preferences the source gives. It
    // rebuilds on the restart counter given, else on one of its own.
    AppRoot(PreferenceStoreSource preferences, AppRestart* restart = nullptr, RouterFactory makeRouter = {},
            QObject* parent = nullptr);
    ~AppRoot() override;

    AppProviders& providers() { return m_providers; }
    AppRestart& restart() const { return *m_restart; }

    // The page wrapper calls this each time it is built; the first call schedules the deferred
    // start-up after the frame: the steps given, else the app's over the root given (nothing
    // once that root has gone). Later calls (a theme change, a restart) schedule nothing.
    void pageWrapperBuilt(AppServices* services, FrameScheduler& scheduler, std::function<DeferredStartupSteps()> steps);
    bool deferredScheduled() const { return m_deferredScheduled; }

    // The operating system's text scale as pages see it.
    static double clampTextScale(double systemScale);
    // The platform's text scale as this process reads it.
    static double platformTextScale();

Q_SIGNALS:
    void restarted();

private:
    void onRestartValue();

    std::unique_ptr<AppRestart> m_ownRestart;
    QPointer<AppRestart> m_restart;
    RouterFactory m_makeRouter;
    AppProviders m_providers;
    bool m_deferredScheduled = false;
};
