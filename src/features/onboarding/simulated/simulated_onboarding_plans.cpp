// The plan endpoints of the simulated onboarding server (see simulated_onboarding_session.h).

#include "features/onboarding/simulated/simulated_onboarding_session.h"

#include "state/state_error.h"
#include "utils/json_read.h"

#include <QSet>

#include <algorithm>

using namespace json::exact;
using namespace simulated_onboarding;

namespace {

// The map entries of a list, copied; nullptr gives none.
Json simulatedPlanMaps(const Json* list) { return mapItems(list); }

// A key's value as the failure messages print it: text as it is, anything else (absent: null)
// in its JSON form.
QString simulatedPlanKeyText(const Json& entry, const char* key)
{
    const Json* value = at(entry, key);
    return value ? json::toText(*value) : QStringLiteral("null");
}

// The "provider" texts of one bucket of the connection plan's rows, which must be a list of maps.
QStringList simulatedBucketProviders(const Json& rows, const char* bucket)
{
    const Json* list = optList(rows, bucket);
    // The loop below dereferences list, so this relies on fail() not returning.
    if (!list) fail(bucket, "a list", Json());
    QStringList out;
    for (const Json& row : *list) {
        if (!row.is_object()) fail(bucket, "a list of maps", row);
        out << requiredText(row, "provider");
    }
    return out;
}

} // namespace

// The answer has all three buckets at every call: one that the stored rows lack is sent as null,
// not left out. derivedAt is the time of the read, so it moves from one call to the next.
Json SimulatedOnboardingSession::connectionPlanJson() const
{
    Json buckets = Json::object();
    for (const char* bucket : {"connected", "needed", "optional"}) {
        const auto found = m_connectionPlanRows.find(bucket);
        buckets[bucket] = found == m_connectionPlanRows.end() ? Json(nullptr) : *found;
    }
    Json out = Json::object();
    out["buckets"] = std::move(buckets);
    out["noConnectionNeeded"] = Json::array();
    json::put(out, "derivedAt", isoNow());
    out["degraded"] = false;
    return out;
}

// Sets the stamp, calls advance() and then answers with the stamp. The watch, tracking, decisions
// and rules commits keep the same order, with their changes stored before the stamp.
Json SimulatedOnboardingSession::ackConnectionPlan()
{
    m_connectionAckedAt = isoNow();
    advance();
    Json out = Json::object();
    json::put(out, "ackedAt", *m_connectionAckedAt);
    return out;
}

// Answers from m_watchSections alone; the rows that commitWatchPlan stores are not merged in.
Json SimulatedOnboardingSession::watchPlanJson() const
{
    Json out = Json::object();
    out["status"] = "ready";
    out["sections"] = m_watchSections;
    out["automatic"] = Json::array();
    out["failures"] = Json::array();
    out["timezone"] = "Asia/Kolkata";
    out["timezoneRegionLabel"] = "India";
    return out;
}

// Replaces the rows of an earlier commit as a whole, and drops entries that are not maps.
// activatedAt is null as long as m_watchActivatedAt is unset; activateJson() sets it.
Json SimulatedOnboardingSession::commitWatchPlan(const Json& rows)
{
    m_watchCommittedRows = simulatedPlanMaps(&rows);
    m_watchCommittedAt = isoNow();
    advance();
    Json out = Json::object();
    json::put(out, "committedAt", *m_watchCommittedAt);
    out["activatedAt"] = json::textOrNull(m_watchActivatedAt);
    return out;
}

Json SimulatedOnboardingSession::trackingPlanJson() const
{
    Json timezone = Json::object();
    json::put(timezone, "label", m_trackingTimezoneLabel);
    json::put(timezone, "iana", m_trackingTimezoneIana);
    Json sections = Json::array();
    for (const SeededTrackingSection& section : m_trackingSections) sections.push_back(section.toJson());
    Json out = Json::object();
    out["timezone"] = std::move(timezone);
    out["sections"] = std::move(sections);
    out["catalog"] = m_trackingCatalog;
    return out;
}

