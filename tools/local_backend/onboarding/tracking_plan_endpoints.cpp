// The onboarding tracking plan: what the assistant checks for the demo bakery, table by table
// (news with twelve feeds, X already connected with a live row, invoices from a choice of Zoho
// Books and Razorpay, card payments through Razorpay again, the important dates with a one-time
// and a monthly date), a catalog of a calendar to connect and review sites to set up, and the
// commit, which applies the ticks, cadences, added rows and skipped connections for the
// backend's life and moves the `--onboarding` walk past its substep. An account connected
// through the local sign-in reads as connected in every section that lists it.

#include "backend_area.h"
#include "onboarding/onboarding_walk.h"

#include <QDebug>

namespace {

using TrackingJson = BackendArea::Json;

loopback::Reply trackingReply(int status, const TrackingJson& body) { return BackendArea::json(body, status); }

// Builds the rows in code because they differ in little more than their texts: id, cadence and
// tick follow from the position in the table.
TrackingJson trackingNewsRows()
{
    // The columns are the source name, the identifier (an address or search words) and the reason
    // shown for the row.
    static const char* const feeds[][3] = {
        {"Bakery trade news", "https://www.bakeryandsnacks.com/feed", "New ovens, flours and rules that change your costs."},
        {"Local food blogs", "pune food blogs", "Who is writing about cafés near you."},
        {"City council notices", "https://pmc.gov.in/notices", "Permits and road works near your shops."},
        {"Flour prices", "wheat flour price India", "What your main ingredient costs this week."},
        {"Butter prices", "butter wholesale price", "The second biggest line on your invoices."},
        {"New cafés nearby", "new cafe opening Koregaon Park", "Competition opening around the corner."},
        {"Food safety alerts", "FSSAI alerts", "Recalls that may touch your suppliers."},
        {"Wedding season", "wedding season Pune", "Cake orders follow the wedding calendar."},
        {"Festival calendar", "Pune festivals", "Busy weekends to bake ahead for."},
        {"Delivery apps", "Swiggy Zomato policy", "Commission changes on your delivery orders."},
        {"Coffee prices", "coffee bean price", "Your café menu's margin."},
        {"Sugar prices", "sugar price India", "Small, but in everything you bake."},
    };
    TrackingJson rows = TrackingJson::array();
    int i = 0;
    for (const auto& feed : feeds) {
        // Counted from 1 before use, so the ids run from news-1 to news-12. A commit finds its
        // rows by these ids, so reordering the table changes which feed an id means.
        ++i;
        TrackingJson row{{"rowId", "news-" + std::to_string(i)}, {"source", feed[0]}, {"identifier", feed[1]}};
        // The first feed is read every 360 minutes and the others once a day. Both values appear
        // among the options below, so the preset cadence is one of the choices offered.
        row["cadenceMinutes"] = i == 1 ? TrackingJson(360) : TrackingJson(1440);
        row["cadenceOptions"] = TrackingJson::parse(R"([{"label":"Every hour","value":60},{"label":"Every 6 hours","value":360},
                                                         {"label":"Once a day","value":1440}])");
        row["why"] = feed[2];
        // Ten rows start ticked; the last two, coffee and sugar prices, start unticked.
        row["ticked"] = i <= 10;
        rows.push_back(row);
    }
    return rows;
}

