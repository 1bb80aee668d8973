// The ads and social analytics area of the local backend: a year of daily snapshots of the
// connected social accounts, and three ad platforms' accounts and campaigns in every status family, with
// their ad sets, ads and daily rows. The five campaign changes change what the next stats read
// answers; one Meta account refuses edits, LinkedIn refuses time-of-day windows, and a budget
// change of "Slow lane" is held for two seconds so the dialogs' saving state can be watched.

#include "backend_area.h"

#include <QTextStream>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <map>

namespace ads_backend {

using Json = BackendArea::Json;

// A campaign row as the stats read answers it, with the account it belongs to.
struct DemoCampaign {
    QString platform;
    QString account;
    Json row;
};

// What an account answers depends on error and locked: an error replaces its figures altogether,
// while a lock only adds two keys and the campaigns stay listed.
struct DemoAccount {
    QString platform;
    QString id;
    QString name;
    std::optional<QString> error;
    bool locked = false;
    QString lockReason;
    QString currency;
};

// The state shared by the handlers, fetched through call.backend.store. Stats reads copy from
// campaigns, and the change handlers edit or erase in it. Ad sets, ads and daily rows are not in
// here: they are built anew on each call, so pausing or deleting a campaign leaves them as they
// are.
class AdsDemoStore {
public:
    // The creation time lies 40 days before the backend's clock and is not a fixed date, so the
    // campaigns start out equally old whenever the store is made.
    explicit AdsDemoStore(LocalBackend& backend)
        : created(backend.now().addDays(-40))
    {
        // The order here is the order of the answers. act_1002 has an error and no campaigns
        // below, act_1003 is the account that adsRefusal turns away, and li-501 is locked.
        accounts = {
            {"meta", "act_1001", "Main account", std::nullopt, false, {}, "USD"},
            {"meta", "act_1002", "Old agency account", QStringLiteral("token expired"), false, {}, "USD"},
            {"meta", "act_1003", "Closed store", std::nullopt, false, {}, "USD"},
            {"google", "g-778", "Google India", std::nullopt, false, {}, "INR"},
            {"linkedin", "li-501", "LinkedIn page ads", std::nullopt, true, QStringLiteral("Billing is on hold for this account."), "USD"},
        };
        const QString when = created.toUTC().toString(Qt::ISODate);
        add("meta", "act_1001", "m-spring", "Spring launch", "ACTIVE", 48210, 1120, 612.4, when);
        add("meta", "act_1001", "m-retarget", "Cart retargeting", "PAUSED", 12040, 150, 98.2, when);
        add("meta", "act_1001", "m-billing", "Billing hold", "META_PENDING_BILLING_INFO", 0, 0, 0, when);
        add("meta", "act_1001", "m-review", "New creatives", "META_IN_PROCESS", 0, 0, 0, when);
        add("meta", "act_1001", "m-issues", "Holiday offer", "META_WITH_ISSUES", 310, 2, 1.5, when,
            Json{{"platformReason", "POLICY_VIOLATION_1234"},
                 {"plainEnglish", "Meta flagged the ad text as making a claim it can't verify."},
                 {"suggestedAction", "Soften the \"best price\" line and resubmit."}});
        add("meta", "act_1001", "m-slow", "Slow lane", "ACTIVE", 2300, 31, 20.0, when);
        add("meta", "act_1003", "m-closed", "Closed store promo", "PAUSED", 0, 0, 0, when);
        add("google", "g-778", "g-search", "Search — brand", "ACTIVE", 90400, 2710, 41250.0, when);
        // A creation time that is not a date, and no impressions, so the three rates come out as 0
        // and reach is left out.
        add("google", "g-778", "g-display", "Display — awareness", "ACTIVE", 0, 0, 0, QStringLiteral("soon"));
        add("linkedin", "li-501", "l-hiring", "Hiring push", "LINKEDIN_COMPLETED", 5400, 41, 310.0, when);
        add("linkedin", "li-501", "l-leads", "Lead gen", "ACTIVE", 8800, 66, 402.5, when);
        // Empty status and creation time: add then leaves both keys out of the row.
        add("linkedin", "li-501", "l-none", "Untitled draft", "", 0, 0, 0, {});
    }

