/*
 * Takes one update's page from its first state to its last: the constructor puts a passed record
 * in place, or start() loads one by id. Both go through m_update, whose callback onLoaded() builds
 * the detail view and makes the properties re-read. Only a page that loads by id has a screen
 * context, so m_screen stays null for a passed record.
 */
#include "features/watch_feed/detail/update_detail_controller.h"

#include "utils/async.h"

UpdateDetailController::UpdateDetailController(SocialUpdateRepository repository, QString id, std::optional<SocialUpdate> passed,
                                               ViewFactory views, ScreenContextPublisher::Environment screen, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_id(std::move(id))
    , m_passed(passed.has_value())
    , m_views(std::move(views))
    , m_update(this, QStringLiteral("UpdateDetail"), [this] { onLoaded(); })
{
    // The body runs after m_views and m_detail are initialised, so a callback during set() finds
    // the factory in place and no view yet.
    if (passed) {
        m_update.set(std::move(*passed));
        return;
    }
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("updates.detail");
    host.serializeLoaded = [this]() -> std::optional<Json> {
        if (!m_update.hasValue()) return std::nullopt;
        return serialize(*m_update.value());
    };
    m_screen = std::make_unique<SingleEntityScreenContext>(std::move(screen), std::move(host));
}

UpdateDetailController::~UpdateDetailController() = default;

void UpdateDetailController::onLoaded()
{
    // The view is made once, for the first value; later calls keep it and only emit. With no
    // factory, detail() stays null.
    if (m_update.hasValue() && !m_detail && m_views) m_detail = m_views(*m_update.value(), this);
    Q_EMIT changed();
}

PageView::State UpdateDetailController::view() const { return m_update.view(); }

QString UpdateDetailController::frameTitle() const
{
    switch (view()) {
    case PageView::State::Loading: return QStringLiteral("Loading…");
    case PageView::State::Error:
    case PageView::State::Empty: return QStringLiteral("Update unavailable");
    case PageView::State::Ready: break;
    }
    // Only Ready gets here, so the value is read without a check.
    return m_update.value()->platformDisplayName();
}

QString UpdateDetailController::errorText() const
{
    if (!m_update.failed()) return {};
    // Only a missing update reads as gone; a failed request says it could not be loaded.
    return QString::fromUtf8(m_update.failure() == ClientReply<SocialUpdate>::Outcome::notFound ? goneText : failedText);
}

Json UpdateDetailController::serialize(const SocialUpdate& update)
{
    Json envelope = Json::object();
    envelope["id"] = json::toStd(update.id);
    envelope["title"] = json::toStd(update.title);
    envelope["platform"] = json::toStd(ContentTypeExtension::toJson(update.contentType));
    envelope["publishedAt"] = json::toStd(json::isoString(update.publishedAt));
    if (!update.url.isEmpty()) envelope["url"] = json::toStd(update.url);
    // Tests presence, not size: a score of 0 is written, a missing one leaves the key out.
    if (update.relevanceScore) envelope["relevanceScore"] = *update.relevanceScore;
    return envelope;
}

std::optional<ScreenSnapshot> UpdateDetailController::snapshot() const { return m_screen ? m_screen->buildSnapshot() : std::nullopt; }

void UpdateDetailController::start()
{
    // The flag is never cleared, so a second call does not load again, even after a failure.
    if (m_started) return;
    m_started = true;
    // Has to come before the next line, since m_screen is null for a passed record.
    if (m_passed) return;
    m_screen->start();
    SocialUpdateRepository repository = m_repository;
    detach(m_update.load([repository, id = m_id]() mutable { return repository.fetchUpdateById(id); }), QStringLiteral("update detail"));
}
