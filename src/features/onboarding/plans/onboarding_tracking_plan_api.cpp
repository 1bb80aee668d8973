/*
 * Reads the tracking plan from the service, converts it into drafts the page can edit, and builds
 * and sends the commit. A reply becomes a TrackingPlanResponse of sections, rows and catalog
 * entries, and the fromApi functions copy these into drafts, to which the user's own rows are
 * added through customRow and customDate. commitSections turns the drafts into the JSON that
 * commitTrackingPlan posts. Date sections and watch sections share the same row type but are read
 * and written with different keys, chosen by the section. A reply that is no map gives an empty
 * result instead of an error.
 */
#include "features/onboarding/plans/onboarding_tracking_plan_api.h"

#include "net/http_engine.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/plans/plan_reply_shape.h"
#include "utils/json.h"
#include "utils/json_read.h"

namespace {

namespace tpx = json::exact;

// Both makers of custom rows use this text where a server row carries the server's reason.
constexpr const char* kTrackingAddedWhy = "You added this yourself.";
constexpr const char* kTrackingOneTime = "one-time";

bool trackingFlag(const Json& obj, std::string_view key, bool fallback) { return tpx::optBool(obj, key).value_or(fallback); }

// A missing count reads as 0, so callers cannot tell it from a count the server sent as 0.
int trackingCount(const Json& obj, std::string_view key) { return tpx::optTruncatedInt(obj, key).value_or(0); }

// "data" when it is a map, else the body itself.
const Json& trackingPayload(const Json& body)
{
    // Accepts a wrapped reply and a bare one alike. The result refers into body, which has to stay
    // alive while it is read.
    const Json* data = tpx::objectIf(body, "data");
    return data ? *data : body;
}

// The map under key, or an empty one when it is missing (another kind fails).
const Json& trackingMapOrEmpty(const Json& obj, std::string_view key)
{
    // Static, so that the returned reference stays valid after the function ends.
    static const Json empty = Json::object();
    const Json* map = tpx::optObject(obj, key);
    return map ? *map : empty;
}

// The server knows the row by its id, so only what the user can change goes along. A watch row
// without a cadence sends an explicit null, while a date row leaves the key out altogether.
Json trackingServerRow(const TrackingRowDraft& row, bool dates)
{
    Json out = Json::object();
    out["rowId"] = json::toStd(row.rowId);
    out["ticked"] = row.ticked;
    if (!dates) out["cadenceMinutes"] = row.cadenceMinutes ? Json(*row.cadenceMinutes) : Json(nullptr);
    return out;
}

// An added row has no id yet, so it is described in full. For dates, the title falls back to
// source, a missing date goes out as null and a missing recurrence as "one-time". For watch rows a
// missing identifier or cadence is left out, unlike the null that trackingServerRow sends.
Json trackingAddedRow(const TrackingRowDraft& row, bool dates)
{
    Json out = Json::object();
    if (dates) {
        out["title"] = json::toStd(row.title.value_or(row.source));
        out["date"] = json::textOrNull(row.date);
        out["recurrence"] = json::toStd(row.recurrence.value_or(QString::fromLatin1(kTrackingOneTime)));
        return out;
    }
    out["source"] = json::toStd(row.source);
    if (row.identifier) out["identifier"] = json::toStd(*row.identifier);
    if (row.cadenceMinutes) out["cadenceMinutes"] = *row.cadenceMinutes;
    return out;
}

// Only the shape of the reply matters for the fallback: a list or a plain text is logged and gives
// a plan without sections, while a failed request still throws.
QCoro::Task<TrackingPlanResponse> readTrackingPlan(std::shared_ptr<HttpEngine> engine)
{
    const HttpResponse response = co_await engine->get(QStringLiteral("/onboarding/tracking-plan"));
    if (!response.data.is_object()) {
        qCDebug(lcOnboarding).noquote() << QStringLiteral("[TrackingPlanApi] unexpected GET shape: ")
                                               + plan_reply::describeShape(response);
        co_return TrackingPlanResponse{};
    }
    co_return TrackingPlanResponse::fromJson(trackingPayload(response.data));
}

QCoro::Task<TrackingPlanCommitResult> sendTrackingCommit(std::shared_ptr<HttpEngine> engine, Json sections)
{
    Json body = Json::object();
    body["sections"] = std::move(sections);
    const HttpResponse response = co_await engine->post(QStringLiteral("/onboarding/tracking-plan/commit"), std::move(body));
    // The request itself has succeeded at this point, so an odd body costs only the counts and the
    // time, and the commit does not count as failed.
    if (!response.data.is_object()) co_return TrackingPlanCommitResult{};
    co_return TrackingPlanCommitResult::fromJson(trackingPayload(response.data));
}

} // namespace

CadenceChoice CadenceChoice::fromJson(const Json& json)
{
    return CadenceChoice{tpx::text(json, "label"), trackingCount(json, "value")};
}

