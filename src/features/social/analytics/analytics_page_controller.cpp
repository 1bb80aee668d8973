/*
 * Turns the analytics view model's data into ready-made lists for the page: total cards, chart
 * series, grid, labels and account groups. Each change of the model runs rebuild(), which derives
 * all of them again, and then changed() tells the page to read them. Range choices and refreshes
 * go to the model and come back the same way. When app services are given, the same data is also
 * offered as a screen snapshot, built from the model whenever it is asked for.
 */
#include "features/social/analytics/analytics_page_controller.h"

#include "state/screen_context_mixins.h"
#include "theme/screen_environment.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/format_utils.h"

#include <algorithm>

AnalyticsPageController::AnalyticsPageController(DioClient& http, Clock& clock, AppServices* services, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_model(std::make_unique<AnalyticsViewModel>(http, clock))
{
    connect(m_model.get(), &AnalyticsViewModel::changed, this, [this] {
        // The lists are rebuilt before the signal goes out; in the other order the page would read
        // the old ones.
        rebuild();
        Q_EMIT changed();
    });
    // Without services the page works the same but registers no snapshot.
    if (services) {
        m_snapshot = std::make_unique<ScreenContextRegistrar>(routedScreenEnvironment(*services), [this] {
            return std::optional<ScreenSnapshot>(buildScreenSnapshot());
        });
        m_snapshot->start();
    }
    // The model has not signalled yet, so this first pass gives the lists and the chart's upper
    // bound their starting values.
    rebuild();
}

AnalyticsPageController::~AnalyticsPageController()
{
    // The snapshot builder reads the view model: it goes first.
    m_snapshot.reset();
    m_model.reset();
}

AnalyticsPageController::View AnalyticsPageController::view() const
{
    // The order decides: loading hides an earlier error, and an error hides totals that are still
    // held.
    if (m_model->isLoading()) return View::Loading;
    if (m_model->error()) return View::Error;
    const std::optional<SocialMediaSummary>& summary = m_model->socialSummary();
    // Only the three totals count, not the engagement rate: 0 followers with 3 posts is still
    // Content.
    if (!summary || (summary->totalFollowers == 0 && summary->totalPosts == 0 && summary->totalImpressions == 0)) return View::Empty;
    return View::Content;
}

QStringList AnalyticsPageController::ranges()
{
    QStringList out;
    // The position in this list is the index that chooseRange casts back to a TimeRange, so the
    // order here must stay that of the enum's values.
    for (TimeRange r : {TimeRange::day, TimeRange::week, TimeRange::month, TimeRange::quarter, TimeRange::year}) out << timeRangeLabel(r);
    return out;
}

void AnalyticsPageController::start() { m_model->loadTabIfNeeded(); }

void AnalyticsPageController::chooseRange(int index)
{
    // year is taken as the highest value; a range added after it would be refused until this bound
    // is changed.
    if (index < 0 || index > static_cast<int>(TimeRange::year)) return;
    m_model->setTimeRange(static_cast<TimeRange>(index));
}

void AnalyticsPageController::refresh()
{
    // A second request during a refresh is dropped, not queued. runRefresh sets the flag before it
    // first waits, so two quick calls cannot both start.
    if (m_refreshing) return;
    detach(runRefresh(), QStringLiteral("[AnalyticsPage] refresh"));
}

QCoro::Task<void> AnalyticsPageController::runRefresh()
{
    const QPointer<AnalyticsPageController> self(this);
    m_refreshing = true;
    Q_EMIT refreshingChanged();
    QCoro::Task<void> fetch = m_model->refresh();
    co_await std::move(fetch);
    // The page may be closed during the fetch, and its members must not be touched then.
    if (!self) co_return;
    m_refreshing = false;
    Q_EMIT refreshingChanged();
}

QList<FollowerRow> AnalyticsPageController::followerRows(const QList<PlatformMetricData>& rows)
{
    QList<FollowerRow> out;
    out.reserve(rows.size());
    for (const PlatformMetricData& row : rows) {
        FollowerRow r;
        r.platform = row.platform;
        r.displayName = row.displayName();
        r.followers = row.followers;
        r.posts = row.posts;
        r.impressions = row.impressions;
        r.engagementRate = row.engagementRate;
        // The moment is turned into local time before its date is taken: 23:30 UTC at two hours
        // ahead counts for the next day.
        for (const FollowerDataPoint& p : row.followerHistory) r.points << FollowerPoint{p.date.toLocalTime().date(), p.followers};
        out << r;
    }
    return out;
}

QVariantList AnalyticsPageController::gridOf(const follower_chart::Chart& chart, double yMax)
{
    QVariantList out;
    // An interval of 0 would never move the loop below forward, so no grid is made.
    if (chart.lines.isEmpty() || chart.interval <= 0) return out;
    // Lines start at 0 and stop at the last multiple not above yMax: 950 with an interval of 250
    // gives 0, 250, 500 and 750.
    for (qint64 v = 0; v <= yMax; v += chart.interval)
        out << QVariantMap{{QStringLiteral("value"), static_cast<double>(v)}, {QStringLiteral("text"), follower_chart::formatCompact(v)}};
    return out;
}

void AnalyticsPageController::rebuild()
{
    const std::optional<SocialMediaSummary>& summary = m_model->socialSummary();
    // Cleared even when there is no summary, so the cards of an earlier one do not stay on the
    // page.
    m_totals.clear();
    if (summary) {
        auto card = [](const char* title, const QString& value, const char* icon, const char* color) {
            return QVariantMap{{QStringLiteral("title"), QString::fromLatin1(title)},
                               {QStringLiteral("value"), value},
                               {QStringLiteral("icon"), QString::fromLatin1(icon)},
                               {QStringLiteral("color"), QColor(QString::fromLatin1(color))}};
        };
        m_totals << card("Total Followers", formatCount(summary->totalFollowers), "users", "#3D4A94")
                 << card("Avg Engagement", follower_chart::engagementText(summary->avgEngagementRate), "trendingUp", "#34A853")
                 << card("Total Posts", formatCount(summary->totalPosts), "fileText", "#E1306C")
                 << card("Total Impressions", formatCount(summary->totalImpressions), "eye", "#0077B5");
    }

    const QList<FollowerRow> rows = followerRows(m_model->platforms());
    m_chart = follower_chart::build(rows);
    // The largest value over all lines, so that every account's line fits the same scale.
    qint64 largest = 0;
    for (const follower_chart::Line& line : m_chart.lines)
        for (qint64 v : line.values) largest = std::max(largest, v);
    // Never below 1: with no lines, or with only zeros, the axis would otherwise have no height.
    m_yMax = m_chart.lines.isEmpty() ? 1.0 : static_cast<double>(std::max<qint64>(largest, 1));
    m_series.clear();
    m_legend.clear();
    // Series and legend are filled in the same pass, so entry n of one belongs to entry n of the
    // other and has the same color.
    for (const follower_chart::Line& line : m_chart.lines) {
        QVariantList values;
        for (qint64 v : line.values) values << static_cast<double>(v);
        m_series << QVariantMap{{QStringLiteral("color"), line.color}, {QStringLiteral("values"), values}, {QStringLiteral("fillOpacity"), 0.05}};
        m_legend << QVariantMap{{QStringLiteral("name"), line.name}, {QStringLiteral("color"), line.color}};
    }
    // Must follow the chart and m_yMax above, since it reads both.
    m_grid = gridOf(m_chart, m_yMax);
    m_labels.clear();
    for (const follower_chart::BottomLabel& label : m_chart.labels)
        m_labels << QVariantMap{{QStringLiteral("position"), label.position}, {QStringLiteral("text"), label.text}};

    m_groups.clear();
    // Groups come from the rows and not from the chart's lines, so the cards do not depend on what
    // the chart draws.
    for (const follower_chart::Group& group : follower_chart::groups(rows)) {
        QVariantList cards;
        for (const FollowerRow& row : group.rows)
            cards << QVariantMap{{QStringLiteral("name"), row.displayName},
                                 {QStringLiteral("followers"), formatCount(row.followers)},
                                 {QStringLiteral("posts"), formatCount(row.posts)},
                                 {QStringLiteral("engagement"), QString::number(row.engagementRate, 'f', 1) + QLatin1Char('%')}};
        m_groups << QVariantMap{{QStringLiteral("title"), follower_chart::platformTitle(group.platform)},
                                {QStringLiteral("color"), follower_chart::platformColor(group.platform)},
                                {QStringLiteral("glyph"), follower_chart::platformGlyph(group.platform)},
                                {QStringLiteral("cards"), cards}};
    }
}

// Reads the model directly instead of the page's lists, so numbers stay raw here, not shortened as
// on the cards.
ScreenSnapshot AnalyticsPageController::buildScreenSnapshot() const
{
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("analytics.social");
    // Written in UTC with milliseconds, so the text does not depend on the machine's time zone.
    snapshot.capturedAt = m_clock.now().toUTC().toString(Qt::ISODateWithMs);
    ScreenSnapshotModule module;
    module.moduleId = QStringLiteral("analytics.social");
    module.title = QStringLiteral("SM analytics");
    // Counts the model's platform rows, the same ones listed under "platforms" below.
    module.itemCount = m_model->platforms().size();
    const std::optional<SocialMediaSummary>& summary = m_model->socialSummary();
    Json envelope = Json::object();
    envelope["timeRange"] = m_model->timeRangeText().toStdString();
    // Without a summary the total keys are left out rather than set to 0, so a reader can tell
    // "not loaded" from "none".
    if (summary) {
        module.summary = QStringLiteral("%1 followers, %2 posts").arg(summary->totalFollowers).arg(summary->totalPosts);
        envelope["totalFollowers"] = summary->totalFollowers;
        envelope["avgEngagementRate"] = summary->avgEngagementRate;
        envelope["totalPosts"] = summary->totalPosts;
        envelope["totalImpressions"] = summary->totalImpressions;
    }
    // Always written, as an empty array when there are no rows.
    Json platforms = Json::array();
    for (const PlatformMetricData& row : m_model->platforms()) {
        Json entry = Json::object();
        entry["platform"] = row.platform.toStdString();
        entry["account"] = row.displayName().toStdString();
        entry["followers"] = row.followers;
        entry["posts"] = row.posts;
        entry["impressions"] = row.impressions;
        entry["engagementRate"] = row.engagementRate;
        platforms.push_back(std::move(entry));
    }
    envelope["platforms"] = std::move(platforms);
    module.envelope = std::move(envelope);
    snapshot.modules = {module};
    return snapshot;
}
