/*
 * Turns the provider's recorded picks into caption and value maps for the view, and clears them on
 * request before going back to the flow choice.
 */
#include "features/onboarding/walker/stub_landing_controller.h"

#include "features/onboarding/vertical/vertical_flow_rules.h"
#include "features/onboarding/vertical/vertical_onboarding_provider.h"

StubLandingController::StubLandingController(AppServices& services, QObject* parent)
    : VerticalFlowPageController(QString::fromLatin1(vertical_flow::kStubRoute), services, parent)
{
}

QVariantList StubLandingController::rows() const
{
    const VerticalOnboardingProvider* p = provider();
    // Without a provider the list is empty, as it is when nothing was picked.
    if (!p) return {};
    QVariantList out;
    for (const vertical_flow::PickedRow& row : vertical_flow::pickedRows(p->state(), VerticalOnboardingProvider::config()))
        out << QVariantMap{{"caption", row.caption}, {"value", row.value}};
    return out;
}

void StubLandingController::resetAndStartOver()
{
    VerticalOnboardingProvider* p = provider();
    if (!p) return;
    // Reset first, so the choice route is opened after the picks were cleared.
    p->reset();
    replaceIfShown(QString::fromLatin1(vertical_flow::kChoiceRoute));
}
