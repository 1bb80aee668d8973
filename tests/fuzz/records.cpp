// Every record family of the core read from the same JSON: each `fromJson` takes the input
// (and each object and array inside it), and whatever reads is written back and read again.
// A reader may refuse what it does not take (it throws, as the clients expect); it may not
// crash, hang, leak or meet undefined behaviour.

#include "fuzz_target.h"

#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/brand_kit.h"
#include "features/chat/chat_payloads/question_broadcast_story_payloads.h"
#include "features/chat/chat_payloads/strategy_draft_payloads.h"
#include "models/contact.h"
#include "models/conversation.h"
#include "models/decision.h"
#include "models/document.h"
#include "features/follow_up_plans/follow_up_plan_library_entry.h"
#include "models/goal.h"
#include "models/goal_library_entry.h"
#include "features/reports/mentions_report_view_model.h"
#include "models/message.h"
#include "features/notes/note.h"
#include "features/onboarding/step_list/onboarding_summary.h"
#include "features/onboarding/step_list/qa_next_response.h"
#include "features/onboarding/step_list/step_list_records.h"
#include "features/onboarding/research/operates_candidates.h"
#include "models/pagination/pagination_models.h"
#include "models/pending_action.h"
#include "models/period_activity_report.h"
#include "features/notes/playbook_library_entry.h"
#include "models/project.h"
#include "models/proposals/goal_spec.h"
#include "models/proposals/input_stream_spec.h"
#include "features/chat_cards/interrupt_card/mandate_spec.h"
#include "features/chat_cards/interrupt_card/playbook_spec.h"
#include "models/proposals/subject_spec.h"
#include "models/reports/report_detail.h"
#include "models/reports/reports_list.h"
#include "features/work_items/routine.h"
#include "models/screen_snapshot.h"
#include "models/session_context.h"
#include "features/work_items/skill_catalog_item.h"
#include "models/social_messaging.h"
#include "models/strategy.h"
#include "models/subject.h"
#include "models/task.h"
#include "models/team_member_permissions.h"
#include "models/tracked_event.h"
#include "models/user.h"
#include "features/onboarding/vertical/vertical_onboarding_state.h"
#include "features/chat_cards/interrupt_card/widget_spec.h"
#include "models/widget_action_queue.h"
#include "models/widget_preview/widget_preview_records.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/connections/oauth_connection_service.h"
#include "features/dashboard/data/dashboard_config_service.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "features/onboarding/walker/ingestion_connector_status.h"
#include "features/onboarding/walker/module_picker_catalog.h"
#include "features/onboarding/plans/onboarding_brand_kit_ack_api.h"
#include "features/onboarding/plans/onboarding_connection_plan_api.h"
#include "features/onboarding/plans/onboarding_decisions_plan_api.h"
#include "features/onboarding/plans/onboarding_plan_sheet_api.h"
#include "features/onboarding/plans/onboarding_review_plan_api.h"
#include "features/onboarding/walker/onboarding_row_patch_api.h"
#include "features/onboarding/plans/onboarding_rules_plan_api.h"
#include "features/onboarding/proposals/onboarding_strategize_api.h"
#include "features/onboarding/plans/onboarding_tracking_plan_api.h"
#include "features/onboarding/plans/onboarding_watch_plan_api.h"
#include "features/onboarding/research/research_records.h"
#include "features/onboarding/walker/team_invites_api.h"
#include "features/onboarding/walker/walker_records.h"
#include "services/pending_actions_for_thread_service.h"
#include "services/setup_session_service.h"

#include "utils/json.h"

#include <QDateTime>

#include <exception>

