#pragma once

// What a page controller uses to describe its page to the assistant: it publishes a snapshot
// builder in ActiveScreenContext once the page's first frame has been shown, for the route it
// was opened on, and clears it when the page goes away. The builder reads the page's data each
// time it is called, so the page never republishes when its data change.
//
// A controller keeps one of these as a member, calls start() when its page starts and lets the
// member's destruction (or dispose()) clear the builder.

#include "models/screen_snapshot.h"
#include "state/active_screen_context.h"
#include "utils/frame_scheduler.h"
#include "utils/json_fwd.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ScreenContextPublisher {
public:
    struct Environment {
        // The application's context (from the provider tree).
        QPointer<ActiveScreenContext> context{};
        // The router's current location; its query and fragment are dropped.
        std::function<QString()> currentLocation{};
        std::shared_ptr<FrameScheduler> scheduler{}; // the context's when empty
    };

    virtual ~ScreenContextPublisher();
    ScreenContextPublisher(const ScreenContextPublisher&) = delete;
    ScreenContextPublisher& operator=(const ScreenContextPublisher&) = delete;

    // Schedules the publication for after the next frame. Only the first call counts.
    void start();
    // Clears the builder this page published, unless another page's has replaced it since,
    // and stops a publication still waiting for its frame.
    void dispose();

    // The context published to; null until the publication ran.
    ActiveScreenContext* publishedTo() const { return m_published.data(); }

    static QString pathOf(const QString& location);

protected:
    explicit ScreenContextPublisher(Environment environment);
    virtual std::optional<ScreenSnapshot> build() const = 0;
    // Now on the context's clock (its root's): when a snapshot is captured; none without a
    // context.
    QDateTime now() const;

private:
    void publish();

    Environment m_env{};
    QPointer<ActiveScreenContext> m_published{};
    ScreenSnapshotBuilder m_builder{};
    std::shared_ptr<bool> m_mounted = std::make_shared<bool>(true);
    bool m_started = false;
};

// For a page that shows one entity.
class SingleEntityScreenContext final : public ScreenContextPublisher {
public:
    struct Host {
        // "<plural noun>.detail": the module id and the snapshot's source.
        QString moduleId{};
        // The envelope of the loaded entity (holding its "id"), or null while nothing is loaded.
        std::function<std::optional<Json>()> serializeLoaded{};
        // Replaces the default title.
        std::optional<QString> contextTitle{};
        // When a snapshot is captured: the page's root's clock; the context's when not given.
        std::function<QDateTime()> now{};
    };

    SingleEntityScreenContext(Environment environment, Host host);
    ~SingleEntityScreenContext() override { dispose(); }

    std::optional<ScreenSnapshot> buildSnapshot() const;
    QString contextTitle() const;
    // "This " and the module id's first word with one trailing "s" removed.
    static QString defaultContextTitle(const QString& moduleId);

protected:
    std::optional<ScreenSnapshot> build() const override { return buildSnapshot(); }

private:
    Host m_host{};
};

// For a page that shows a list or a form and builds its whole snapshot.
class ScreenContextRegistrar final : public ScreenContextPublisher {
public:
    using BuildScreenSnapshot = std::function<std::optional<ScreenSnapshot>()>;
    ScreenContextRegistrar(Environment environment, BuildScreenSnapshot buildScreenSnapshot);
    ~ScreenContextRegistrar() override { dispose(); }

protected:
    std::optional<ScreenSnapshot> build() const override;

private:
    BuildScreenSnapshot m_build{};
};