TrackingConnectProvider TrackingConnectProvider::fromJson(const Json& json)
{
    return TrackingConnectProvider{tpx::text(json, "provider"), tpx::text(json, "displayName"), trackingFlag(json, "connected", false)};
}

// identifier and cadenceMinutes stay unset when missing, which later decides whether a key is sent
// and how. A row is ticked unless the server says otherwise, and automatic only when it says so.
TrackingRow TrackingRow::fromWatchJson(const Json& json)
{
    TrackingRow row;
    row.rowId = tpx::text(json, "rowId");
    row.source = tpx::text(json, "source");
    row.identifier = tpx::optText(json, "identifier");
    row.cadenceMinutes = tpx::optTruncatedInt(json, "cadenceMinutes");
    row.cadenceOptions = tpx::recordList<CadenceChoice>(json, "cadenceOptions", &CadenceChoice::fromJson);
    row.why = tpx::text(json, "why");
    row.ticked = trackingFlag(json, "ticked", true);
    row.automatic = trackingFlag(json, "automatic", false);
    return row;
}

// The title is also copied into source, so code that labels a row by its source works for dates
// too. isDateRow marks the row as one without a cadence.
TrackingRow TrackingRow::fromDateJson(const Json& json)
{
    TrackingRow row;
    row.rowId = tpx::text(json, "rowId");
    row.title = tpx::optText(json, "title");
    row.source = row.title.value_or(QString());
    row.date = tpx::optText(json, "date");
    row.recurrence = tpx::optText(json, "recurrence");
    row.why = tpx::text(json, "why");
    row.ticked = trackingFlag(json, "ticked", true);
    row.isDateRow = true;
    return row;
}

TrackingSectionDto TrackingSectionDto::fromJson(const Json& json)
{
    TrackingSectionDto section;
    section.key = tpx::text(json, "key");
    section.title = tpx::text(json, "title");
    // Without "helpsWith" the line is read from an empty map and comes out empty; a "helpsWith" of
    // another kind fails the read.
    const Json& helps = trackingMapOrEmpty(json, "helpsWith");
    section.line = tpx::text(helps, "line");
    // The goals a section serves are checked for their kind and not kept.
    (void)tpx::strictTextList(helps, "goalIds");
    // A section without "connect" keeps no mode and no providers, which isConnectSatisfied takes
    // as nothing left to connect.
    if (const Json* connect = tpx::optObject(json, "connect")) {
        section.connectMode = tpx::optText(*connect, "mode");
        section.providers = tpx::recordList<TrackingConnectProvider>(*connect, "providers", &TrackingConnectProvider::fromJson);
    }
    // The key decides which reader the rows get, so it has to be read before them.
    const bool dates = section.key == QLatin1String(kDatesKey);
    section.rows = tpx::recordList<TrackingRow>(json, "rows", dates ? &TrackingRow::fromDateJson : &TrackingRow::fromWatchJson);
    return section;
}

TrackingCatalogEntry TrackingCatalogEntry::fromJson(const Json& json)
{
    TrackingCatalogEntry entry;
    entry.key = tpx::text(json, "key");
    entry.title = tpx::text(json, "title");
    entry.line = tpx::text(json, "line");
    // A missing mode keeps the value the entry was created with.
    entry.mode = tpx::text(json, "mode", entry.mode);
    return entry;
}

TrackingPlanResponse TrackingPlanResponse::fromJson(const Json& json)
{
    TrackingPlanResponse plan;
    const Json& timezone = trackingMapOrEmpty(json, "timezone");
    plan.timezoneLabel = tpx::text(timezone, "label");
    // The zone name keeps its initial value when the reply has none, whereas the label just
    // becomes empty.
    plan.timezoneIana = tpx::text(timezone, "iana", plan.timezoneIana);
    plan.sections = tpx::recordList<TrackingSectionDto>(json, "sections", &TrackingSectionDto::fromJson);
    plan.catalog = tpx::recordList<TrackingCatalogEntry>(json, "catalog", &TrackingCatalogEntry::fromJson);
    return plan;
}

// Missing counts read as 0. The skipped list is read strictly, so a wrong kind there fails the
// whole result.
TrackingPlanCommitResult TrackingPlanCommitResult::fromJson(const Json& json)
{
    TrackingPlanCommitResult result;
    result.watchRowsCommitted = trackingCount(json, "watchRowsCommitted");
    result.datesConfirmed = trackingCount(json, "datesConfirmed");
    result.datesAdded = trackingCount(json, "datesAdded");
    result.subjectsPicked = trackingCount(json, "subjectsPicked");
    result.subjectsCustom = trackingCount(json, "subjectsCustom");
    result.connectSkipped = tpx::strictTextList(json, "connectSkipped");
    result.committedAt = tpx::text(json, "committedAt");
    return result;
}

