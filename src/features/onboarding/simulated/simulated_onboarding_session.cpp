#include "features/onboarding/simulated/simulated_onboarding_session.h"

#include "models/task_visuals.h"
#include "features/onboarding/simulated/generic_persona_fixtures.h"
#include "features/onboarding/simulated/onboarding_lab_fixtures.h"
#include "utils/json_read.h"

#include <QSet>

#include <algorithm>

using namespace json::exact;
using namespace simulated_onboarding;

const std::array<WalkerPhaseDef, 9> kNewFlowWalkerPhases{{
    {"intro", "profile", "meta", "Tell me about yourself", false},
    {"connect", "connect", "meta", "Connect your accounts", false},
    {"research", "research", "research", "Your business playbook", false},
    {"goal-proposal", "pick", "meta", "What you want to achieve", false},
    {"tracking-plan", "commit", "meta", "Tracking tables", false},
    {"decisions-plan", "commit", "meta", "Decisions tables", false},
    {"brand-kit", "save", "meta", "Your brand kit", false},
    {"team-invites", "invites", "meta", "Invite your team", false},
    {"review-plan", "activate", "meta", "Your review rhythms", false},
}};

const std::array<WalkerPhaseDef, 15> kEarlierFlowWalkerPhases{{
    {"intro", "profile", "meta", "Tell me about yourself", false},
    {"subjects", "pick", "meta", "What I should watch for you", false},
    {"connect", "connect", "meta", "Connect your accounts", false},
    {"research", "research", "research", "What I found about you", false},
    {"footprint", "locations", "meta", "Where you operate", true},
    {"competitors", "confirm", "meta", "Confirm who you compete with", false},
    {"goal-proposal", "pick", "meta", "Pick your goals", false},
    {"connection-plan", "ack", "meta", "Accounts I will use", false},
    {"watch-plan", "commit", "meta", "What I will watch", false},
    {"important-dates", "confirm", "meta", "Dates worth tracking", false},
    {"plan-sheets", "approve", "meta", "Your plan sheets", false},
    {"rules-plan", "commit", "meta", "Rules I will follow", false},
    {"brand-kit", "save", "meta", "Your brand kit", false},
    {"team-invites", "invites", "meta", "Invite your team", false},
    {"review-plan", "activate", "meta", "Your review rhythms", false},
}};

namespace {

constexpr int kSimulatedMaxFootprintLocations = 8;

bool isTerminalResearchStatus(const QString& status)
{
    return status == QLatin1String("COMPLETED") || status == QLatin1String("SKIPPED");
}

// The edited outputs of a commit body: a map, or empty when absent; another kind fails.
Json simulatedEditedOutputs(const Json& body)
{
    if (!body.is_object()) return Json::object();
    const Json* edited = optObject(body, "editedOutputs");
    return edited ? *edited : Json::object();
}

bool simulatedSkipped(const Json& edited)
{
    const Json* skipped = at(edited, "skipped");
    return skipped && skipped->is_boolean() && skipped->get<bool>();
}

// The text items of a list that is cast: absent gives none, another kind fails.
QStringList simulatedCastTextItems(const Json& edited, const char* key) { return textItems(optList(edited, key)); }

// The value under a key, or null when absent.
Json simulatedValueOrNull(const Json& obj, const char* key)
{
    const Json* v = at(obj, key);
    return v ? *v : Json(nullptr);
}

// The maps of a list whose "id" is among the kept ids, copied in order.
Json simulatedKeepById(const Json& list, const QStringList& ids)
{
    const QSet<QString> kept(ids.begin(), ids.end());
    Json out = Json::array();
    for (const Json& item : list) {
        const Json* id = at(item, "id");
        if (id && id->is_string() && kept.contains(json::toQt(id->get<std::string>()))) out.push_back(item);
    }
    return out;
}

} // namespace