    // Works the rates out from the counts, so they can't disagree with them. For m-spring: ctr =
    // 100 * 1120 / 48210, about 2.32 percent; cpc = 612.4 / 1120, about 0.55; cpm = 1000 * 612.4 /
    // 48210, about 12.70. An empty status or creation time and a null rejection leave their keys
    // out rather than store blanks.
    void add(const char* platform, const char* account, const char* id, const QString& name, const char* status, qint64 impressions,
             qint64 clicks, double spend, const QString& createdAt, Json rejection = nullptr)
    {
        Json row = Json::object();
        row["id"] = id;
        row["name"] = name.toStdString();
        const double ctr = impressions > 0 ? 100.0 * static_cast<double>(clicks) / static_cast<double>(impressions) : 0.0;
        row["metrics"] = Json{{"impressions", impressions}, {"clicks", clicks}, {"spend", spend}, {"ctr", ctr},
                              {"cpc", clicks > 0 ? spend / static_cast<double>(clicks) : 0.0},
                              {"cpm", impressions > 0 ? 1000.0 * spend / static_cast<double>(impressions) : 0.0}};
        // Whole-number arithmetic, multiplied before dividing: 310 * 7 / 10 = 217, where 7 / 10
        // first would give 0.
        if (impressions > 0) row["metrics"]["reach"] = impressions * 7 / 10;
        // Each row in its account's currency: the Google account reports rupees.
        row["metrics"]["currency"] = QLatin1String(platform) == QLatin1String("google") ? "INR" : "USD";
        if (*status) row["status"] = status;
        row["objective"] = QLatin1String(platform) == QLatin1String("linkedin") ? "LEAD_GENERATION" : "OUTCOME_TRAFFIC";
        if (!createdAt.isEmpty()) row["createdAt"] = createdAt.toStdString();
        if (!rejection.is_null()) row["rejection"] = std::move(rejection);
        campaigns.push_back({QString::fromLatin1(platform), QString::fromLatin1(account), std::move(row)});
    }

    // Points into campaigns, so the result holds only until a row is added or erased; callers use
    // it at once. Null for an unknown id. The platform is not asked for, which needs ids that are
    // unique over all platforms.
    DemoCampaign* find(const QString& id)
    {
        for (DemoCampaign& c : campaigns)
            if (QString::fromStdString(c.row.value("id", "")) == id) return &c;
        return nullptr;
    }

