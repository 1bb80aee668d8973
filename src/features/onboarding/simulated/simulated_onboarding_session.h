#pragma once

// The whole state of one simulated onboarding server: a walk over fixed phases, one walker
// substep each, seeded from the persona fixture of its profession type, answering with exactly
// the shapes the real onboarding server sends (the walker readers of walker_records.h read
// them). A plain object used on the UI thread, one request at a time.
//
// Failure mode: a fixture or a request body holding a value of another kind than the one read
// throws json::TypeError out of the operation; whatever the operation changed before that stays
// changed, as the real server's half-applied writes would.

#include "features/onboarding/simulated/simulated_seed_records.h"
#include "utils/json.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Clock;

// One phase of the walk.
struct WalkerPhaseDef {
    const char* moduleId;
    const char* substepId;
    // "research" for the research phase, "meta" for every other.
    const char* kind;
    const char* title;
    // Shown only to a persona that serves businesses.
    bool businessOnly;
};

extern const std::array<WalkerPhaseDef, 9> kNewFlowWalkerPhases;
extern const std::array<WalkerPhaseDef, 15> kEarlierFlowWalkerPhases;

// The phases a persona sees: the flow's list without the business-only phases for a persona
// that is not a business.
QList<WalkerPhaseDef> visibleWalkerPhasesFor(const QString& professionType, bool newFlow);
// Where a session for the persona stands when it starts at the phase at wholeIndex of the
// flow's whole list: that phase's place among the ones the persona sees, or, for a phase the
// persona does not see, the place of the next one it does. Past the end gives the end.
int visibleWalkerPhaseIndexFor(const QString& professionType, bool newFlow, int wholeIndex);

class SimulatedOnboardingSession {
public:
    // No profession type: the persona is still to be picked ("OTHER" until then). The start
    // index is clamped to 0 ... the number of phases (past the end: finished).
    SimulatedOnboardingSession(const Clock& clock, std::optional<QString> professionType, int startPhaseIndex,
                               bool newFlow);

    // The walker state (GET of the state).
    Json stateJson();
    const WalkerPhaseDef* currentPhaseDef() const;
    void advance();
    // False at the first phase.
    bool goBack();
    // Advances only while on the intro phase.
    void markIntroComplete();
    // Sets the persona and reseeds from its fixture, at most once per session.
    void setPersonaAndReseed(const QString& professionType);
    // The completion summary; changes nothing.
    Json completeJson() const;
    // The seeded hint while every research status is "PENDING", else the empty hint.
    Json identityHintDataJson() const;

    // What a substep proposes and how its answer is taken.
    Json generateSubstepJson(const QString& moduleId, const QString& substepId) const;
    Json commitSubstep(const QString& moduleId, const QString& substepId, const Json& body);

    // Replaces the seeded state from a fixture (construction and reseeding do this with the
    // fixture built for the profession type).
    void applySeed(const Json& fixture);

    // Read access for the route table and the plan endpoints.
    const QString& professionType() const { return m_professionType; }
    bool isNewFlow() const { return m_newFlow; }
    bool personaSet() const { return m_personaSet; }
    const QList<WalkerPhaseDef>& phases() const { return m_phases; }
    int phaseIndex() const { return m_phaseIndex; }
    const Json& footprintLocations() const { return m_footprintLocations; }
    bool prefilled() const { return m_prefilled; }
    const std::optional<Json>& operatesCandidates() const { return m_operatesCandidates; }
    const Json& subjects() const { return m_subjects; }
    const QStringList& connectedProviders() const { return m_connectedProviders; }
    const Json& competitors() const { return m_competitors; }
    const Json& importantDates() const { return m_importantDates; }
    const QList<simulated_onboarding::SeededGoal>& goals() const { return m_goals; }
    const Json& connectionPlanRows() const { return m_connectionPlanRows; }
    const Json& watchSections() const { return m_watchSections; }
    const QList<simulated_onboarding::SeededPlanSheet>& planSheets() const { return m_planSheets; }
    const QList<RulesPlanFlagRow>& rulesFlag() const { return m_rulesFlag; }
    const QList<RulesPlanSkipRow>& rulesSkip() const { return m_rulesSkip; }
    const QString& rulesJudgeText() const { return m_rulesJudgeText; }
    const QStringList& rulesFloorLabels() const { return m_rulesFloorLabels; }
    const Json& personaConnections() const { return m_personaConnections; }
    const Json& researchSubsteps() const { return m_researchSubsteps; }
    QString researchSubstepStatus(const QString& id) const;
    const Json& ingestionRows() const { return m_ingestionRows; }
    const QList<simulated_onboarding::SeededTrackingSection>& trackingSections() const { return m_trackingSections; }
    const Json& trackingCatalog() const { return m_trackingCatalog; }
    const QString& trackingTimezoneLabel() const { return m_trackingTimezoneLabel; }
    const QString& trackingTimezoneIana() const { return m_trackingTimezoneIana; }
    const std::optional<QString>& trackingCommittedAt() const { return m_trackingCommittedAt; }
    const QList<DecisionGroupDto>& decisionGroups() const { return m_decisionGroups; }
    const QString& decisionsFloorLabel() const { return m_decisionsFloorLabel; }
    const QStringList& decisionsFloorItems() const { return m_decisionsFloorItems; }
    const QString& decisionsJudgeText() const { return m_decisionsJudgeText; }
    const std::optional<QString>& decisionsCommittedAt() const { return m_decisionsCommittedAt; }
    const std::optional<QString>& rulesCommittedAt() const { return m_rulesCommittedAt; }
    const std::optional<QString>& watchCommittedAt() const { return m_watchCommittedAt; }