QList<WalkerPhaseDef> visibleWalkerPhasesFor(const QString& professionType, bool newFlow)
{
    const bool business = isBusinessPersona(professionType);
    QList<WalkerPhaseDef> out;
    auto keep = [&](const auto& phases) {
        for (const WalkerPhaseDef& phase : phases) {
            if (!phase.businessOnly || business) out.append(phase);
        }
    };
    if (newFlow) {
        keep(kNewFlowWalkerPhases);
    } else {
        keep(kEarlierFlowWalkerPhases);
    }
    return out;
}

int visibleWalkerPhaseIndexFor(const QString& professionType, bool newFlow, int wholeIndex)
{
    const bool business = isBusinessPersona(professionType);
    auto countSeenBefore = [&](const auto& phases) {
        int seen = 0;
        const int end = std::clamp(wholeIndex, 0, int(phases.size()));
        for (int i = 0; i < end; ++i) {
            if (!phases[size_t(i)].businessOnly || business) ++seen;
        }
        return seen;
    };
    return newFlow ? countSeenBefore(kNewFlowWalkerPhases) : countSeenBefore(kEarlierFlowWalkerPhases);
}

SimulatedOnboardingSession::SimulatedOnboardingSession(const Clock& clock, std::optional<QString> professionType,
                                                       int startPhaseIndex, bool newFlow)
    : m_clock(clock)
{
    m_professionType = professionType.value_or(QStringLiteral("OTHER"));
    m_personaSet = professionType.has_value();
    m_newFlow = newFlow;
    m_phases = visibleWalkerPhasesFor(m_professionType, m_newFlow);
    m_phaseIndex = std::clamp(startPhaseIndex, 0, int(m_phases.size()));
    applySeed(fixtureFor(m_clock, m_professionType));
}

QString SimulatedOnboardingSession::isoNow() const { return isoNowUtc(m_clock); }

const WalkerPhaseDef* SimulatedOnboardingSession::currentPhaseDef() const
{
    if (m_phaseIndex < 0 || m_phaseIndex >= m_phases.size()) return nullptr;
    return &m_phases[m_phaseIndex];
}

// --- Seeding ---

void SimulatedOnboardingSession::applySeed(const Json& fixture)
{
    m_footprintLocations = Json::array();
    m_prefilled = false;

    if (const Json* operates = optObject(fixture, "operatesCandidates")) {
        m_operatesCandidates = *operates;
    } else {
        const Json locations = seedMapList(fixture, "footprintLocations", true);
        if (locations.empty()) {
            m_operatesCandidates.reset();
        } else {
            Json candidates = Json::array();
            for (const Json& location : locations) {
                Json candidate = Json::object();
                json::put(candidate, "name", requiredText(location, "name"));
                candidate["confidence"] = 0.85;
                candidates.push_back(std::move(candidate));
            }
            Json derived = Json::object();
            derived["category_hint"] = "OTHER";
            derived["discovery_mode"] = "DISCOVERED";
            derived["candidates"] = std::move(candidates);
            m_operatesCandidates = std::move(derived);
        }
    }

    m_subjects = seedMapList(fixture, "subjects", true);
    m_competitors = seedMapList(fixture, "competitors", true);
    m_importantDates = seedMapList(fixture, "importantDates", true);

    m_goals.clear();
    for (const Json& goal : seedMapList(fixture, "goals", true)) m_goals.append(SeededGoal::fromSeed(goal));

    const Json* connectionRows = optObject(fixture, "connectionPlanRows");
    if (!connectionRows) fail("connectionPlanRows", "a map", Json());
    m_connectionPlanRows = *connectionRows;
    m_watchSections = seedMapList(fixture, "watchSections", true);

    m_planSheets.clear();
    for (const Json& sheet : seedMapList(fixture, "planSheets", true)) m_planSheets.append(SeededPlanSheet::fromSeed(sheet));
    m_rulesFlag.clear();
    for (const Json& row : seedMapList(fixture, "rulesFlag", true)) m_rulesFlag.append(seededRulesFlagRow(row));
    m_rulesSkip.clear();
    for (const Json& row : seedMapList(fixture, "rulesSkip", true)) m_rulesSkip.append(seededRulesSkipRow(row));
    m_rulesJudgeText = requiredText(fixture, "rulesJudgeText");
    m_rulesFloorLabels = requiredSeedTextList(fixture, "rulesFloorLabels");

    m_personaConnections = seedMapList(fixture, "personaConnections", true);
    m_researchSubsteps = seedMapList(fixture, "researchSubsteps", true);
    m_researchSubstepStatus.clear();
    for (const Json& substep : m_researchSubsteps)
        m_researchSubstepStatus.insert(requiredText(substep, "id"), QStringLiteral("PENDING"));

    m_ingestionRows = seedMapList(fixture, "ingestionRows", true);
    const Json* hint = optObject(fixture, "identityHint");
    if (!hint) fail("identityHint", "a map", Json());
    m_identityHint = *hint;

    m_trackingSections.clear();
    for (const Json& section : seedMapList(fixture, "trackingSections", true))
        m_trackingSections.append(SeededTrackingSection::fromSeed(section));
    m_trackingCatalog = seedMapList(fixture, "trackingCatalog", true);
    m_trackingTimezoneLabel = text(fixture, "trackingTimezoneLabel", QStringLiteral("India"));
    m_trackingTimezoneIana = text(fixture, "trackingTimezoneIana", QStringLiteral("Asia/Kolkata"));
    m_trackingCommittedAt.reset();

    m_decisionGroups.clear();
    for (const Json& group : seedMapList(fixture, "decisionGroups", true))
        m_decisionGroups.append(seededDecisionGroup(group));
    m_decisionsFloorLabel = text(fixture, "decisionsFloorLabel", QStringLiteral("I will always"));
    m_decisionsFloorItems = strictTextList(fixture, "decisionsFloorItems");
    m_decisionsJudgeText = text(fixture, "decisionsJudgeText");
    m_decisionsCommittedAt.reset();
}