// Edits the seeded sections in place, so trackingPlanJson() shows the result afterwards. The
// counts cover only rows that the body names or adds: a ticked row the body leaves out is not
// counted. An unknown section key throws before the stamp and advance() are reached.
Json SimulatedOnboardingSession::commitTrackingPlan(const Json& body)
{
    int watchRows = 0, datesConfirmed = 0, datesAdded = 0;
    QStringList connectSkipped;
    for (const Json& entry : simulatedPlanMaps(optList(body, "sections"))) {
        const QString key = simulatedPlanKeyText(entry, "key");
        const Json* keyValue = at(entry, "key");
        auto section = std::find_if(m_trackingSections.begin(), m_trackingSections.end(), [&](const SeededTrackingSection& s) {
            // The key must really be text. The number 7 is printed as 7 in the failure message,
            // but it must not select a section whose key is "7".
            return keyValue && keyValue->is_string() && s.key == key;
        });
        if (section == m_trackingSections.end())
            throw StateError(("[SimulatedOnboardingSession] commitTrackingPlan: unknown section key \"" + key + "\"").toStdString());
        const Json* skipped = at(entry, "connectSkipped");
        // Only a JSON true counts here; a text or a number in this place is ignored.
        if (skipped && skipped->is_boolean() && skipped->get<bool>()) connectSkipped << section->key;
        for (const Json& change : simulatedPlanMaps(optList(entry, "rows"))) {
            const std::optional<QString> rowId = textIf(change, "rowId");
            for (SeededTrackingRow& row : section->rows) {
                // A rowId that matches no row changes nothing and raises no error, unlike an
                // unknown section key. The loop does not stop at the first match, so rows sharing
                // an id would all be changed.
                if (!rowId || row.rowId != *rowId) continue;
                // Taken before the change, because dates are counted only when they go from
                // unticked to ticked. A date row that was ticked already and is sent ticked again
                // adds 0 to datesConfirmed; a watch row in the same position adds 1 to watchRows.
                const bool wasTicked = row.ticked;
                if (const std::optional<bool> ticked = optBool(change, "ticked")) row.ticked = *ticked;
                // contains() separates a key that is absent, which keeps the cadence, from one
                // that is present, whose value replaces it.
                if (change.contains("cadenceMinutes")) row.cadenceMinutes = optTruncatedInt(change, "cadenceMinutes");
                // An unticked row leaves here uncounted, but its changes stay.
                if (!row.ticked) continue;
                if (section->isDates()) {
                    if (!wasTicked) ++datesConfirmed;
                } else {
                    ++watchRows;
                }
            }
        }
        // Numbering starts at the current row count. A section "dates" with three rows gets
        // added-dates-3 and added-dates-4; the next commit finds five rows and goes on from 5.
        // Removing rows from a section would break this and let ids repeat.
        int next = int(section->rows.size());
        for (const Json& added : simulatedPlanMaps(optList(entry, "added"))) {
            SeededTrackingRow row;
            row.rowId = QStringLiteral("added-%1-%2").arg(section->key).arg(next++);
            // The title stands in for a missing source, and an empty text for both.
            row.source = optText(added, "source").value_or(optText(added, "title").value_or(QString()));
            row.identifier = optText(added, "identifier");
            row.title = optText(added, "title");
            row.date = optText(added, "date");
            row.recurrence = optText(added, "recurrence");
            row.cadenceMinutes = optTruncatedInt(added, "cadenceMinutes");
            row.why = QStringLiteral("You added this yourself.");
            section->rows.append(row);
            // Added rows are counted as they come, without a look at their ticked state.
            if (section->isDates()) {
                ++datesAdded;
            } else {
                ++watchRows;
            }
        }
    }
    m_trackingCommittedAt = isoNow();
    advance();
    Json out = Json::object();
    out["watchRowsCommitted"] = watchRows;
    out["datesConfirmed"] = datesConfirmed;
    out["datesAdded"] = datesAdded;
    out["subjectsPicked"] = 0;
    out["subjectsCustom"] = 0;
    out["connectSkipped"] = json::fromStringList(connectSkipped);
    json::put(out, "committedAt", *m_trackingCommittedAt);
    return out;
}

Json SimulatedOnboardingSession::decisionsPlanJson() const
{
    Json floor = Json::object();
    json::put(floor, "label", m_decisionsFloorLabel);
    floor["items"] = json::fromStringList(m_decisionsFloorItems);
    Json groups = Json::array();
    for (const DecisionGroupDto& group : m_decisionGroups) groups.push_back(group.toJson());
    Json out = Json::object();
    out["floor"] = std::move(floor);
    out["groups"] = std::move(groups);
    json::put(out, "judgeText", m_decisionsJudgeText);
    return out;
}

