/*
 * Registers a snapshot builder with the screen context one frame after start() and withdraws it on
 * dispose(). The shared m_mounted flag links the steps: the builder and the frame callback hold it
 * weakly and do nothing once it is false or gone. Disposal is final, as start() refuses to run
 * afterwards.
 */
#include "features/chat/context/contextual_list_view.h"

ContextualListRegistration::ContextualListRegistration(QPointer<ActiveScreenContext> context,
                                                       std::shared_ptr<FrameScheduler> scheduler)
    : m_wanted(std::move(context))
    , m_scheduler(std::move(scheduler))
{
    std::weak_ptr<bool> mounted = m_mounted;
    m_builder = makeScreenSnapshotBuilder([this, mounted]() -> std::optional<ScreenSnapshot> {
        const auto alive = mounted.lock();
        if (!alive || !*alive) return std::nullopt; // a copy held past the page's end
        return buildSnapshot();
    });
}

// Runs dispose() again harmlessly after ContextualListView's destructor has done so. The derived
// call is needed because buildSnapshot() reads members that are already destroyed by the time this
// one runs.
ContextualListRegistration::~ContextualListRegistration() { dispose(); }

void ContextualListRegistration::start()
{
    if (m_started || !*m_mounted) return;
    m_started = true;
    std::weak_ptr<bool> mounted = m_mounted;
    m_scheduler->addPostFrameCallback([this, mounted] {
        const auto alive = mounted.lock();
        if (!alive || !*alive) return;
        m_context = m_wanted;
        if (m_context) m_context->setBuilder(m_builder);
    });
}

void ContextualListRegistration::reconfigure()
{
    // Before the frame callback has run m_context is null, so nothing happens; that callback
    // registers the builder later.
    if (*m_mounted && m_context) m_context->setBuilder(m_builder);
}

void ContextualListRegistration::dispose()
{
    if (!*m_mounted) return;
    *m_mounted = false;
    if (m_context) m_context->clearBuilderIf(m_builder);
    m_context.clear();
}

QDateTime ContextualListRegistration::now() const { return m_wanted ? m_wanted->now() : QDateTime(); }

ScreenSnapshot ContextualListRegistration::snapshotOf(const Config& config, QList<Json> records,
                                                      const std::optional<QString>& summary, const QDateTime& now)
{
    ScreenSnapshotModule module;
    module.moduleId = config.moduleId;
    module.title = config.title;
    module.itemCount = records.size();
    module.summary = summary;
    module.envelope = Json::object();
    // An empty list leaves the envelope an empty object, without the list's key.
    if (!records.isEmpty()) {
        Json list = Json::array();
        list.get_ref<Json::array_t&>().reserve(std::size_t(records.size()));
        for (Json& record : records) list.push_back(std::move(record));
        module.envelope[config.envelopeKey.toStdString()] = std::move(list);
    }
    ScreenSnapshot snapshot;
    snapshot.source = config.source;
    snapshot.capturedAt = ScreenSnapshot::utcIso(now);
    snapshot.modules.append(std::move(module));
    return snapshot;
}
