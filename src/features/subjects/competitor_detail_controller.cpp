/*
 * Loads one competitor with its accounts and recent activity, and prepares the texts and rows its
 * page shows. start() starts the screen context and then the first load; a load that succeeds
 * replaces m_detail, and changed() tells the page to read again. The getters work from m_detail
 * and the chosen filter at each read, and give empty or default values until a load has succeeded.
 * Labels, colours and addresses come from competitor_rules.
 */
#include "features/subjects/competitor_detail_controller.h"

#include "features/subjects/competitor_rules.h"
#include "utils/clock.h"
#include "utils/url_opener.h"

#include <QPointer>
#include <QUrl>

// Stores what it needs and loads nothing; that waits for start(). The HTTP client, the clock and
// the url opener are kept by reference and must outlive the controller.
CompetitorDetailController::CompetitorDetailController(DioClient& http, QString competitorUserId,
                                                       ScreenContextPublisher::Environment screen, const UrlOpener& urls, Clock& clock,
                                                       QObject* parent)
    : QObject(parent)
    , m_http(http)
    , m_id(std::move(competitorUserId))
    , m_clock(clock)
    , m_urls(urls)
{
    SingleEntityScreenContext::Host host;
    host.moduleId = moduleId;
    // Gives none until a detail has been loaded, so there is no snapshot of a half-filled page.
    // Capturing this is possible because the controller owns m_screen.
    host.serializeLoaded = [this]() -> std::optional<Json> {
        if (!m_detail) return std::nullopt;
        return serialize(*m_detail);
    };
    m_screen = std::make_unique<SingleEntityScreenContext>(std::move(screen), std::move(host));
}

// A load still waiting at this point notices through its QPointer and ends without touching a
// member.
CompetitorDetailController::~CompetitorDetailController() = default;

// The snapshot carries counts instead of the entries: 3 accounts and 12 activity items give
// trackedAccountCount 3 and recentActivityCount 12. The page's filter plays no part in it.
Json CompetitorDetailController::serialize(const CompetitorDetail& detail)
{
    Json platforms = Json::array();
    for (const QString& p : detail.person.platforms()) platforms.push_back(p.toStdString());
    Json out = Json::object();
    out["id"] = detail.person.competitorUserId.toStdString();
    out["name"] = detail.person.name.toStdString();
    out["platforms"] = std::move(platforms);
    out["trackedAccountCount"] = detail.person.accounts.size();
    out["recentActivityCount"] = detail.activity.size();
    out["activityWindowHours"] = detail.activityWindowHours;
    return out;
}

QString CompetitorDetailController::windowLabel(int hours) { return competitor_rules::windowText(hours); }

QString CompetitorDetailController::headerInitials() const
{
    return m_detail ? competitor_rules::initials(m_detail->person.name) : QString();
}

QString CompetitorDetailController::headerChannels() const
{
    return m_detail ? competitor_rules::channelsAcross(m_detail->person) : QString();
}

QString CompetitorDetailController::headerLabel() const
{
    return m_detail ? competitor_rules::firstLabel(m_detail->person.accounts) : QString();
}

// One chip for each entry of availablePlatforms(), so none before the first load. A chip is
// selected when its key equals the filter exactly.
QVariantList CompetitorDetailController::filterChips() const
{
    QVariantList out;
    for (const QString& key : availablePlatforms()) {
        out << QVariantMap{{QStringLiteral("key"), key},
                           {QStringLiteral("label"), competitor_rules::filterLabel(key)},
                           {QStringLiteral("selected"), key == m_filter}};
    }
    return out;
}

// The window is kept in hours but worded in days, hence the conversion before the rules choose the
// text.
QString CompetitorDetailController::emptyActivityText() const
{
    if (!m_detail) return {};
    return competitor_rules::emptyActivityText(activityCount(), competitor_rules::windowDays(m_detail->activityWindowHours));
}

QString CompetitorDetailController::title() const { return m_detail ? m_detail->person.name : QStringLiteral("Competitor"); }

