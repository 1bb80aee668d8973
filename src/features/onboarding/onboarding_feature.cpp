/*
 * Registers the onboarding pages with the page registry. A constant table pairs each page name
 * with its QML file and with a function that, given the root, returns a builder for the page's
 * controller. The feature's constructor walks the table once and hands every row to the registry.
 * No controller is made during that walk: each later call of a builder makes a new one over the
 * same root. The builders hold the root by reference, so it has to outlive them.
 */
#include "features/onboarding/onboarding_feature.h"

#include "features/onboarding/entry/ai_consent_controller.h"
#include "features/onboarding/entry/flow_choice_controller.h"
#include "features/onboarding/entry/onboarding_entry_controller.h"
#include "features/onboarding/entry/onboarding_persona_pick_controller.h"
#include "features/onboarding/entry/onboarding_welcome_controller.h"
#include "features/onboarding/lab/onboarding_lab_controller.h"
#include "features/onboarding/plans/onboarding_brand_kit_controller.h"
#include "features/onboarding/plans/onboarding_connection_plan_controller.h"
#include "features/onboarding/plans/onboarding_decisions_plan_controller.h"
#include "features/onboarding/plans/onboarding_plan_sheet_controller.h"
#include "features/onboarding/plans/onboarding_review_plan_controller.h"
#include "features/onboarding/plans/onboarding_rules_plan_controller.h"
#include "features/onboarding/plans/onboarding_tracking_plan_controller.h"
#include "features/onboarding/plans/onboarding_watch_plan_controller.h"
#include "features/onboarding/proposals/onboarding_achievement_controller.h"
#include "features/onboarding/proposals/onboarding_competitors_controller.h"
#include "features/onboarding/proposals/onboarding_footprint_controller.h"
#include "features/onboarding/proposals/onboarding_goals_controller.h"
#include "features/onboarding/proposals/onboarding_important_dates_controller.h"
#include "features/onboarding/proposals/onboarding_strategize_controller.h"
#include "features/onboarding/proposals/onboarding_subjects_controller.h"
#include "features/onboarding/research/onboarding_research_controller.h"
#include "features/onboarding/step_list/onboarding_page_controller.h"
#include "features/onboarding/step_list/onboarding_qa_page_controller.h"
#include "features/onboarding/step_list/onboarding_summary_controller.h"
#include "features/onboarding/vertical/onboarding_ready_controller.h"
#include "features/onboarding/vertical/vertical_onboarding_flow_controller.h"
#include "features/onboarding/walker/module_picker_page_controller.h"
#include "features/onboarding/walker/onboarding_complete_controller.h"
#include "features/onboarding/walker/onboarding_conditional_connect_controller.h"
#include "features/onboarding/walker/onboarding_connect_controller.h"
#include "features/onboarding/walker/onboarding_walker_controller.h"
#include "features/onboarding/walker/stub_landing_controller.h"
#include "features/onboarding/walker/team_invites_page_controller.h"
#include "routing/page_registry.h"

#include <QUrl>