// Walks the groups as commitTrackingPlan walks the sections, but puts each matched row on one of
// two sides: ticked rows go into decisionIds, the others raise skipped. If a group has five rows
// and the body names three, two of them ticked, the answer has minted 2 and skipped 1; the two
// unnamed rows appear in neither.
Json SimulatedOnboardingSession::commitDecisionsPlan(const Json& body)
{
    QStringList decisionIds;
    int skipped = 0;
    for (const Json& entry : simulatedPlanMaps(optList(body, "groups"))) {
        const QString key = simulatedPlanKeyText(entry, "key");
        const Json* keyValue = at(entry, "key");
        auto group = std::find_if(m_decisionGroups.begin(), m_decisionGroups.end(), [&](const DecisionGroupDto& g) {
            return keyValue && keyValue->is_string() && g.key == key;
        });
        if (group == m_decisionGroups.end())
            throw StateError(("[SimulatedOnboardingSession] commitDecisionsPlan: unknown group key \"" + key + "\"").toStdString());
        for (const Json& change : simulatedPlanMaps(optList(entry, "rows"))) {
            const std::optional<QString> rowKey = textIf(change, "rowKey");
            for (DecisionRowDto& row : group->rows) {
                if (!rowKey || row.rowKey != *rowKey) continue;
                // A change without ticked keeps the row's state, and the row is then counted by
                // that state.
                if (const std::optional<bool> ticked = optBool(change, "ticked")) row.ticked = *ticked;
                if (const std::optional<QString> condition = textIf(change, "condition")) row.condition = *condition;
                if (listIf(change, "actions")) row.actions = strictTextList(change, "actions");
                if (row.ticked) {
                    decisionIds << row.rowKey;
                } else {
                    ++skipped;
                }
            }
        }
    }
    // Comes after the groups, so an unknown group key throws with the judgement text still
    // unchanged.
    if (const std::optional<QString> judge = textIf(body, "judgeText")) m_decisionsJudgeText = *judge;
    m_decisionsCommittedAt = isoNow();
    advance();
    Json out = Json::object();
    json::put(out, "committedAt", *m_decisionsCommittedAt);
    out["decisionIds"] = json::fromStringList(decisionIds);
    out["minted"] = decisionIds.size();
    out["skipped"] = skipped;
    return out;
}

Json SimulatedOnboardingSession::rulesPlanJson() const
{
    Json flag = Json::array();
    for (const RulesPlanFlagRow& row : m_rulesFlag) flag.push_back(row.toJson());
    Json skip = Json::array();
    for (const RulesPlanSkipRow& row : m_rulesSkip) skip.push_back(row.toJson());
    Json judge = Json::object();
    json::put(judge, "text", m_rulesJudgeText);
    Json out = Json::object();
    out["floorLabels"] = json::fromStringList(m_rulesFloorLabels);
    out["flag"] = std::move(flag);
    out["skip"] = std::move(skip);
    out["judge"] = std::move(judge);
    out["committedAt"] = json::textOrNull(m_rulesCommittedAt);
    out["degraded"] = false;
    out["generating"] = false;
    return out;
}

// A null list or an absent text means "keep what is stored", while an empty list clears that side
// and an empty text clears the judgement.
Json SimulatedOnboardingSession::commitRulesPlan(const Json* flag, const std::optional<QString>& judgeText, const Json* skip)
{
    if (flag) {
        // Filled apart and assigned at the end, so a row that throws while it is read leaves the
        // earlier list whole.
        QList<RulesPlanFlagRow> rows;
        for (const Json& row : simulatedPlanMaps(flag)) rows.append(seededRulesFlagRow(row));
        m_rulesFlag = rows;
    }
    if (skip) {
        QList<RulesPlanSkipRow> rows;
        for (const Json& row : simulatedPlanMaps(skip)) rows.append(seededRulesSkipRow(row));
        m_rulesSkip = rows;
    }
    if (judgeText) m_rulesJudgeText = *judgeText;
    m_rulesCommittedAt = isoNow();
    advance();
    QStringList ids;
    // The ids and counts describe everything stored, not just what this call sent. With three flag
    // rows kept from before and two skip rows sent now, five ids come back, flag rows first.
    // judgeMinted likewise looks at the stored text.
    for (const RulesPlanFlagRow& row : m_rulesFlag) ids << QStringLiteral("decision-") + row.key;
    for (const RulesPlanSkipRow& row : m_rulesSkip) ids << QStringLiteral("decision-") + row.key;
    Json out = Json::object();
    json::put(out, "committedAt", *m_rulesCommittedAt);
    out["decisionIds"] = json::fromStringList(ids);
    out["flagMinted"] = m_rulesFlag.size();
    out["skipMinted"] = m_rulesSkip.size();
    out["judgeMinted"] = !m_rulesJudgeText.isEmpty();
    return out;
}