    QDateTime created;
    std::vector<DemoAccount> accounts;
    std::vector<DemoCampaign> campaigns;
};

loopback::Reply adsSuccess(const Json& data)
{
    return BackendArea::json(Json{{"success", true}, {"data", data}});
}

// The query wins over the body. If neither names a platform the text is empty, which matches no
// account, so stats and daily then answer an empty list and not an error. The body is checked
// first because value() works on objects only.
QString adsPlatformOf(const BackendArea::Call& call)
{
    const QString platform = call.query(QStringLiteral("platform"));
    if (!platform.isEmpty()) return platform;
    const Json body = call.body();
    return body.is_object() ? QString::fromStdString(body.value("platform", "")) : QString();
}

loopback::Reply adsStats(const BackendArea::Call& call)
{
    AdsDemoStore& store = call.backend.store<AdsDemoStore>();
    const QString platform = adsPlatformOf(call);
    Json data = Json::array();
    for (const DemoAccount& account : store.accounts) {
        if (account.platform != platform) continue;
        Json item{{"adAccountId", account.id.toStdString()}, {"displayName", account.name.toStdString()}, {"platform", platform.toStdString()}};
        if (account.error) {
            item["error"] = account.error->toStdString();
            data.push_back(std::move(item));
            continue;
        }
        qint64 impressions = 0, clicks = 0;
        double spend = 0;
        Json rows = Json::array();
        for (const DemoCampaign& c : store.campaigns) {
            if (c.account != account.id) continue;
            impressions += c.row["metrics"].value("impressions", 0LL);
            clicks += c.row["metrics"].value("clicks", 0LL);
            spend += c.row["metrics"].value("spend", 0.0);
            rows.push_back(c.row);
        }
        item["totalStats"] = Json{{"impressions", impressions}, {"clicks", clicks}, {"spend", spend}, {"currency", account.currency.toStdString()}};
        item["campaigns"] = std::move(rows);
        if (account.locked) {
            item["accountLocked"] = true;
            item["accountLockReason"] = account.lockReason.toStdString();
        }
        data.push_back(std::move(item));
    }
    return adsSuccess(data);
}

// The figures are computed from the day's position alone, so repeated reads on one day agree. They
// are independent of the totals in adsStats and don't react to campaign changes. An account with
// an error answers just that, as in adsStats.
loopback::Reply adsDaily(const BackendArea::Call& call)
{
    AdsDemoStore& store = call.backend.store<AdsDemoStore>();
    const QString platform = adsPlatformOf(call);
    // Meta reports 30 days, LinkedIn one, Google none.
    const int days = platform == QLatin1String("meta") ? 30 : platform == QLatin1String("linkedin") ? 1 : 0;
    const QDate today = call.backend.now().toLocalTime().date();
    Json data = Json::array();
    for (const DemoAccount& account : store.accounts) {
        if (account.platform != platform) continue;
        Json item{{"adAccountId", account.id.toStdString()}, {"displayName", account.name.toStdString()}};
        if (account.error) {
            item["error"] = account.error->toStdString();
            data.push_back(std::move(item));
            continue;
        }
        Json rows = Json::array();
        // Runs from the oldest day to today, so the rows come out in date order. With days at 0
        // the loop doesn't run and daily is an empty list.
        for (int i = days - 1; i >= 0; --i) {
            // A wobble plus a steady rise. The oldest of 30 days has i = 29: 1200 + 40 * (203 % 13
            // = 8) + 25 = 1545. Today has i = 0: 1200 + 0 + 750 = 1950, with 1950 / 45 = 43 clicks
            // and a spend of 2535 / 100 = 25.35.
            const qint64 impressions = 1200 + 40 * ((i * 7) % 13) + (days - i) * 25;
            rows.push_back(Json{{"date", today.addDays(-i).toString(Qt::ISODate).toStdString()},
                                {"impressions", impressions},
                                {"clicks", impressions / 45},
                                {"spend", std::round(impressions * 1.3) / 100.0}});
        }
        item["daily"] = std::move(rows);
        data.push_back(std::move(item));
    }
    return adsSuccess(data);
}

// A budget that isn't given leaves its key out, so a reader can tell none from zero. Both may be
// set, as for as-1. The rate is guarded against zero impressions as in add.
Json adsAdSet(const char* id, const char* campaign, const char* name, const char* status, std::optional<double> daily,
              std::optional<double> lifetime, const char* goal, qint64 impressions, qint64 clicks, double spend)
{
    Json set{{"id", id}, {"campaignId", campaign}, {"name", name}, {"status", status}, {"optimizationGoal", goal}, {"billingEvent", "IMPRESSIONS"}};
    if (daily) set["dailyBudget"] = *daily;
    if (lifetime) set["lifetimeBudget"] = *lifetime;
    const double ctr = impressions > 0 ? 100.0 * static_cast<double>(clicks) / static_cast<double>(impressions) : 0.0;
    set["metrics"] = Json{{"impressions", impressions}, {"clicks", clicks}, {"spend", spend}, {"ctr", ctr}};
    return set;
}

// Answers by campaign id from fixed cases. A campaign without a case gets an account with an empty
// adSets list, which is different from the error items of g-search.
loopback::Reply adsAdSets(const BackendArea::Call& call)
{
    const QString campaign = call.query(QStringLiteral("campaignId"));
    Json data = Json::array();
    if (campaign == QLatin1String("g-search")) {
        // Two accounts that do not answer.
        data.push_back(Json{{"adAccountId", "g-778"}, {"displayName", "Google India"}, {"error", "Quota exhausted for today"}});
        data.push_back(Json{{"adAccountId", "g-779"}, {"displayName", ""}, {"error", "Customer not enabled"}});
        return adsSuccess(data);
    }
    Json sets = Json::array();
    if (campaign == QLatin1String("m-spring")) {
        // The two sets together make up the campaign's row in the store: 30100 + 18110 = 48210
        // impressions, 720 + 400 = 1120 clicks, 401.2 + 211.2 = 612.4 spent. Change one side and
        // the other has to follow.
        sets.push_back(adsAdSet("as-1", "m-spring", "Lookalike 1%", "ACTIVE", 50.0, 1500.0, "LINK_CLICKS", 30100, 720, 401.2));
        sets.push_back(adsAdSet("as-2", "m-spring", "Interests — design", "PAUSED", std::nullopt, 800.0, "REACH", 18110, 400, 211.2));
    } else if (campaign == QLatin1String("m-issues")) {
        // Same figures as the m-issues row. Its rejection has no suggestedAction, unlike the
        // campaign's, and its id is the one adsAds answers with an error.
        Json set = adsAdSet("as-3", "m-issues", "Holiday buyers", "META_WITH_ISSUES", 20.0, std::nullopt, "OFFSITE_CONVERSIONS", 310, 2, 1.5);
        set["rejection"] = Json{{"platformReason", "AD_SET_POLICY"}, {"plainEnglish", "An ad in this audience was rejected."}};
        sets.push_back(std::move(set));
    } else if (campaign == QLatin1String("l-leads")) {
        sets.push_back(adsAdSet("ls-1", "l-leads", "Founders, EU", "ACTIVE", 40.0, std::nullopt, "LEAD_GENERATION", 8800, 66, 402.5));
    }
    data.push_back(Json{{"adAccountId", "act_1001"}, {"displayName", "Main account"}, {"adSets", sets}, {"hasMore", false}});
    return adsSuccess(data);
}

// The ads differ in which keys they have: ad-1 a video with a thumbnail, ad-2 two images and
// metrics without ctr, ad-3 a preview address but no assets or metrics, ad-4 a rejection and no
// creative. A reader has to cope with each of these missing.
loopback::Reply adsAds(const BackendArea::Call& call)
{
    const QString set = call.query(QStringLiteral("adSetId"));
    Json ads = Json::array();
    const Json metrics{{"impressions", 9800}, {"clicks", 240}, {"spend", 84.2}, {"ctr", 2.45}};
    if (set == QLatin1String("as-1")) {
        ads.push_back(Json{{"id", "ad-1"}, {"audienceId", "as-1"}, {"campaignId", "m-spring"}, {"name", "Product video"}, {"status", "ACTIVE"},
                           {"creativeType", "VIDEO"},
                           {"assets", Json::array({Json{{"type", "video"}, {"url", "https://example.com/ads/spring.mp4"},
                                                        {"thumbnailUrl", "https://picsum.photos/seed/spring/640/360"}, {"aspectRatio", 1.78}}})},
                           {"metrics", metrics}});
        ads.push_back(Json{{"id", "ad-2"}, {"audienceId", "as-1"}, {"campaignId", "m-spring"}, {"name", "Carousel"}, {"status", "IN_REVIEW"},
                           {"creativeType", "CAROUSEL"},
                           {"assets", Json::array({Json{{"type", "image"}, {"url", "https://picsum.photos/seed/a/600/600"}},
                                                   Json{{"type", "image"}, {"url", "https://picsum.photos/seed/b/600/600"}}})},
                           {"metrics", Json{{"impressions", 4100}, {"clicks", 20}, {"spend", 30.0}}}});
        ads.push_back(Json{{"id", "ad-3"}, {"audienceId", "as-1"}, {"campaignId", "m-spring"}, {"name", "Preview only"}, {"status", "PAUSED"},
                           {"creativePreviewUrl", "https://picsum.photos/seed/preview/600/400"}});
    } else if (set == QLatin1String("as-2")) {
        ads.push_back(Json{{"id", "ad-4"}, {"audienceId", "as-2"}, {"campaignId", "m-spring"}, {"name", "Text only"}, {"status", "REJECTED"},
                           {"rejection", Json{{"platformReason", "TEXT_POLICY"}, {"plainEnglish", "The headline makes a health claim."},
                                              {"suggestedAction", "Remove the claim from the headline."}}}});
    }
    Json data = Json::array();
    // An error takes the place of the ads key. An unknown set isn't an error: it answers an empty
    // list.
    if (set == QLatin1String("as-3"))
        data.push_back(Json{{"adAccountId", "act_1001"}, {"displayName", "Main account"}, {"error", "token expired"}});
    else
        data.push_back(Json{{"adAccountId", "act_1001"}, {"displayName", "Main account"}, {"ads", ads}});
    return adsSuccess(data);
}

// Called first in each change handler, so refused and unknown changes are printed as well.
void adsLogChange(const BackendArea::Call& call)
{
    QTextStream(stdout) << "[local_backend] ads change " << call.request.method << ' ' << call.request.target << ' '
                        << QString::fromUtf8(call.request.body) << '\n';
}

// Nothing returned means go on. The account is the one named in the request, not the campaign's
// own in the store, so a change is refused only when the caller sends adAccountId.
// adsDeleteCampaign makes the same check on its query.
std::optional<loopback::Reply> adsRefusal(const Json& body)
{
    if (body.is_object() && body.value("adAccountId", "") == "act_1003")
        return BackendArea::error(400, QStringLiteral("Ad account can't be edited because it is disabled"));
    return std::nullopt;
}

// The checks come before the first write, so a refused or unknown change leaves the store
// untouched. After that each of status, budget and schedule is taken over as sent if present;
// other keys are ignored, and a body with none of the three still answers success.
loopback::Reply adsChangeCampaign(const BackendArea::Call& call)
{
    adsLogChange(call);
    AdsDemoStore& store = call.backend.store<AdsDemoStore>();
    const Json body = call.body();
    if (auto refused = adsRefusal(body)) return *refused;
    DemoCampaign* campaign = store.find(call.param(QStringLiteral("id")));
    if (!campaign) return BackendArea::notFound(QStringLiteral("Campaign"));
    if (body.contains("status")) campaign->row["status"] = body["status"];
    int delayMs = 0;
    if (body.contains("budget")) {
        campaign->row["budget"] = body["budget"];
        // The budget is already stored when the reply is held back. A change of this campaign that
        // carries no budget isn't delayed.
        if (campaign->row.value("name", "") == "Slow lane") delayMs = 2000;
    }
    if (body.contains("schedule")) campaign->row["schedule"] = body["schedule"];
    loopback::Reply reply = BackendArea::json(Json{{"success", true}});
    return reply.withDelay(delayMs);
}

loopback::Reply adsDeleteCampaign(const BackendArea::Call& call)
{
    adsLogChange(call);
    AdsDemoStore& store = call.backend.store<AdsDemoStore>();
    if (call.query(QStringLiteral("adAccountId")) == QLatin1String("act_1003"))
        return BackendArea::error(400, QStringLiteral("Ad account can't be edited because it is disabled"));
    const QString id = call.param(QStringLiteral("id"));
    // The size before and after tells whether a row went; an unknown id, or a second delete of the
    // same one, leaves it equal and answers not found.
    const auto before = store.campaigns.size();
    std::erase_if(store.campaigns, [&](const DemoCampaign& c) { return QString::fromStdString(c.row.value("id", "")) == id; });
    if (store.campaigns.size() == before) return BackendArea::notFound(QStringLiteral("Campaign"));
    return BackendArea::json(Json{{"success", true}});
}

// The refusals run before the lookup, so a LinkedIn request gets its message even for an id that
// doesn't exist.
loopback::Reply adsDayparting(const BackendArea::Call& call)
{
    adsLogChange(call);
    AdsDemoStore& store = call.backend.store<AdsDemoStore>();
    const Json body = call.body();
    if (auto refused = adsRefusal(body)) return *refused;
    if (body.is_object() && body.value("platform", "") == "linkedin")
        return BackendArea::error(400, QStringLiteral("Dayparting: LinkedIn doesn't natively support time-of-day windows"));
    DemoCampaign* campaign = store.find(call.param(QStringLiteral("id")));
    if (!campaign) return BackendArea::notFound(QStringLiteral("Audience"));
    // Without a dayparting key an empty object is stored, which replaces the windows set before.
    campaign->row["dayparting"] = body.value("dayparting", Json::object());
    return BackendArea::json(Json{{"success", true}});
}

// The connected social accounts, and a year of their daily snapshots. Nine accounts have a
// snapshot a day, so the chart keeps the eight with most followers and the ninth shows its card
// only; one more, large enough to be charted, was captured once (today), so it has a card in
// every range and no line.
struct SocialDemoAccount {
    const char* platform;
    const char* id;
    const char* name; // empty: none connected under a name
    const char* status;
    // The count on the first day of the year, 365 days ago; socialAnalytics adds dailyGain for
    // each day since. Today tw-1 has 12400 + 365 * 9 = 15685.
    qint64 followers;
    int dailyGain;
    // The platform text of the account's snapshots; null: the platform in lower case.
    const char* snapshotPlatform = nullptr;
    bool capturedOnce = false;
};

// li-7 is the smallest of the nine daily accounts on each day of the year: 1900 against 2100 for
// tw-2 at the start, 2630 against 3195 today. New numbers have to keep one clear ninth. ig-1 is
// disconnected: it is listed but has no snapshots.
const SocialDemoAccount kSocialAccounts[] = {
    {"TWITTER", "tw-1", "@demo_leader", "ACTIVE", 12400, 9},
    {"INSTAGRAM", "ig-1", "demo.leader", "DISCONNECTED", 0, 0},
    {"INSTAGRAM", "ig-2", "demo.leader.studio", "ACTIVE", 8300, 14},
    {"TWITTER", "tw-2", "@demo_office", "ACTIVE", 2100, 3},
    {"YOUTUBE", "yt-1", "Demo Leader TV", "ACTIVE", 4500, 5},
    {"LINKEDIN", "li-7", "", "ACTIVE", 1900, 2},
    // Drawn in the LinkedIn colour and glyph, whatever the case of its platform text.
    {"LINKEDINCOMMUNITY", "lic-3", "Harbour Tech Community", "ACTIVE", 3200, 4, "LinkedinCommunity"},
    // Drawn as Facebook.
    {"META", "meta-5", "Trevik Meta Page", "ACTIVE", 15200, 11},
    // A platform without a colour of its own: indigo and the generic glyph.
    {"TIKTOK", "tt-2", "trevik.clips", "ACTIVE", 6100, 20},
    {"FACEBOOK", "fb-8", "Trevik Demo Page", "ACTIVE", 9800, 6},
    {"FACEBOOK", "fb-9", "Trevik Events", "ACTIVE", 10000, 0, nullptr, true},
};

loopback::Reply socialAccounts(const BackendArea::Call&)
{
    Json accounts = Json::array();
    for (const SocialDemoAccount& a : kSocialAccounts) {
        Json item{{"platform", a.platform}, {"accountStatus", a.status}, {"platformUserId", a.id}};
        if (*a.name) item["displayName"] = a.name;
        accounts.push_back(std::move(item));
    }
    return BackendArea::ok(Json{{"accounts", accounts}});
}

loopback::Reply socialAnalytics(const BackendArea::Call& call)
{
    if (call.query(QStringLiteral("analyticsType")) != QLatin1String("ACCOUNT")) return BackendArea::json(Json{{"data", Json::array()}});
    const QDate today = call.backend.now().toLocalTime().date();
    QDate start = QDate::fromString(call.query(QStringLiteral("startDate")), Qt::ISODate);
    QDate end = QDate::fromString(call.query(QStringLiteral("endDate")), Qt::ISODate);
    const QDate first = today.addDays(-365);
    // A missing or malformed date is invalid and falls back to the edge of the year; a start
    // before the year and an end after today are pulled in. A range that ends before it starts
    // gives no rows.
    if (!start.isValid() || start < first) start = first;
    if (!end.isValid() || end > today) end = today;
    Json data = Json::array();
    for (const SocialDemoAccount& a : kSocialAccounts) {
        if (QLatin1String(a.status) != QLatin1String("ACTIVE")) continue;
        // The metric keys depend on this text, compared with its case: "LINKEDIN" becomes
        // "linkedin", while lic-3 keeps "LinkedinCommunity" and gets no url.
        const QString platform = a.snapshotPlatform ? QString::fromLatin1(a.snapshotPlatform) : QString::fromLatin1(a.platform).toLower();
        const QDate from = a.capturedOnce ? std::max(start, today) : start;
        for (QDate day = from; day <= end; day = day.addDays(1)) {
            // Counted from the first day of the year and not from start, so a day shows the same
            // figures in whatever range it is asked for. For today n = 365: tw-1 has 120 + 182 =
            // 302 posts, 3000 + (365 % 17 = 8) * 150 = 4200 impressions and a rate of 1.5 + 5 *
            // 0.25 = 2.75.
            const int n = static_cast<int>(first.daysTo(day));
            const qint64 followers = a.followers + static_cast<qint64>(n) * a.dailyGain;
            Json metrics = Json::object();
            if (platform == QLatin1String("youtube")) {
                metrics["subscriber_count"] = followers;
                metrics["video_count"] = 40 + n / 7;
                metrics["viewCount"] = 900 + (n % 11) * 60;
            } else {
                metrics["followers_count"] = followers;
                metrics["posts_count"] = 120 + n / 2;
                metrics["impressions"] = 3000 + (n % 17) * 150;
                metrics["engagementRate"] = 1.5 + (n % 9) * 0.25;
            }
            if (platform == QLatin1String("linkedin")) metrics["url"] = "https://www.linkedin.com/in/demo-leader";
            const QString captured = QDateTime(day, QTime(6, 0), QTimeZone::utc()).toString(Qt::ISODate);
            data.push_back(Json{{"id", QStringLiteral("snap-%1-%2").arg(QString::fromLatin1(a.id)).arg(n).toStdString()},
                                {"userId", "demo-user"},
                                {"platform", platform.toStdString()},
                                {"analyticsType", "ACCOUNT"},
                                {"accountId", a.id},
                                {"capturedAt", captured.toStdString()},
                                {"metrics", metrics},
                                {"status", "COMPLETED"},
                                {"createdAt", captured.toStdString()}});
        }
    }
    return BackendArea::json(Json{{"status", "success"}, {"data", data}});
}

// Stats and daily are reads sent as POST, so their platform may stand in the body, where
// adsPlatformOf looks as well. The name in braces is what the handlers ask for with param.
void build(BackendArea& area)
{
    area.get(QStringLiteral("/user/social-media-accounts"), socialAccounts)
        .get(QStringLiteral("/analytics"), socialAnalytics)
        .post(QStringLiteral("/ads-analytics/stats"), adsStats)
        .post(QStringLiteral("/ads-analytics/daily"), adsDaily)
        .get(QStringLiteral("/ads-management/adsets"), adsAdSets)
        .get(QStringLiteral("/ads-management/ads"), adsAds)
        .put(QStringLiteral("/ads-management/campaigns/{id}"), adsChangeCampaign)
        .del(QStringLiteral("/ads-management/campaigns/{id}"), adsDeleteCampaign)
        .put(QStringLiteral("/ads-management/audiences/{id}/dayparting"), adsDayparting);
}

} // namespace ads_backend

LOCAL_BACKEND_AREA(ads, 60, ads_backend::build)