namespace {
using OnboardingControllerMaker = PageRegistry::ControllerBuilder (*)(Core&);

// A page whose controller needs nothing from its route but the root.
template <class Controller>
PageRegistry::ControllerBuilder madeOver(Core& core)
{
    // The route state and arguments are ignored, so such a controller can't learn from its builder
    // how the page was opened. It is made without a parent, which leaves its ownership to whoever
    // calls the builder. The capture refers to the Core object itself and so stays valid after
    // this function returns, for as long as that object lives.
    return [&core](const RouteState&, const QVariantMap&) -> QObject* { return new Controller(core); };
}

// A page whose controller also reads the route's arguments.
template <class Controller>
PageRegistry::ControllerBuilder madeWithArguments(Core& core)
{
    // Works in two steps: the controller is fully constructed first and gets the arguments
    // afterwards, but before the caller sees it. A constructor used here therefore can't rely on
    // the arguments, and anything that depends on them belongs in setRouteArguments. A class
    // without that method fails to compile as soon as a table row names it.
    return [&core](const RouteState&, const QVariantMap& arguments) -> QObject* {
        auto* controller = new Controller(core);
        controller->setRouteArguments(arguments);
        return controller;
    };
}

// Each page of the route table that onboarding shows, by its name, its file in the module and
// what makes its controller.
struct OnboardingPageFile {
    // The name the page is registered under. Both strings in a row are literals, so the pointers
    // stay valid for the whole run, and both are decoded as Latin-1, so they must keep to that
    // character set.
    const char* page;
    // Relative to the module's resource folder and without a leading slash, because the prefix it
    // is joined to already ends in one: "entry/AiConsentPage.qml" ends up under
    // "Onboarding/entry/".
    const char* file;
    // A plain function pointer, which lets the table be constexpr; each template instantiation
    // named in a row converts to it. Calling it gives a builder, not yet a controller.
    OnboardingControllerMaker controller;
};

// A new page needs a row here and its controller's header above. The last column must fit the
// controller: madeOver on one that reads route arguments still compiles, but the arguments never
// reach it. Two pages may share a controller class, as OnboardingQATestPage and
// OnboardingVerticalQAPage do, since every builder call makes its own instance. The rows stand in
// order of page name for the reader's sake; the registration loop doesn't depend on it.
constexpr OnboardingPageFile kOnboardingPages[] = {
    {"AiConsentPage", "entry/AiConsentPage.qml", madeWithArguments<AiConsentController>},
    {"FlowChoicePage", "entry/FlowChoicePage.qml", madeWithArguments<FlowChoiceController>},
    {"ModulePickerPage", "walker/ModulePickerPage.qml", madeOver<ModulePickerPageController>},
    {"OnboardingAchievementPage", "proposals/OnboardingAchievementPage.qml", madeOver<OnboardingAchievementController>},
    {"OnboardingBrandKitPage", "plans/OnboardingBrandKitPage.qml", madeOver<OnboardingBrandKitController>},
    {"OnboardingCompetitorsPage", "proposals/OnboardingCompetitorsPage.qml", madeOver<OnboardingCompetitorsController>},
    {"OnboardingCompletePage", "walker/OnboardingCompletePage.qml", madeWithArguments<OnboardingCompleteController>},
    {"OnboardingConditionalConnectPage", "walker/OnboardingConditionalConnectPage.qml", madeOver<OnboardingConditionalConnectController>},
    {"OnboardingConnectPage", "walker/OnboardingConnectPage.qml", madeOver<OnboardingConnectController>},
    {"OnboardingConnectionPlanPage", "plans/OnboardingConnectionPlanPage.qml", madeOver<OnboardingConnectionPlanController>},
    {"OnboardingDecisionsPlanPage", "plans/OnboardingDecisionsPlanPage.qml", madeOver<OnboardingDecisionsPlanController>},
    {"OnboardingEntryPage", "entry/OnboardingEntryPage.qml", madeOver<OnboardingEntryController>},
    {"OnboardingFootprintPage", "proposals/OnboardingFootprintPage.qml", madeOver<OnboardingFootprintController>},
    {"OnboardingGoalsPage", "proposals/OnboardingGoalsPage.qml", madeOver<OnboardingGoalsController>},
    {"OnboardingImportantDatesPage", "proposals/OnboardingImportantDatesPage.qml", madeOver<OnboardingImportantDatesController>},
    {"OnboardingLabPage", "lab/OnboardingLabPage.qml", madeOver<OnboardingLabController>},
    {"OnboardingPage", "step_list/OnboardingPage.qml", madeOver<OnboardingPageController>},
    {"OnboardingPersonaPickPage", "entry/OnboardingPersonaPickPage.qml", madeOver<OnboardingPersonaPickController>},
    {"OnboardingPlanSheetPage", "plans/OnboardingPlanSheetPage.qml", madeOver<OnboardingPlanSheetController>},
    {"OnboardingQATestPage", "step_list/OnboardingQATestPage.qml", madeWithArguments<OnboardingQAPageController>},
    {"OnboardingReadyPage", "vertical/OnboardingReadyPage.qml", madeOver<OnboardingReadyController>},
    {"OnboardingResearchPage", "research/OnboardingResearchPage.qml", madeOver<OnboardingResearchController>},
    {"OnboardingReviewPlanPage", "plans/OnboardingReviewPlanPage.qml", madeOver<OnboardingReviewPlanController>},
    {"OnboardingRulesPlanPage", "plans/OnboardingRulesPlanPage.qml", madeOver<OnboardingRulesPlanController>},
    {"OnboardingStrategizePage", "proposals/OnboardingStrategizePage.qml", madeOver<OnboardingStrategizeController>},
    {"OnboardingSubjectsPage", "proposals/OnboardingSubjectsPage.qml", madeOver<OnboardingSubjectsController>},
    {"OnboardingSummaryPage", "step_list/OnboardingSummaryPage.qml", madeOver<OnboardingSummaryController>},
    {"OnboardingTrackingPlanPage", "plans/OnboardingTrackingPlanPage.qml", madeOver<OnboardingTrackingPlanController>},
    {"OnboardingVerticalQAPage", "step_list/OnboardingVerticalQAPage.qml", madeWithArguments<OnboardingQAPageController>},
    {"OnboardingWalkerPage", "walker/OnboardingWalkerPage.qml", madeOver<OnboardingWalkerController>},
    {"OnboardingWatchPlanPage", "plans/OnboardingWatchPlanPage.qml", madeOver<OnboardingWatchPlanController>},
    {"OnboardingWelcomePage", "entry/OnboardingWelcomePage.qml", madeOver<OnboardingWelcomeController>},
    {"StubLandingPage", "walker/StubLandingPage.qml", madeOver<StubLandingController>},
    {"TeamInvitesPage", "walker/TeamInvitesPage.qml", madeOver<TeamInvitesPageController>},
    {"VerticalOnboardingFlow", "vertical/VerticalOnboardingFlow.qml", madeOver<VerticalOnboardingFlowController>},
};
} // namespace

// The feature object keeps no state of its own; all its effect is in the registry, and the
// registered builders refer to core rather than to this object.
OnboardingFeature::OnboardingFeature(Core& core)
{
    // Bound as a reference, so the rows land in the root's registry and not in a copy of it.
    PageRegistry& pages = core.made<PageRegistry>();
    for (const OnboardingPageFile& entry : kOnboardingPages) {
        // The maker runs once per row at this point and binds the root; the controller's own
        // constructor waits until the builder is called.
        pages.add(QString::fromLatin1(entry.page),
                  QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Onboarding/") + QLatin1String(entry.file)),
                  entry.controller(core));
    }
}