    // The plan endpoints, the brand kit, team invites, the two connection lists and the
    // LinkedIn choice. Every commit, acknowledgement, approval and activation is accepted at any
    // phase and as often as it comes, replaces what an earlier one stored and moves the walk on
    // (the plan sheet approval only once every sheet is approved). An unknown section, group or
    // sheet throws StateError naming it; what the commit changed before stays changed.
    Json connectionPlanJson() const;
    Json ackConnectionPlan();
    Json watchPlanJson() const;
    // The map entries of rows are stored; the completion summary counts them from then on.
    Json commitWatchPlan(const Json& rows);
    Json trackingPlanJson() const;
    Json commitTrackingPlan(const Json& body);
    Json decisionsPlanJson() const;
    Json commitDecisionsPlan(const Json& body);
    Json rulesPlanJson() const;
    // Absent lists (nullptr) keep the rules they would replace; an absent judge keeps its text.
    Json commitRulesPlan(const Json* flag, const std::optional<QString>& judgeText, const Json* skip);
    Json planSheetsJson() const;
    Json approvePlanSheet(const QString& sheetId, const Json& rows, const Json& questions);
    Json reviewPlanJson() const;
    // Neither the goal nor the cron is checked.
    void updateReviewLine(const QString& goalId, const QString& cron);
    Json activateJson();
    Json brandKitAckJson(const std::optional<QString>& brandKitId, const std::optional<bool>& skipped);
    Json teamInvitesSaveJson(const Json& invites);
    // The providers of the connection plan's rows, connected first, each once.
    Json oauthConnectionsJson() const;
    Json productConnectionsJson() const;
    Json selectLinkedInCompanyJson(const QString& slug) const;

private:
    int researchPhaseIndex() const;
    int totalUnits() const;
    int completedUnits() const;
    bool hasCommittedResearch() const;
    bool allResearchSubstepsDone() const;
    Json configDataFor(const QString& moduleId);
    Json competitorProposalsList() const;
    Json footprintConfig() const;
    void prefillFootprintFromResearch();
    QString isoNow() const;

    const Clock& m_clock;

    // The walk, in the order the state is built from.
    QString m_professionType;
    QList<WalkerPhaseDef> m_phases;
    bool m_personaSet = false;
    int m_phaseIndex = 0;
    bool m_newFlow = false;
    // The substeps' state.
    Json m_footprintLocations = Json::array();
    bool m_prefilled = false;
    std::optional<Json> m_operatesCandidates;
    Json m_subjects = Json::array();
    QStringList m_connectedProviders;
    Json m_competitors = Json::array();
    Json m_importantDates = Json::array();
    QList<simulated_onboarding::SeededGoal> m_goals;
    // The plans.
    Json m_connectionPlanRows = Json::object();
    std::optional<QString> m_connectionAckedAt;
    Json m_watchSections = Json::array();
    std::optional<Json> m_watchCommittedRows;
    std::optional<QString> m_watchCommittedAt;
    std::optional<QString> m_watchActivatedAt;
    QList<simulated_onboarding::SeededPlanSheet> m_planSheets;
    QList<RulesPlanFlagRow> m_rulesFlag;
    QList<RulesPlanSkipRow> m_rulesSkip;
    QString m_rulesJudgeText;
    QStringList m_rulesFloorLabels;
    std::optional<QString> m_rulesCommittedAt;
    Json m_reviewCrons = Json::object();
    bool m_activated = false;
    std::optional<QString> m_activatedAt;
    std::optional<QString> m_brandKitSubmittedAt;
    bool m_brandKitSkipped = false;
    std::optional<QString> m_brandKitId;
    Json m_teamInvites = Json::array();
    Json m_personaConnections = Json::array();
    Json m_researchSubsteps = Json::array();
    // Research substep id to its status; ids a commit named outside the fixture too.
    QHash<QString, QString> m_researchSubstepStatus;
    Json m_ingestionRows = Json::array();
    Json m_identityHint = Json::object();
    QList<simulated_onboarding::SeededTrackingSection> m_trackingSections;
    Json m_trackingCatalog = Json::array();
    QString m_trackingTimezoneLabel;
    QString m_trackingTimezoneIana;
    std::optional<QString> m_trackingCommittedAt;
    QList<DecisionGroupDto> m_decisionGroups;
    QString m_decisionsFloorLabel;
    QStringList m_decisionsFloorItems;
    QString m_decisionsJudgeText;
    std::optional<QString> m_decisionsCommittedAt;
};