// --- The walk ---

int SimulatedOnboardingSession::researchPhaseIndex() const
{
    for (int i = 0; i < m_phases.size(); ++i) {
        if (qstrcmp(m_phases[i].moduleId, "research") == 0) return i;
    }
    return -1;
}

int SimulatedOnboardingSession::totalUnits() const
{
    const int research = researchPhaseIndex();
    int total = 0;
    for (int i = 0; i < m_phases.size(); ++i) total += i == research ? int(m_researchSubsteps.size()) : 1;
    return total;
}

int SimulatedOnboardingSession::completedUnits() const
{
    const int research = researchPhaseIndex();
    const int index = std::clamp(m_phaseIndex, 0, int(m_phases.size()));
    int done = 0;
    for (int i = 0; i < index; ++i) done += i == research ? int(m_researchSubsteps.size()) : 1;
    if (index == research) {
        for (const Json& substep : m_researchSubsteps) {
            if (isTerminalResearchStatus(researchSubstepStatus(requiredText(substep, "id")))) ++done;
        }
    }
    return done;
}

QString SimulatedOnboardingSession::researchSubstepStatus(const QString& id) const
{
    return m_researchSubstepStatus.value(id, QStringLiteral("PENDING"));
}

bool SimulatedOnboardingSession::hasCommittedResearch() const
{
    return std::any_of(m_researchSubstepStatus.cbegin(), m_researchSubstepStatus.cend(),
                       [](const QString& status) { return status != QLatin1String("PENDING"); });
}

bool SimulatedOnboardingSession::allResearchSubstepsDone() const
{
    return std::all_of(m_researchSubstepStatus.cbegin(), m_researchSubstepStatus.cend(), isTerminalResearchStatus);
}