namespace {

// A reader that fills missing times from its caller's clock is given one fixed time.
template<typename T>
T readOne(const Json& value)
{
    // The choice is made at compile time for each T. A reader that can be called with the JSON
    // alone takes this branch, also when it has further parameters with defaults; the other branch
    // is then discarded and need not compile for T. A type that fits neither call stops the build.
    // The time in the other branch is a constant, not the current time, so an input that fails
    // once meets the same time when it is replayed.
    if constexpr (requires { T::fromJson(value); }) return T::fromJson(value);
    else return T::fromJson(value, QDateTime::fromMSecsSinceEpoch(1772615702123, Qt::UTC));
}

// Reads value as a T and, where T can write itself, feeds the result back through the same reader.
// The two records are not compared: the second read only shows that the reader copes with what
// toJson produces. A refusal ends here, so the caller goes on to the next type with the same
// unchanged value.
template<typename T>
void readRecord(const Json& value)
{
    // The try covers the first read, the write and the second read alike, so a throw from toJson,
    // or from reading its output, counts as a refusal too. Only exceptions derived from
    // std::exception are taken; one of another type would leave the target and end the run.
    try {
        const T record = readOne<T>(value);
        // record is const, so only a toJson that is const and needs no arguments is found. A type
        // whose toJson does not fit is still read once, and its write-back is skipped without an
        // error from the build.
        if constexpr (requires { record.toJson(); }) {
            // Kept in a named value so that the second read works on finished JSON, separate from
            // both the record and the input.
            const Json written = record.toJson();
            (void)readOne<T>(written);
        }
    } catch (const std::exception&) {
    }
}

// Offers one value to each record type in turn. The calls share nothing but the const value and
// each catches its own refusals, so their order has no effect on the outcome. Nothing enters a
// type by itself: a new record needs its header included above and a line here, or the target does
// not read it directly. The 195 calls run again for each inner value the target picks, so a line
// added here can cost up to nine more calls per input.
void readEveryRecord(const Json& value)
{
    readRecord<Attachment>(value);
    readRecord<BoundArtifact>(value);
    readRecord<BrandKit>(value);
    readRecord<QuestionCardResolutionPayload>(value);
    readRecord<ManifestCadence>(value);
    readRecord<SufficiencyAssessment>(value);
    readRecord<SufficiencyHistogram>(value);
    readRecord<ManifestSummary>(value);
    readRecord<StrategyDraftResolutionPayload>(value);
    readRecord<Contact>(value);
    readRecord<Conversation>(value);
    // Small records are read straight from the value as well as large ones. Their readers
    // therefore run on this input even when a larger record refuses it at its first member.
    readRecord<DecisionAction>(value);
    readRecord<DecisionExecution>(value);
    readRecord<Decision>(value);
    readRecord<UploadedBy>(value);
    readRecord<Document>(value);
    readRecord<FollowUpPlanLibraryEntry>(value);
    readRecord<Goal>(value);
    readRecord<GoalLibraryEntry>(value);
    readRecord<MentionsCounters>(value);
    readRecord<ThinkingStep>(value);
    readRecord<Message>(value);
    readRecord<Note>(value);
    // These types live in the step_list namespace, and with no using directive in this file the
    // prefix is needed on each.
    readRecord<step_list::OnboardingStepSummary>(value);
    readRecord<step_list::SupporterCardSummary>(value);
    readRecord<step_list::OnboardingSummary>(value);
    readRecord<step_list::QANextResponse>(value);
    readRecord<step_list::OnboardingSubstep>(value);
    readRecord<step_list::OnboardingStep>(value);
    readRecord<step_list::OnboardingConfig>(value);
    readRecord<step_list::StepStatus>(value);
    readRecord<step_list::OnboardingStatus>(value);
    readRecord<OperatesCandidate>(value);
    // Not a repeat of the line above: the singular and the plural are two types, each with its own
    // reader. The same goes for other close pairs further down, such as PlanSheet and
    // PlanSheetsResponse.
    readRecord<OperatesCandidates>(value);
    readRecord<PaginationMeta>(value);
    readRecord<pending_action::PendingRecipient>(value);
    readRecord<PeriodActivityReport>(value);
    readRecord<PlaybookLibraryEntry>(value);
    readRecord<LibraryPlaybookDetail>(value);
    readRecord<PlaybookImportResult>(value);
    readRecord<PlaybookNoteEntry>(value);
    readRecord<ProjectMemberCounts>(value);
    readRecord<Project>(value);
    readRecord<ProjectMember>(value);
    readRecord<ProjectContextFile>(value);
    readRecord<ProjectContext>(value);
    readRecord<GoalSpec>(value);
    readRecord<GoalProposalAmbiguity>(value);
    readRecord<GoalProposal>(value);
    readRecord<InputStreamSpec>(value);
    readRecord<MandateSpec>(value);
    readRecord<PlaybookValidity>(value);
    readRecord<PlaybookSpec>(value);
    readRecord<PlaybookConflict>(value);
    readRecord<SubjectSpec>(value);
    readRecord<WhatImSeeing>(value);
    readRecord<GoalProgressItem>(value);
    readRecord<WhereYouStand>(value);
    readRecord<WhatMovedNote>(value);
    readRecord<WhatMovedMention>(value);
    readRecord<WhatMoved>(value);
    readRecord<TouchedSubjectActivity>(value);
    readRecord<WhoElseMoved>(value);
    readRecord<NextWeekAction>(value);
    readRecord<WhatIdDoNext>(value);
    readRecord<SubjectReport>(value);
    readRecord<SubjectRegion>(value);
    readRecord<ReportSlot>(value);
    readRecord<SubjectReportRow>(value);
    readRecord<GoalReportRow>(value);
    readRecord<ReportListItem>(value);
    readRecord<ReportGroup>(value);
    readRecord<ReportsListResponse>(value);
    readRecord<Routine>(value);
    readRecord<CheckinLibraryEntry>(value);
    readRecord<CheckinImportResult>(value);
    readRecord<ScreenSnapshotModule>(value);
    readRecord<ScreenSnapshot>(value);
    readRecord<OwnWorkspace>(value);
    readRecord<SupporterOf>(value);
    readRecord<SessionTeamMembership>(value);
    readRecord<AiConsentStatus>(value);
    readRecord<SessionContext>(value);
    readRecord<SkillCatalogItem>(value);
    readRecord<SocialParticipant>(value);
    readRecord<SocialDMMessage>(value);
    readRecord<SocialMessagesResponse>(value);
    readRecord<StrategyReference>(value);
    readRecord<Strategy>(value);
    readRecord<ProposedSubject>(value);
    readRecord<CompetitionWarning>(value);
    readRecord<Subject>(value);
    readRecord<CanonicalConstituency>(value);
    readRecord<TaskRef>(value);
    readRecord<TaskHistoryEntry>(value);
    readRecord<TaskProgressNotePreview>(value);
    readRecord<Task>(value);
    readRecord<TeamMemberPermissions>(value);
    readRecord<TrackedEvent>(value);
    readRecord<User>(value);
    readRecord<VerticalOnboardingState>(value);
    readRecord<WidgetSpec>(value);
    readRecord<ActionQueueSuppression>(value);
    readRecord<BulkOperator>(value);
    readRecord<ActionItemPrimaryAction>(value);
    readRecord<ActionConnectHint>(value);
    readRecord<RecipientSuggestion>(value);
    readRecord<ActionOption>(value);
    readRecord<ActionItem>(value);
    readRecord<ActionQueue>(value);
    readRecord<PreviewItemTrailing>(value);
    readRecord<WidgetItemMarker>(value);
    readRecord<WidgetDetailRow>(value);
    readRecord<WidgetItemExpansion>(value);
    readRecord<HomeWidgetPreviewItem>(value);
    readRecord<HomeWidgetStat>(value);
    readRecord<HomeWidgetStreamOverlayMetric>(value);
    readRecord<HomeWidgetMultiSeries>(value);
    readRecord<HomeWidgetPreviewVisual>(value);
    readRecord<HomeWidgetAnalysis>(value);
    readRecord<SuggestedAction>(value);
    readRecord<HomeWidgetPlaybar>(value);
    readRecord<DeckVersion>(value);
    readRecord<OAuthConnection>(value);
    readRecord<ProductConnectionAccount>(value);
    readRecord<ProductConnection>(value);
    readRecord<WidgetCustomization>(value);
    readRecord<DashboardConfig>(value);
    readRecord<CatalogEntry>(value);
    readRecord<MenuCounts>(value);
    readRecord<IngestionConnectorStatus>(value);
    readRecord<ModulePickerCatalogEntry>(value);
    readRecord<ModulePickerCatalog>(value);
    readRecord<BrandKitAckResult>(value);
    readRecord<ConnectVia>(value);
    readRecord<ConnectionPlanRow>(value);
    readRecord<NoConnectionNeededEntry>(value);
    readRecord<ConnectionPlanResponse>(value);
    readRecord<ConnectionPlanAckResult>(value);
    readRecord<DecisionRowDto>(value);
    readRecord<DecisionGroupDto>(value);
    readRecord<DecisionsPlanResponse>(value);
    readRecord<DecisionsPlanCommitResult>(value);
    readRecord<PlanSheetRow>(value);
    readRecord<PlanSheetQuestion>(value);
    readRecord<PlanSheet>(value);
    readRecord<PlanSheetsResponse>(value);
    readRecord<PlanSheetApproveResult>(value);
    readRecord<ReviewPlanRow>(value);
    readRecord<ReviewMoments>(value);
    readRecord<ReviewPlanResponse>(value);
    readRecord<ActivateFailure>(value);
    readRecord<ActivateResult>(value);
    readRecord<RowPatchResult>(value);
    readRecord<RulesPlanFlagRow>(value);
    readRecord<RulesPlanSkipRow>(value);
    readRecord<RulesPlanData>(value);
    readRecord<CommitRulesPlanResult>(value);
    readRecord<StrategizeGoalEntry>(value);
    readRecord<StartSessionResult>(value);
    readRecord<CadenceChoice>(value);
    readRecord<TrackingConnectProvider>(value);
    readRecord<TrackingSectionDto>(value);
    readRecord<TrackingCatalogEntry>(value);
    readRecord<TrackingPlanResponse>(value);
    readRecord<TrackingPlanCommitResult>(value);
    readRecord<CadenceOption>(value);
    readRecord<WatchTableRow>(value);
    readRecord<WatchPlanSection>(value);
    readRecord<AutomaticRow>(value);
    readRecord<WatchPlanFailure>(value);
    readRecord<WatchPlanResponse>(value);
    readRecord<WatchPlanCommitResult>(value);
    readRecord<CompetitorPlatformHandle>(value);
    readRecord<CompetitorProposalEntry>(value);
    readRecord<CompetitorOutcomeEntry>(value);
    readRecord<TeamInviteDispatchFailure>(value);
    readRecord<TeamInvitesSaveResult>(value);
    readRecord<WalkerProgress>(value);
    readRecord<WalkerCurrentSubstep>(value);
    readRecord<ResearchPieceStatus>(value);
    readRecord<WalkerState>(value);
    readRecord<WalkerCompletion>(value);
    readRecord<SubstepCandidate>(value);
    readRecord<SubstepGenerateResult>(value);
    readRecord<ConditionalConnectionGap>(value);
    readRecord<PersonaConnectionEntry>(value);
    readRecord<LinkedInCompanyOption>(value);
    readRecord<LinkedInCompanyAnchor>(value);
    readRecord<IdentityHintHandle>(value);
    readRecord<IdentityHint>(value);
    readRecord<ResearchSubstepEntry>(value);
    readRecord<AchievementProposalEntry>(value);
    readRecord<PendingActionSnapshot>(value);
    readRecord<SetupSessionHandle>(value);
}

} // namespace