Json SimulatedOnboardingSession::planSheetsJson() const
{
    Json sheets = Json::array();
    for (const SeededPlanSheet& sheet : m_planSheets) sheets.push_back(sheet.toJson());
    Json out = Json::object();
    out["status"] = "ready";
    out["sheets"] = std::move(sheets);
    json::put(out, "generatedAt", isoNow());
    out["degraded"] = false;
    return out;
}

// Replaces the sheet's rows and questions with the approved ones. advance() is held back until the
// last open sheet is approved: with three sheets, the first two approvals only mark their sheet.
Json SimulatedOnboardingSession::approvePlanSheet(const QString& sheetId, const Json& rows, const Json& questions)
{
    auto sheet = std::find_if(m_planSheets.begin(), m_planSheets.end(),
                              [&](const SeededPlanSheet& s) { return s.sheetId == sheetId; });
    if (sheet == m_planSheets.end())
        throw StateError(("[SimulatedOnboardingSession] unknown plan sheet: " + sheetId).toStdString());
    sheet->rows = simulatedPlanMaps(&rows);
    sheet->questions = simulatedPlanMaps(&questions);
    // Must be set before the all_of check below, which counts this sheet too.
    sheet->approved = true;
    sheet->approvedAt = isoNow();
    // Copied now, so that the answer does not depend on the sheet after advance() has run.
    const QString approvedAt = *sheet->approvedAt;
    if (std::all_of(m_planSheets.cbegin(), m_planSheets.cend(), [](const SeededPlanSheet& s) { return s.approved; })) advance();
    Json out = Json::object();
    json::put(out, "sheetId", sheetId);
    out["approved"] = true;
    json::put(out, "approvedAt", approvedAt);
    return out;
}

// Lists the picked goals in their stored order. A goal outside the WATCH lane gets the weekly
// wording and schedule, but only the MACHINERY lane gets a strategyId.
Json SimulatedOnboardingSession::reviewPlanJson() const
{
    Json rows = Json::array();
    int watchGoals = 0;
    for (const SeededGoal& goal : m_goals) {
        if (!goal.picked) continue;
        const bool watch = goal.lane == QLatin1String("WATCH");
        if (watch) ++watchGoals;
        Json row = Json::object();
        json::put(row, "goalId", goal.goalId);
        json::put(row, "goalName", goal.title);
        json::put(row, "lane", goal.lane);
        row["line"] = watch ? "I check this every morning and flag anything that needs you."
                            : "I run this weekly and bring you the results to approve.";
        // A schedule stored by updateReviewLine() wins over the default of the lane. The defaults
        // fit the sentences above: "0 8 * * *" is every day at 08:00, "0 9 * * 1" is Mondays at
        // 09:00.
        const auto cron = m_reviewCrons.find(json::toStd(goal.goalId));
        row["cron"] = cron != m_reviewCrons.end() ? *cron : Json(watch ? "0 8 * * *" : "0 9 * * 1");
        if (goal.lane == QLatin1String("MACHINERY")) json::put(row, "strategyId", QStringLiteral("strategy-") + goal.goalId);
        rows.push_back(std::move(row));
    }
    Json moments = Json::object();
    moments["morningNote"] = true;
    // Only WATCH goals count for the weekly review: two of them and one MACHINERY goal give
    // enabled true and goalCount 2, and none gives false and 0.
    moments["weeklyReview"] = Json{{"enabled", watchGoals > 0}, {"goalCount", watchGoals}, {"day", "Monday"}};
    moments["monthly"] = Json{{"enabled", false}, {"goalCount", 0}};
    moments["contentDrafts"] = Json{{"days", Json::array({"Monday", "Thursday"})}};
    moments["instantAlerts"] = true;
    Json out = Json::object();
    out["rows"] = std::move(rows);
    out["moments"] = std::move(moments);
    out["blockers"] = Json::array();
    out["activated"] = m_activated;
    out["activatedAt"] = json::textOrNull(m_activatedAt);
    return out;
}