Json SimulatedOnboardingSession::stateJson()
{
    Json state = Json::object();
    if (const WalkerPhaseDef* phase = currentPhaseDef()) {
        Json substep = Json::object();
        substep["moduleId"] = phase->moduleId;
        substep["substepId"] = phase->substepId;
        substep["kind"] = phase->kind;
        substep["title"] = phase->title;
        substep["answerType"] = "meta";
        substep["description"] = nullptr;
        Json config = Json::object();
        config["kind"] = phase->kind;
        config["substepId"] = phase->substepId;
        config["title"] = phase->title;
        config["answerType"] = "meta";
        const Json extra = configDataFor(QString::fromLatin1(phase->moduleId));
        for (auto it = extra.begin(); it != extra.end(); ++it) config[it.key()] = it.value();
        substep["config"] = std::move(config);
        state["currentSubstep"] = std::move(substep);
    } else {
        state["currentSubstep"] = nullptr;
    }
    Json progress = Json::object();
    progress["completed"] = completedUnits();
    progress["total"] = totalUnits();
    state["progress"] = std::move(progress);
    state["researchOutcome"] = "ok";
    Json statuses = Json::object();
    for (const Json& substep : m_researchSubsteps) {
        const QString id = requiredText(substep, "id");
        const QString status = researchSubstepStatus(id);
        Json entry = Json::object();
        json::put(entry, "status", status);
        entry["source"] = "cached";
        if (isTerminalResearchStatus(status)) {
            const std::optional<QString> findings = optText(substep, "findings");
            entry["content"] = json::toStd(findings ? *findings : text(substep, "title"));
        } else {
            entry["content"] = nullptr;
        }
        statuses[json::toStd(id)] = std::move(entry);
    }
    state["researchStatuses"] = std::move(statuses);
    state["personaSet"] = m_personaSet;
    return state;
}

void SimulatedOnboardingSession::advance()
{
    if (m_phaseIndex < m_phases.size()) ++m_phaseIndex;
}

bool SimulatedOnboardingSession::goBack()
{
    if (m_phaseIndex < 1) return false;
    --m_phaseIndex;
    return true;
}

void SimulatedOnboardingSession::markIntroComplete()
{
    const WalkerPhaseDef* phase = currentPhaseDef();
    if (phase && qstrcmp(phase->moduleId, "intro") == 0) advance();
}

void SimulatedOnboardingSession::setPersonaAndReseed(const QString& professionType)
{
    if (m_personaSet) return;
    m_professionType = professionType;
    m_phases = visibleWalkerPhasesFor(m_professionType, m_newFlow);
    m_phaseIndex = std::clamp(m_phaseIndex, 0, int(m_phases.size()));
    applySeed(fixtureFor(m_clock, m_professionType));
    m_personaSet = true;
}

Json SimulatedOnboardingSession::completeJson() const
{
    Json activated = Json::array();
    for (const SeededGoal& goal : m_goals) {
        if (goal.picked) activated.push_back(json::toStd(goal.goalId));
    }
    int streams = 0;
    if (m_watchCommittedRows) {
        streams = int(m_watchCommittedRows->size());
    } else {
        for (const Json& section : m_watchSections) {
            const Json* rows = optList(section, "rows");
            if (!rows) fail("rows", "a list", Json());
            streams += int(rows->size());
        }
    }
    Json out = Json::object();
    out["modulesActivated"] = activated;
    out["mandatesCount"] = activated.size();
    out["subjectsCount"] = m_subjects.size();
    out["streamsCount"] = streams;
    out["connectionsCount"] = m_connectedProviders.size();
    json::put(out, "firstBriefingAt", isoDateDaysFromNow(m_clock, 1));
    return out;
}

Json SimulatedOnboardingSession::identityHintDataJson() const
{
    if (!hasCommittedResearch()) return m_identityHint;
    Json empty = Json::object();
    empty["name"] = nullptr;
    empty["handles"] = Json::array();
    empty["website"] = nullptr;
    empty["roleLabel"] = nullptr;
    return empty;
}

// --- Substeps ---