TrackingJson seededTrackingPlan()
{
    // Apart from the news rows, a seeded row has no "ticked" until a commit names it. Razorpay
    // stands in two sections under the same provider id, so that one sign-in shows in both.
    TrackingJson plan = TrackingJson::parse(R"({
      "timezone":{"label":"India","iana":"Asia/Kolkata"},
      "sections":[
        {"key":"news","title":"News and the trade","helpsWith":{"goalIds":["g1","g2"],"line":"For growing the newsletter and the second location."}},
        {"key":"twitter","title":"X","helpsWith":{"goalIds":["g1"],"line":"What people say about the bakery."},
         "connect":{"mode":"single","providers":[{"provider":"twitter","displayName":"X","connected":true}]},
         "rows":[{"rowId":"x-mentions","source":"Mentions of @demobakery","identifier":"@demobakery","cadenceMinutes":null,
                  "cadenceOptions":[{"label":"As it happens","value":0},{"label":"Every hour","value":60}],
                  "why":"I tell you right away when someone tags you.","automatic":true},
                 {"rowId":"x-replies","source":"Replies to your posts","identifier":"@demobakery","cadenceMinutes":60,
                  "cadenceOptions":[{"label":"Every hour","value":60},{"label":"Every 6 hours","value":360}],
                  "why":"Questions worth answering the same day."}]},
        {"key":"invoices","title":"Invoices","helpsWith":{"goalIds":["g2"],"line":"For the second location's budget."},
         "connect":{"mode":"choice","providers":[{"provider":"zoho_books","displayName":"Zoho Books"},
                                                  {"provider":"razorpay","displayName":"Razorpay"}]},
         "rows":[{"rowId":"inv-overdue","source":"Overdue invoices","cadenceMinutes":1440,
                  "cadenceOptions":[{"label":"Once a day","value":1440},{"label":"Once a week","value":10080}],
                  "why":"So nothing slips past thirty days."}]},
        {"key":"payments","title":"Card payments","helpsWith":{"goalIds":["g2"],"line":"Daily takings in your briefing."},
         "connect":{"mode":"single","providers":[{"provider":"razorpay","displayName":"Razorpay"}]},
         "rows":[{"rowId":"pay-daily","source":"Yesterday's card takings","cadenceMinutes":1440,"why":"Your morning number."}]},
        {"key":"dates","title":"Your important dates","helpsWith":{"goalIds":["g1"],"line":"I plan posts and stock around them."},
         "rows":[{"rowId":"date-anniversary","title":"Shop anniversary","date":"2026-03-05","recurrence":"one-time",
                  "why":"Ten years in business: worth a post."},
                 {"rowId":"date-market","title":"Farmers' market","date":"2026-01-10","recurrence":"monthly",
                  "why":"The second Saturday of each month."}]}],
      "catalog":[
        {"key":"google_calendar","title":"Your calendar","line":"Catering orders and tastings you book.","mode":"connect"},
        {"key":"review_sites","title":"Review sites","line":"Zomato and Google reviews, read and summed up for you.","mode":"fde"}]})");
    // Goes by position: the news section must stay first in the text above, or its rows would
    // replace those of another section.
    plan["sections"][0]["rows"] = trackingNewsRows();
    return plan;
}

// One per backend, seeded when the record is made. A commit replaces the plan, and the next read
// starts from the committed one.
struct TrackingPlanState {
    explicit TrackingPlanState(LocalBackend&) {}
    TrackingJson plan = seededTrackingPlan();
    // Counts added rows over the backend's life and not per commit, so that their ids do not
    // repeat.
    int added = 0;
};

// The plan as the client reads it: a provider connected through the local sign-in reads as
// connected wherever it is listed.
TrackingJson trackingPlanNow(const TrackingPlanState& state)
{
    // Works on a copy, so the connected marks are worked out anew at each read and do not enter
    // the stored plan. A provider seeded as connected, as X is, stays so, because the loop sets
    // the mark and does not clear it.
    TrackingJson plan = state.plan;
    const QStringList connected = local_onboarding::connectedProviders();
    for (TrackingJson& section : plan["sections"]) {
        // The news and dates sections have no connection. Without this check, operator[] would add
        // an empty "connect" to them in the reply.
        if (!section.contains("connect")) continue;
        for (TrackingJson& provider : section["connect"]["providers"])
            if (connected.contains(QString::fromStdString(provider.value("provider", "")))) provider["connected"] = true;
    }
    return plan;
}

// The pointer leads into the given plan, so it holds only while that plan lives and its list of
// sections does not grow. An unknown key gives null.
TrackingJson* trackingSection(TrackingJson& plan, const std::string& key)
{
    for (TrackingJson& section : plan["sections"])
        if (section.value("key", "") == key) return &section;
    return nullptr;
}

