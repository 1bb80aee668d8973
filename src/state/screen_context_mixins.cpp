/*
 * start() queues publish() for after a frame, publish() hands the context a builder, and that
 * builder calls the subclass's build() when a snapshot is asked for. Both the queued callback and
 * the builder capture a bare this, so they first test the shared m_mounted flag. dispose() turns
 * that flag false for good, after which start() does nothing.
 */
#include "state/screen_context_mixins.h"

ScreenContextPublisher::ScreenContextPublisher(Environment environment)
    : m_env(std::move(environment))
{
}

// Both subclasses call dispose() in their own destructors, while build() and the members it reads
// still exist; this later call then returns at once.
ScreenContextPublisher::~ScreenContextPublisher() { dispose(); }

QString ScreenContextPublisher::pathOf(const QString& location)
{
    // The cut falls at whichever mark comes first: "/a#b?c" gives "/a". A location with neither
    // mark is returned whole.
    qsizetype end = location.size();
    for (const QChar c : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = location.indexOf(c);
        if (at >= 0 && at < end) end = at;
    }
    return location.left(end);
}

QDateTime ScreenContextPublisher::now() const { return m_env.context ? m_env.context->now() : QDateTime(); }

void ScreenContextPublisher::start()
{
    if (m_started || !*m_mounted) return;
    m_started = true;
    std::weak_ptr<bool> mounted = m_mounted;
    // Without a scheduler of its own, the context's is looked up now: the app installs its
    // window's scheduler only once the window exists, after the first pages were made.
    const auto scheduler = m_env.scheduler ? m_env.scheduler : m_env.context ? m_env.context->frames() : nullptr;
    if (!scheduler) {
        publish();
        return;
    }
    scheduler->addPostFrameCallback([this, mounted] {
        const auto alive = mounted.lock();
        if (!alive || !*alive) return; // the page went before its first frame
        publish();
    });
}

void ScreenContextPublisher::publish()
{
    // The context is watched by a QPointer, so it reads null here if it was destroyed while the
    // frame was awaited.
    m_published = m_env.context;
    if (!m_published) return;
    const QString route = pathOf(m_env.currentLocation ? m_env.currentLocation() : QString());
    // The builder may be called after this page went (a copy held by a caller): then it
    // describes nothing.
    std::weak_ptr<bool> mounted = m_mounted;
    m_builder = makeScreenSnapshotBuilder([this, mounted]() -> std::optional<ScreenSnapshot> {
        const auto alive = mounted.lock();
        if (!alive || !*alive) return std::nullopt;
        return build();
    });
    m_published->setBuilder(m_builder, route);
}

void ScreenContextPublisher::dispose()
{
    if (!*m_mounted) return;
    *m_mounted = false;
    if (m_published) m_published->clearBuilderIf(m_builder);
    m_published.clear();
    m_builder.reset();
}

SingleEntityScreenContext::SingleEntityScreenContext(Environment environment, Host host)
    : ScreenContextPublisher(std::move(environment))
    , m_host(std::move(host))
{
}

QString SingleEntityScreenContext::defaultContextTitle(const QString& moduleId)
{
    // "orders.detail" gives "orders", then "order", and so the title "This order".
    QString noun = moduleId.section(QLatin1Char('.'), 0, 0);
    if (noun.endsWith(QLatin1Char('s'))) noun.chop(1);
    return QStringLiteral("This ") + noun;
}

QString SingleEntityScreenContext::contextTitle() const
{
    return m_host.contextTitle.value_or(defaultContextTitle(m_host.moduleId));
}

std::optional<ScreenSnapshot> SingleEntityScreenContext::buildSnapshot() const
{
    const std::optional<Json> envelope = m_host.serializeLoaded ? m_host.serializeLoaded() : std::nullopt;
    if (!envelope) return std::nullopt;

    ScreenSnapshotModule module;
    module.moduleId = m_host.moduleId;
    module.title = contextTitle();
    module.itemCount = 1;
    // An envelope that is not an object becomes an empty one, and the snapshot then gets no
    // targetEntityId.
    module.envelope = envelope->is_object() ? *envelope : Json::object();

    ScreenSnapshot snapshot;
    snapshot.source = m_host.moduleId;
    snapshot.capturedAt = ScreenSnapshot::utcIso(m_host.now ? m_host.now() : now());
    snapshot.modules.append(std::move(module));
    // The id is read from the module inside the snapshot, because the local one was moved from
    // above.
    if (const Json* id = json::findExact(snapshot.modules.first().envelope, "id")) snapshot.targetEntityId = json::toText(*id);
    return snapshot;
}

ScreenContextRegistrar::ScreenContextRegistrar(Environment environment, BuildScreenSnapshot buildScreenSnapshot)
    : ScreenContextPublisher(std::move(environment))
    , m_build(std::move(buildScreenSnapshot))
{
}

std::optional<ScreenSnapshot> ScreenContextRegistrar::build() const
{
    return m_build ? m_build() : std::nullopt;
}