Json SimulatedOnboardingSession::competitorProposalsList() const
{
    Json out = Json::array();
    for (const Json& competitor : m_competitors) {
        Json proposal = Json::object();
        proposal["id"] = simulatedValueOrNull(competitor, "id");
        proposal["name"] = simulatedValueOrNull(competitor, "name");
        json::put(proposal, "angle", text(competitor, "angle"));
        Json platforms = Json::array();
        const std::optional<QString> handle = textIf(competitor, "handle");
        if (handle && !handle->isEmpty()) {
            QString bare = *handle;
            if (const qsizetype at = bare.indexOf(QLatin1Char('@')); at >= 0) bare.remove(at, 1);
            Json platform = Json::object();
            platform["platform"] = "twitter";
            json::put(platform, "handle", bare);
            platforms.push_back(std::move(platform));
        }
        proposal["platforms"] = std::move(platforms);
        proposal["website"] = simulatedValueOrNull(competitor, "website");
        out.push_back(std::move(proposal));
    }
    return out;
}

Json SimulatedOnboardingSession::footprintConfig() const
{
    int candidates = 0;
    if (m_operatesCandidates) {
        if (const Json* list = listIf(*m_operatesCandidates, "candidates")) candidates = int(list->size());
    }
    const bool userCommitted = !m_footprintLocations.empty() && !m_prefilled;
    Json out = Json::object();
    out["locations"] = m_footprintLocations;
    out["maxLocations"] = kSimulatedMaxFootprintLocations;
    out["description"] = "";
    out["prefilled"] = m_prefilled;
    out["singleLocationLikely"] = candidates <= 1 && !userCommitted;
    return out;
}

void SimulatedOnboardingSession::prefillFootprintFromResearch()
{
    if (!isBusinessPersona(m_professionType) || !m_footprintLocations.empty() || !m_operatesCandidates) return;
    if (text(*m_operatesCandidates, "discovery_mode", QStringLiteral("DISCOVERED")) != QLatin1String("DISCOVERED"))
        return;
    const Json* candidates = optList(*m_operatesCandidates, "candidates");
    if (!candidates) return;
    QSet<QString> seen;
    Json locations = Json::array();
    for (const Json& candidate : *candidates) {
        if (int(locations.size()) >= kSimulatedMaxFootprintLocations) break;
        if (!candidate.is_object()) continue;
        const QString name = textIf(candidate, "name").value_or(QString()).trimmed();
        if (name.isEmpty()) continue;
        const QString folded = name.toLower();
        if (seen.contains(folded)) continue;
        seen.insert(folded);
        Json location = Json::object();
        json::put(location, "name", name);
        locations.push_back(std::move(location));
    }
    if (locations.empty()) return;
    m_footprintLocations = std::move(locations);
    m_prefilled = true;
}

Json SimulatedOnboardingSession::configDataFor(const QString& moduleId)
{
    Json out = Json::object();
    if (moduleId == QLatin1String("footprint")) {
        out["footprintConfig"] = footprintConfig();
    } else if (moduleId == QLatin1String("subjects")) {
        Json proposals = Json::array();
        for (const Json& subject : m_subjects) {
            Json proposal = Json::object();
            proposal["id"] = simulatedValueOrNull(subject, "id");
            proposal["label"] = simulatedValueOrNull(subject, "label");
            QString category = textIf(subject, "category").value_or(textIf(subject, "kind").value_or(QString()));
            json::put(proposal, "category", category);
            proposal["connectors"] = Json::array();
            proposals.push_back(std::move(proposal));
        }
        out["subjectProposals"] = std::move(proposals);
        out["allowCustom"] = true;
    } else if (moduleId == QLatin1String("connect")) {
        out["connectedProviders"] = json::fromStringList(m_connectedProviders);
    } else if (moduleId == QLatin1String("competitors")) {
        out["competitorProposals"] = competitorProposalsList();
    } else if (moduleId == QLatin1String("research")) {
        if (m_newFlow) {
            out["competitorProposals"] = competitorProposalsList();
            if (isBusinessPersona(m_professionType)) {
                prefillFootprintFromResearch();
                out["operatesCandidates"] = footprintConfig();
            }
        }
    } else if (moduleId == QLatin1String("important-dates")) {
        Json proposals = Json::array();
        bool first = true;
        for (const Json& date : m_importantDates) {
            Json proposal = Json::object();
            proposal["id"] = simulatedValueOrNull(date, "id");
            const Json* title = at(date, "title");
            proposal["title"] = title ? *title : simulatedValueOrNull(date, "label");
            proposal["date"] = simulatedValueOrNull(date, "date");
            const Json* category = at(date, "category");
            proposal["category"] = category ? *category : Json("milestone");
            const Json* recurrence = at(date, "recurrence");
            proposal["recurrence"] = recurrence ? *recurrence : Json("one-time");
            const Json* priority = at(date, "priority");
            proposal["priority"] = priority ? *priority : Json(first ? "high" : "medium");
            if (const Json* notes = at(date, "notes")) proposal["notes"] = *notes;
            proposals.push_back(std::move(proposal));
            first = false;
        }
        out["importantDateProposals"] = std::move(proposals);
    } else if (moduleId == QLatin1String("goal-proposal")) {
        out["answerType"] = "goal-proposal";
        out["goalGroups"] = Json::array();
        Json ungrouped = Json::array();
        for (const SeededGoal& goal : m_goals) {
            Json proposal = Json::object();
            json::put(proposal, "title", goal.title);
            json::put(proposal, "nl_intent", goal.nlIntent);
            json::put(proposal, "metric", goal.metric);
            proposal["confidence"] = 0.8;
            json::put(proposal, "rationale", goal.rationale);
            ungrouped.push_back(std::move(proposal));
        }
        out["ungrouped"] = std::move(ungrouped);
        out["allowCustom"] = true;
    }
    return out;
}