// Stores the schedule without checking that the goal exists; an id that matches no picked goal has
// no effect on reviewPlanJson(). Unlike the commits, this does not call advance().
void SimulatedOnboardingSession::updateReviewLine(const QString& goalId, const QString& cron)
{
    m_reviewCrons[json::toStd(goalId)] = json::toStd(cron);
}

Json SimulatedOnboardingSession::activateJson()
{
    m_activated = true;
    m_activatedAt = isoNow();
    // Keeps the time of the first activation for the watch plan, while m_activatedAt above is
    // renewed at each call. The order matters, as the value is copied from there.
    if (!m_watchActivatedAt) m_watchActivatedAt = m_activatedAt;
    advance();
    Json out = Json::object();
    out["activated"] = true;
    json::put(out, "activatedAt", *m_activatedAt);
    out["results"] = Json{{"failed", Json::array()}};
    return out;
}

// A missing skipped counts as false. The kit id is stored as given, even when the step is skipped.
Json SimulatedOnboardingSession::brandKitAckJson(const std::optional<QString>& brandKitId, const std::optional<bool>& skipped)
{
    m_brandKitSkipped = skipped.value_or(false);
    m_brandKitId = brandKitId;
    m_brandKitSubmittedAt = isoNow();
    advance();
    Json out = Json::object();
    json::put(out, "submittedAt", *m_brandKitSubmittedAt);
    out["skipped"] = m_brandKitSkipped;
    out["brandKitId"] = json::textOrNull(m_brandKitId);
    return out;
}

// Nothing is sent: "sent" is the number of invites kept. Entries that are not maps are dropped
// first, so three entries of which one is a plain text give sent 2.
Json SimulatedOnboardingSession::teamInvitesSaveJson(const Json& invites)
{
    m_teamInvites = simulatedPlanMaps(&invites);
    advance();
    Json out = Json::object();
    out["teamInvites"] = Json{{"invites", m_teamInvites}};
    out["dispatch"] = Json{{"sent", m_teamInvites.size()}, {"failed", 0}, {"failures", Json::array()}};
    return out;
}

// Lists each provider once, in the order connected, needed, optional. The flag asks the connected
// bucket, not the bucket the name was found in: connected [a] with needed [b, a] gives a as true,
// then b as false. A missing bucket fails here, whereas connectionPlanJson() sends it as null.
Json SimulatedOnboardingSession::oauthConnectionsJson() const
{
    const QStringList connected = simulatedBucketProviders(m_connectionPlanRows, "connected");
    QStringList ordered;
    for (const QStringList& bucket : {connected, simulatedBucketProviders(m_connectionPlanRows, "needed"),
                                      simulatedBucketProviders(m_connectionPlanRows, "optional")}) {
        for (const QString& provider : bucket) {
            if (!ordered.contains(provider)) ordered << provider;
        }
    }
    Json out = Json::array();
    for (const QString& provider : ordered) {
        Json entry = Json::object();
        json::put(entry, "provider", provider);
        entry["connected"] = connected.contains(provider);
        out.push_back(std::move(entry));
    }
    return out;
}

// Recasts the list of oauthConnectionsJson(), so providers and order are the same. The provider's
// key serves as product and label too, and a connected one is given exactly one account.
Json SimulatedOnboardingSession::productConnectionsJson() const
{
    Json out = Json::array();
    for (const Json& connection : oauthConnectionsJson()) {
        // Indexing a const Json needs the key to exist; oauthConnectionsJson() writes both keys
        // into each entry.
        const bool connected = connection["connected"].get<bool>();
        Json entry = Json::object();
        entry["product"] = connection["provider"];
        entry["provider"] = connection["provider"];
        entry["label"] = connection["provider"];
        entry["connected"] = connected;
        entry["accountCount"] = connected ? 1 : 0;
        out.push_back(std::move(entry));
    }
    return out;
}

// Echoes the slug; the choice is not stored in the session.
Json SimulatedOnboardingSession::selectLinkedInCompanyJson(const QString& slug) const
{
    Json out = Json::object();
    json::put(out, "target", slug);
    return out;
}
