#include "features/onboarding/onboarding_feature.h"

#include "routing/page_registry.h"

#include <QUrl>

namespace {
// Each page of the route table that onboarding shows, by its name, and its file in the module.
struct OnboardingPageFile {
    const char* page;
    const char* file;
};

constexpr OnboardingPageFile kOnboardingPages[] = {
    {"AiConsentPage", "entry/AiConsentPage.qml"},
    {"FlowChoicePage", "entry/FlowChoicePage.qml"},
    {"ModulePickerPage", "walker/ModulePickerPage.qml"},
    {"OnboardingAchievementPage", "proposals/OnboardingAchievementPage.qml"},
    {"OnboardingBrandKitPage", "plans/OnboardingBrandKitPage.qml"},
    {"OnboardingCompetitorsPage", "proposals/OnboardingCompetitorsPage.qml"},
    {"OnboardingCompletePage", "walker/OnboardingCompletePage.qml"},
    {"OnboardingConditionalConnectPage", "walker/OnboardingConditionalConnectPage.qml"},
    {"OnboardingConnectPage", "walker/OnboardingConnectPage.qml"},
    {"OnboardingConnectionPlanPage", "plans/OnboardingConnectionPlanPage.qml"},
    {"OnboardingDecisionsPlanPage", "plans/OnboardingDecisionsPlanPage.qml"},
    {"OnboardingEntryPage", "entry/OnboardingEntryPage.qml"},
    {"OnboardingFootprintPage", "proposals/OnboardingFootprintPage.qml"},
    {"OnboardingGoalsPage", "proposals/OnboardingGoalsPage.qml"},
    {"OnboardingImportantDatesPage", "proposals/OnboardingImportantDatesPage.qml"},
    {"OnboardingLabPage", "lab/OnboardingLabPage.qml"},
    {"OnboardingPage", "step_list/OnboardingPage.qml"},
    {"OnboardingPersonaPickPage", "entry/OnboardingPersonaPickPage.qml"},
    {"OnboardingPlanSheetPage", "plans/OnboardingPlanSheetPage.qml"},
    {"OnboardingQATestPage", "step_list/OnboardingQATestPage.qml"},
    {"OnboardingReadyPage", "vertical/OnboardingReadyPage.qml"},
    {"OnboardingResearchPage", "research/OnboardingResearchPage.qml"},
    {"OnboardingReviewPlanPage", "plans/OnboardingReviewPlanPage.qml"},
    {"OnboardingRulesPlanPage", "plans/OnboardingRulesPlanPage.qml"},
    {"OnboardingStrategizePage", "proposals/OnboardingStrategizePage.qml"},
    {"OnboardingSubjectsPage", "proposals/OnboardingSubjectsPage.qml"},
    {"OnboardingSummaryPage", "step_list/OnboardingSummaryPage.qml"},
    {"OnboardingTrackingPlanPage", "plans/OnboardingTrackingPlanPage.qml"},
    {"OnboardingVerticalQAPage", "step_list/OnboardingVerticalQAPage.qml"},
    {"OnboardingWalkerPage", "walker/OnboardingWalkerPage.qml"},
    {"OnboardingWatchPlanPage", "plans/OnboardingWatchPlanPage.qml"},
    {"OnboardingWelcomePage", "entry/OnboardingWelcomePage.qml"},
    {"StubLandingPage", "walker/StubLandingPage.qml"},
    {"TeamInvitesPage", "walker/TeamInvitesPage.qml"},
    {"VerticalOnboardingFlow", "vertical/VerticalOnboardingFlow.qml"},
};
} // namespace

OnboardingFeature::OnboardingFeature(Core& core)
{
    PageRegistry& pages = core.made<PageRegistry>();
    for (const OnboardingPageFile& entry : kOnboardingPages) {
        pages.add(QString::fromLatin1(entry.page),
                  QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Onboarding/") + QLatin1String(entry.file)));
    }
}