Json SimulatedOnboardingSession::generateSubstepJson(const QString& moduleId, const QString& substepId) const
{
    Json out = Json::object();
    if (moduleId != QLatin1String("research")) {
        out["candidates"] = Json::array();
        out["pamperingHooks"] = Json::array();
        out["summary"] = "Nothing new to confirm here. This already reflects what I found.";
        out["extractedData"] = nullptr;
        out["operatesCandidates"] = nullptr;
        out["source"] = "cached";
        out["autoSkipped"] = false;
        return out;
    }
    static const Json noSubstep = Json::object();
    const Json* substep = &noSubstep;
    for (const Json& candidate : m_researchSubsteps) {
        if (textIf(candidate, "id") == substepId) {
            substep = &candidate;
            break;
        }
    }
    const QStringList texts = textItems(optList(*substep, "candidates"));
    const bool firstSubstep = !m_researchSubsteps.empty() && textIf(m_researchSubsteps.front(), "id") == substepId;
    const bool withOperates = !isBusinessPersona(m_professionType) && firstSubstep && m_operatesCandidates;

    Json candidates = Json::array();
    for (int i = 0; i < texts.size(); ++i) {
        Json candidate = Json::object();
        json::put(candidate, "id", QStringLiteral("candidate-%1-%2").arg(substepId).arg(i));
        json::put(candidate, "label", texts[i]);
        json::put(candidate, "value", texts[i]);
        candidate["source"] = "preflight";
        candidate["confidence"] = 0.85;
        candidates.push_back(std::move(candidate));
    }
    out["candidates"] = std::move(candidates);
    out["pamperingHooks"] = Json::array();
    out["summary"] = json::textOrNull(optText(*substep, "findings"));
    out["extractedData"] = nullptr;
    out["operatesCandidates"] = withOperates ? *m_operatesCandidates : Json(nullptr);
    out["source"] = texts.isEmpty() ? "catalog-defaults" : "preflight";
    out["autoSkipped"] = false;
    return out;
}

