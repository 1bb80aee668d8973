#pragma once
// Describes a page's list of records to the assistant: while the page is shown, the app's
// screen context holds a builder that turns the list of that moment into one snapshot module.
// A page controller keeps one of these beside its list, starts it when its page starts and
// lets it go (or disposes it) with the page.
#include "models/screen_snapshot.h"
#include "state/active_screen_context.h"
#include "utils/frame_scheduler.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The part that does not depend on the record type: registration with the screen context.
class ContextualListRegistration {
public:
    struct Config {
        QString source;
        QString moduleId;
        QString title;
        QString envelopeKey;
        std::optional<QString> emptySummary;
    };

    ContextualListRegistration(const ContextualListRegistration&) = delete;
    ContextualListRegistration& operator=(const ContextualListRegistration&) = delete;

    // After the next frame (unless disposed by then): reads the context and registers the
    // builder, for whatever route asks.
    void start();
    // A new configuration: registers again so the registration stays this list's.
    void reconfigure();
    // Clears the builder while it is still this list's; a page shown since keeps its own.
    void dispose();
    bool isRegistered() const { return m_context && m_context->builder() == m_builder; }

    // The snapshot of a list given as JSON records in list order (moved into it), captured at now.
    static ScreenSnapshot snapshotOf(const Config& config, QList<Json> records, const std::optional<QString>& summary,
                                     const QDateTime& now);

protected:
    ContextualListRegistration(QPointer<ActiveScreenContext> context, std::shared_ptr<FrameScheduler> scheduler);
    ~ContextualListRegistration();
    virtual std::optional<ScreenSnapshot> buildSnapshot() const = 0;
    // Now on its screen context's clock (the root's); none without a context.
    QDateTime now() const;

private:
    QPointer<ActiveScreenContext> m_wanted;
    QPointer<ActiveScreenContext> m_context; // set once read, after the first frame
    std::shared_ptr<FrameScheduler> m_scheduler;
    ScreenSnapshotBuilder m_builder;
    std::shared_ptr<bool> m_mounted = std::make_shared<bool>(true);
    bool m_started = false;
};

template<typename T>
class ContextualListView final : public ContextualListRegistration {
public:
    struct Options {
        Config config;
        std::function<Json(const T&)> itemToJson;
        // The summary of a non-empty list; none when absent.
        std::function<std::optional<QString>(const QList<T>&)> summaryBuilder;
    };

    // context: the page's screen context (the composition root's); scheduler: its frames.
    ContextualListView(Options options, QPointer<ActiveScreenContext> context, std::shared_ptr<FrameScheduler> scheduler)
        : ContextualListRegistration(std::move(context), std::move(scheduler))
        , m_options(std::move(options))
    {
    }
    ~ContextualListView() { dispose(); }

    // What the page shows now; the next snapshot describes it.
    void setItems(QList<T> items) { m_items = std::move(items); }
    // A page added after the items shown. Nothing is made of them until a snapshot is read.
    void appendItems(const QList<T>& items) { m_items.append(items); }
    const QList<T>& items() const { return m_items; }
    void setOptions(Options options)
    {
        m_options = std::move(options);
        reconfigure();
    }

    std::optional<ScreenSnapshot> buildSnapshot() const override
    {
        QList<Json> records;
        records.reserve(m_items.size());
        if (m_options.itemToJson) {
            for (const T& item : m_items) records.append(m_options.itemToJson(item));
        }
        std::optional<QString> summary = m_options.config.emptySummary;
        if (!m_items.isEmpty()) summary = m_options.summaryBuilder ? m_options.summaryBuilder(m_items) : std::nullopt;
        return snapshotOf(m_options.config, std::move(records), summary, now());
    }

private:
    Options m_options;
    QList<T> m_items;
};