QVariantList CompetitorDetailController::accounts() const
{
    QVariantList out;
    if (!m_detail) return out;
    for (const CompetitorAccount& a : m_detail->person.accounts) {
        // The profile lives under the channel's own address; Facebook, news and unknown channels
        // have none.
        const std::optional<QUrl> profile = competitor_rules::externalUrl(a.platform, a.platformHandle);
        // Missing values become empty texts, so the page tests for empty and not for undefined; an
        // empty profileUrl means that there is nothing to open. The platform is upper-cased, the
        // form the filter keys use too.
        out << QVariantMap{{QStringLiteral("id"), a.id},
                           {QStringLiteral("profileUrl"), profile ? profile->toString() : QString()},
                           {QStringLiteral("title"), competitor_rules::accountTitle(a)},
                           {QStringLiteral("subtitle"), competitor_rules::platformLabel(a.platform) + QStringLiteral(" \u00b7 @")
                                                            + competitor_rules::displayHandle(a.platformHandle)},
                           {QStringLiteral("accent"), competitor_rules::platformAccent(a.platform)},
                           {QStringLiteral("platform"), a.platform.toUpper()},
                           {QStringLiteral("handle"), a.platformHandle},
                           {QStringLiteral("label"), a.label.value_or(QString())},
                           {QStringLiteral("displayName"), a.displayName.value_or(QString())}};
    }
    return out;
}

// The platforms come from the activity, not from the accounts, so an account without recent
// activity adds no chip. Items of "instagram", "Facebook" and "INSTAGRAM" give ALL, INSTAGRAM,
// FACEBOOK: upper-cased, without duplicates, in order of first appearance.
QStringList CompetitorDetailController::availablePlatforms() const
{
    if (!m_detail) return {};
    QStringList out{QStringLiteral("ALL")};
    for (const CompetitorActivityItem& item : m_detail->activity) {
        const QString p = item.platform.toUpper();
        if (!out.contains(p)) out << p;
    }
    return out;
}

// The key is stored as given and later compared with upper-cased platforms, so it must be one of
// the availablePlatforms() keys; "instagram" would match no item. Choosing the current filter
// again emits nothing.
void CompetitorDetailController::setFilter(const QString& platform)
{
    if (platform == m_filter) return;
    m_filter = platform;
    Q_EMIT changed();
}

QList<CompetitorActivityItem> CompetitorDetailController::filteredItems() const
{
    if (!m_detail) return {};
    // "ALL" is a key of its own and no platform, so it has to be handled before the comparison
    // below.
    if (m_filter == u"ALL") return m_detail->activity;
    QList<CompetitorActivityItem> out;
    for (const CompetitorActivityItem& item : m_detail->activity) {
        if (item.platform.toUpper() == m_filter) out << item;
    }
    return out;
}

QVariantList CompetitorDetailController::filteredActivity() const
{
    QVariantList out;
    // Read once, so that the ages of all rows are measured from the same moment.
    const QDateTime now = m_clock.now();
    for (const CompetitorActivityItem& item : filteredItems()) {
        // A missing and an empty source address both make the row one that does not open.
        const bool opens = item.sourceUrl && !item.sourceUrl->isEmpty();
        out << QVariantMap{{QStringLiteral("title"), item.title},
                           {QStringLiteral("source"), item.source},
                           {QStringLiteral("line"), competitor_rules::sourceLabel(item.source) + QStringLiteral(" \u00b7 ")
                                                        + competitor_rules::relativeTime(item.createdAt, now)},
                           {QStringLiteral("opens"), opens},
                           {QStringLiteral("accent"), competitor_rules::platformAccent(item.platform)},
                           {QStringLiteral("platform"), item.platform.toUpper()},
                           {QStringLiteral("sourceUrl"), item.sourceUrl.value_or(QString())},
                           {QStringLiteral("when"), competitor_rules::relativeTime(item.createdAt, now)}};
    }
    return out;
}

// The screen context starts before the load; its serializer answers none until the detail arrives.
void CompetitorDetailController::start()
{
    m_screen->start();
    load();
}

// The returned task is dropped and the coroutine runs on by itself, which is why runLoad() checks
// after its wait whether it still counts.
void CompetitorDetailController::load() { runLoad(); }

QCoro::Task<void> CompetitorDetailController::runLoad()
{
    QPointer<CompetitorDetailController> self(this);
    // Numbers each load so that the latest wins. If load 2 starts while load 1 waits, m_generation
    // is 2 when reply 1 arrives with 1; that reply is dropped and m_loading stays true for load 2.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    // Lives in the coroutine's frame, and so through the wait below.
    CompetitorService service(m_http);
    std::optional<CompetitorDetail> detail = co_await service.getCompetitorDetail(m_id);
    // self is tested first, because reading m_generation needs a living controller. Nothing before
    // this line may touch a member after the wait.
    if (!self || generation != m_generation) co_return;
    m_loading = false;
    // A failed reload keeps the detail already shown, and with it the snapshot.
    if (detail) m_detail = std::move(detail);
    else m_error = QStringLiteral("Could not load competitor");
    Q_EMIT changed();
}

bool CompetitorDetailController::openAddress(const QString& address)
{
    const QUrl url(address.trimmed());
    if (url.scheme() != u"http" && url.scheme() != u"https") return false;
    return m_urls.openExternal(url);
}