TrackingConnectProviderDraft TrackingConnectProviderDraft::fromApi(const TrackingConnectProvider& provider)
{
    return TrackingConnectProviderDraft{provider.provider, provider.displayName, provider.connected};
}

TrackingRowDraft TrackingRowDraft::fromApi(const TrackingRow& row)
{
    TrackingRowDraft draft;
    // Assigning through the base reference copies every field the server row has and leaves the
    // draft's own members at their defaults.
    static_cast<TrackingRow&>(draft) = row;
    return draft;
}

// The typed text serves as both the shown source and the identifier that is sent. rowId stays
// empty, which is fine because isCustom sends the row down the path that does not write an id.
TrackingRowDraft TrackingRowDraft::customRow(std::optional<int> cadence, QList<CadenceChoice> choices, const QString& text)
{
    TrackingRowDraft row;
    row.source = text;
    row.identifier = text;
    row.cadenceMinutes = cadence;
    row.cadenceOptions = std::move(choices);
    row.why = QString::fromLatin1(kTrackingAddedWhy);
    row.isCustom = true;
    return row;
}

// Title and source get the same text, as in fromDateJson. isDateRow and isCustom are both set: it
// is a date, and one the server has not seen.
TrackingRowDraft TrackingRowDraft::customDate(const QString& date, const QString& title)
{
    TrackingRowDraft row;
    row.source = title;
    row.title = title;
    row.date = date;
    row.recurrence = QString::fromLatin1(kTrackingOneTime);
    row.why = QString::fromLatin1(kTrackingAddedWhy);
    row.isDateRow = true;
    row.isCustom = true;
    return row;
}

// Counts the user's own rows along with the server's.
int TrackingSectionDraft::tickedCount() const
{
    int count = 0;
    for (const TrackingRowDraft& row : rows)
        if (row.ticked) ++count;
    return count;
}

// No mode or no providers means there is nothing to wait for. With two providers of which one is
// connected, the mode "choice" is satisfied, while any other mode needs both.
bool TrackingSectionDraft::isConnectSatisfied() const
{
    if (!connectMode || providers.isEmpty()) return true;
    int connected = 0;
    for (const TrackingConnectProviderDraft& provider : providers)
        if (provider.connected) ++connected;
    if (*connectMode == QLatin1String("choice")) return connected > 0;
    return connected == providers.size();
}

// Sections, providers and rows keep the server's order, and later edits to the draft do not reach
// the section it came from.
TrackingSectionDraft TrackingSectionDraft::fromApi(const TrackingSectionDto& section)
{
    TrackingSectionDraft draft;
    draft.key = section.key;
    draft.title = section.title;
    draft.line = section.line;
    draft.connectMode = section.connectMode;
    for (const TrackingConnectProvider& provider : section.providers) draft.providers.append(TrackingConnectProviderDraft::fromApi(provider));
    for (const TrackingRow& row : section.rows) draft.rows.append(TrackingRowDraft::fromApi(row));
    return draft;
}

namespace tracking_plan {

// Splits each section into rows the server already knows and rows the user added. With server rows
// A (ticked) and B (unticked) and custom rows C (ticked) and D (unticked), "rows" holds A and B
// and "added" holds only C.
Json commitSections(const QList<TrackingSectionDraft>& sections)
{
    Json out = Json::array();
    for (const TrackingSectionDraft& section : sections) {
        const bool dates = section.isDates();
        Json rows = Json::array();
        Json added = Json::array();
        for (const TrackingRowDraft& row : section.rows) {
            // A server row goes out even when unticked, since its false is how the server learns
            // of the choice. An unticked custom row is unknown to the server, so dropping it is
            // enough.
            if (!row.isCustom) rows.push_back(trackingServerRow(row, dates));
            else if (row.ticked) added.push_back(trackingAddedRow(row, dates));
        }
        Json entry = Json::object();
        entry["key"] = json::toStd(section.key);
        entry["rows"] = std::move(rows);
        entry["added"] = std::move(added);
        // The key is written only when it is true; its absence means the section was not skipped.
        if (section.isConnectSkipped()) entry["connectSkipped"] = true;
        out.push_back(std::move(entry));
    }
    return out;
}

} // namespace tracking_plan

OnboardingTrackingPlanApi::OnboardingTrackingPlanApi(std::shared_ptr<HttpEngine> engine)
    : m_engine(std::move(engine))
{
    // A null engine is a mistake of the caller, caught here in debug builds before the first
    // request would use it.
    Q_ASSERT(m_engine);
}

QCoro::Task<TrackingPlanResponse> OnboardingTrackingPlanApi::getTrackingPlan() const { return readTrackingPlan(m_engine); }

// Expects the array that commitSections builds and moves it into the request, where it becomes the
// value of "sections".
QCoro::Task<TrackingPlanCommitResult> OnboardingTrackingPlanApi::commitTrackingPlan(Json sections) const
{
    return sendTrackingCommit(m_engine, std::move(sections));
}