Json SimulatedOnboardingSession::commitSubstep(const QString& moduleId, const QString& substepId, const Json& body)
{
    const Json edited = simulatedEditedOutputs(body);
    if (moduleId == QLatin1String("footprint")) {
        if (const Json* locations = listIf(edited, "locations")) m_footprintLocations = mapItems(locations);
        m_prefilled = false;
    } else if (moduleId == QLatin1String("subjects")) {
        if (!simulatedSkipped(edited)) {
            const QStringList picks = simulatedCastTextItems(edited, "picks");
            const QStringList custom = simulatedCastTextItems(edited, "custom");
            m_subjects = simulatedKeepById(m_subjects, picks);
            for (int i = 0; i < custom.size(); ++i) {
                Json subject = Json::object();
                json::put(subject, "id", QStringLiteral("custom-%1-%2").arg(i).arg(task_visuals::tagHash(custom[i])));
                json::put(subject, "label", custom[i]);
                subject["kind"] = "custom";
                subject["picked"] = true;
                m_subjects.push_back(std::move(subject));
            }
        }
    } else if (moduleId == QLatin1String("connect")) {
        if (const Json* providers = listIf(edited, "selectedProviders")) m_connectedProviders = textItems(providers);
    } else if (moduleId == QLatin1String("competitors")) {
        if (!simulatedSkipped(edited))
            m_competitors = simulatedKeepById(m_competitors, simulatedCastTextItems(edited, "confirmed"));
    } else if (moduleId == QLatin1String("goal-proposal")) {
        if (const Json* picks = listIf(edited, "picks")) {
            QSet<QString> titles;
            for (const Json& pick : *picks) {
                if (!pick.is_object()) continue;
                const QString title = text(pick, "title");
                if (!title.isEmpty()) titles.insert(title);
            }
            for (SeededGoal& goal : m_goals) goal.picked = titles.contains(goal.title);
        }
        if (const Json* custom = listIf(edited, "custom")) {
            for (const Json& item : *custom) {
                if (!item.is_string()) continue;
                const QString title = json::toQt(item.get<std::string>());
                if (title.trimmed().isEmpty()) continue;
                SeededGoal goal;
                goal.goalId = QStringLiteral("custom-goal-%1").arg(m_goals.size());
                goal.title = title;
                goal.nlIntent = title;
                goal.metric = QStringLiteral("progress");
                goal.rationale = QStringLiteral("You added this yourself.");
                goal.lane = QStringLiteral("WATCH");
                goal.picked = true;
                m_goals.append(goal);
            }
        }
    } else if (moduleId == QLatin1String("important-dates")) {
        if (!simulatedSkipped(edited)) {
            Json dates = simulatedKeepById(m_importantDates, simulatedCastTextItems(edited, "confirmed"));
            if (const Json* added = listIf(edited, "added")) {
                for (size_t i = 0; i < added->size(); ++i) {
                    const Json& item = (*added)[i];
                    if (!item.is_object()) continue;
                    const Json title = simulatedValueOrNull(item, "title");
                    const QString titleText = title.is_string() ? json::toQt(title.get<std::string>()) : json::toText(title);
                    Json date = Json::object();
                    json::put(date, "id", QStringLiteral("custom-date-%1-%2").arg(i).arg(titleText));
                    date["title"] = title;
                    date["label"] = title;
                    date["date"] = simulatedValueOrNull(item, "date");
                    date["category"] = "custom";
                    const Json* recurrence = at(item, "recurrence");
                    date["recurrence"] = recurrence ? *recurrence : Json("one-time");
                    date["priority"] = "medium";
                    if (const Json* notes = at(item, "notes")) date["notes"] = *notes;
                    dates.push_back(std::move(date));
                }
            }
            m_importantDates = std::move(dates);
        }
    } else if (moduleId == QLatin1String("research")) {
        const QString status = body.is_object() ? text(body, "status", QStringLiteral("COMPLETED"))
                                                : QStringLiteral("COMPLETED");
        m_researchSubstepStatus.insert(substepId, status);
    }

    if (moduleId == QLatin1String("research") && allResearchSubstepsDone()) prefillFootprintFromResearch();

    const WalkerPhaseDef* phase = currentPhaseDef();
    bool moveOn = true;
    if (moduleId == QLatin1String("research")) {
        moveOn = allResearchSubstepsDone();
    } else if (moduleId == QLatin1String("footprint") || moduleId == QLatin1String("competitors")) {
        moveOn = phase && moduleId == QLatin1String(phase->moduleId);
    }
    if (moveOn) advance();

    Json ok = Json::object();
    ok["ok"] = true;
    return ok;
}