// The whole input is the JSON text, with no leading bytes taken off as choices, so a corpus file
// for this target is a plain JSON document. data and size are the parameters the macro declares.
MORVANE_FUZZ_TARGET(records)
{
    // The bytes carry no terminating zero, so the length is passed along. QByteArray copies them,
    // and the parser works on that copy rather than on the fuzzer's buffer.
    const std::optional<Json> parsed = json::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Text that does not parse is an ordinary outcome, not a failure: it reaches no reader and
    // ends with the same 0 as a full run.
    if (!parsed) return 0;
    // The top value goes in whatever its kind, so a bare number, string or null also tests how the
    // readers refuse something that is not an object.
    readEveryRecord(*parsed);
    // The members a reader meets inside a reply: each object and array one level down.
    if (parsed->is_object() || parsed->is_array()) {
        // Caps the inner values at eight, which bounds the work however wide the input is: at most
        // nine passes over the list, or 9 x 195 = 1755 readRecord calls.
        int taken = 0;
        // For an object this walks the member values, not the names. An empty object or array
        // gives no turns, and the pass above is then the only one.
        for (const Json& inner : *parsed) {
            // The kind is tested first, so the count rises only for objects and arrays, and plain
            // values use up none of the eight places. [1, {"a": 2}, "x", [3]] hands on {"a": 2}
            // and [3] and leaves taken at 2. With ten objects the first eight see 0 to 7 and are
            // read; the last two see 8 and 9 and are passed over. Deeper values are not picked:
            // {"a": {"b": {}}} hands on {"b": {}}, but not the innermost {} by itself.
            if ((inner.is_object() || inner.is_array()) && taken++ < 8) readEveryRecord(inner);
        }
    }
    // Refused and accepted inputs end alike with 0, which libFuzzer takes as leave to keep the
    // input in its corpus.
    return 0;
}