// Applies the sections to a copy and stores it at the end, so a refused commit leaves the plan as
// it was. Values of the wrong kind raise a JSON exception, which the route turns into a 400.
loopback::Reply commitTrackingPlan(const BackendArea::Call& call)
{
    const loopback::Request& request = call.request;
    const TrackingJson body = call.body();
    if (!body.is_object() || !body.contains("sections") || !body["sections"].is_array())
        return trackingReply(400, TrackingJson{{"message", "The commit needs its sections."}});
    TrackingPlanState& state = call.backend.store<TrackingPlanState>();
    // This copy is what makes the commit whole or nothing: if the first section is good and the
    // second has an unknown key, the changes to the first are dropped with it.
    TrackingJson plan = state.plan;
    int watchRows = 0, datesConfirmed = 0, datesAdded = 0, custom = 0;
    TrackingJson skipped = TrackingJson::array();
    for (const TrackingJson& entry : body["sections"]) {
        // An entry that is no object gets an empty key, which matches no section and is refused
        // below.
        const std::string key = entry.is_object() ? entry.value("key", "") : "";
        TrackingJson* section = trackingSection(plan, key);
        if (!section) return trackingReply(400, TrackingJson{{"message", "I don't know the section \"" + key + "\"."}});
        const bool dates = key == "dates";
        for (const TrackingJson& sent : entry.value("rows", TrackingJson::array())) {
            if (!sent.is_object()) continue;
            // A sent row whose id is not in the section is passed over without an error. Plan rows
            // that were not sent keep their tick and cadence and are not counted.
            for (TrackingJson& row : (*section)["rows"]) {
                if (row.value("rowId", "") != sent.value("rowId", "")) continue;
                // A row sent without "ticked" counts as ticked.
                row["ticked"] = sent.value("ticked", true);
                // Dates recur instead of having a cadence, so one sent for them is ignored.
                if (!dates && sent.contains("cadenceMinutes")) row["cadenceMinutes"] = sent["cadenceMinutes"];
                if (row["ticked"].get<bool>()) ++(dates ? datesConfirmed : watchRows);
            }
        }
        for (const TrackingJson& added : entry.value("added", TrackingJson::array())) {
            if (!added.is_object()) continue;
            // The client's fields are copied first and the next three set afterwards, so an id,
            // reason or tick sent with the row is overwritten.
            TrackingJson row = added;
            // The number is taken from the stored state and not from the copy. Two rows in one
            // commit become local-added-1 and local-added-2, and the next commit goes on with 3. A
            // refused commit may leave a gap in the numbers, but no repeats.
            row["rowId"] = "local-added-" + std::to_string(++state.added);
            row["why"] = "You added this yourself.";
            row["ticked"] = true;
            if (dates) ++datesAdded;
            else ++custom;
            (*section)["rows"].push_back(row);
        }
        // Reported back in the reply; the plan's rows and providers stay as they are.
        if (entry.value("connectSkipped", false)) skipped.push_back(key);
    }
    // Stored only after the last section went through, and before the walk moves on, so a refused
    // commit leaves the walk at this substep.
    state.plan = plan;
    qInfo().noquote() << "[local_backend] tracking plan committed" << QString::fromUtf8(request.body);
    local_onboarding::advancePast(QStringLiteral("tracking-plan"));
    // Added watch rows count twice, in watchRowsCommitted and in subjectsCustom, while added dates
    // stay apart from confirmed ones. With twelve news rows sent, ten of them ticked, one feed
    // added, two dates confirmed and one date added, the reply says 11, 1, 2 and 1 for watch rows,
    // custom subjects, confirmed and added dates.
    return trackingReply(200, TrackingJson{{"data", TrackingJson{{"watchRowsCommitted", watchRows + custom},
                                                                  {"datesConfirmed", datesConfirmed},
                                                                  {"datesAdded", datesAdded},
                                                                  {"subjectsPicked", 0},
                                                                  {"subjectsCustom", custom},
                                                                  {"connectSkipped", skipped},
                                                                  {"committedAt", call.backend.now().toString(Qt::ISODate).toStdString()}}}});
}

void buildTrackingPlanArea(BackendArea& area)
{
    area.get(QStringLiteral("/onboarding/tracking-plan"), [](const BackendArea::Call& call) {
        return trackingReply(200, TrackingJson{{"status", "success"}, {"data", trackingPlanNow(call.backend.store<TrackingPlanState>())}});
    });
    area.post(QStringLiteral("/onboarding/tracking-plan/commit"), [](const BackendArea::Call& call) {
        // A value such as "ticked":"yes" makes the JSON library throw in the middle of the commit.
        // Caught here, it becomes a 400, and the stored plan is still the old one.
        try {
            return commitTrackingPlan(call);
        } catch (const nlohmann::json::exception&) {
            return trackingReply(400, TrackingJson{{"message", "The commit has a value of the wrong kind."}});
        }
    });
}

} // namespace

LOCAL_BACKEND_AREA(tracking_plan, 154, buildTrackingPlanArea)
