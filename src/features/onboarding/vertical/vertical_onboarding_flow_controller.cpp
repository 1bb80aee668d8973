/*
 * Turns the provider's state into one of four views and works out heading, cards and layout from
 * that view on every read, so no copy of the answers can go stale here. Taps and the back arrow
 * change the provider, and providerChanged() announces the new values and starts the move to the
 * ready page once nothing is left to ask. The page's own state is just the available width and the
 * flag for a pending move.
 */
#include "features/onboarding/vertical/vertical_onboarding_flow_controller.h"

#include "features/onboarding/vertical/vertical_flow_rules.h"
#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "utils/frame_scheduler.h"

#include <QColor>

using namespace vertical_onboarding;

namespace {

QVariantMap flowCard(const QString& id, const QString& title, const QString& description, const QString& icon,
                     quint32 color)
{
    // fromRgba keeps the alpha byte of the colour; the plain QColor constructor from a QRgb would
    // ignore it.
    return {{"id", id}, {"title", title}, {"description", description}, {"icon", icon}, {"accent", QColor::fromRgba(color)}};
}

} // namespace

VerticalOnboardingFlowController::VerticalOnboardingFlowController(AppServices& services, QObject* parent)
    : VerticalFlowPageController(QString::fromLatin1(vertical_flow::kFlowRoute), services, parent)
{
    // A restored state can be finished already, and then no later change would start the move.
    leaveIfFinished();
}

VerticalOnboardingFlowController::View VerticalOnboardingFlowController::view() const
{
    const VerticalOnboardingProvider* p = provider();
    // The order matters: a missing provider reads as Loading, so the other views can use
    // provider() without a null check. A chosen vertical without a waiting step is Finished, also
    // when its id is unknown.
    if (!p || !p->hydrated()) return View::Loading;
    if (!p->state().verticalId) return View::VerticalChoice;
    return p->currentStep() ? View::Question : View::Finished;
}

QString VerticalOnboardingFlowController::heading() const
{
    switch (view()) {
    case View::VerticalChoice: return QString::fromLatin1(kChoiceHeading);
    case View::Question: return provider()->currentStep()->title;
    case View::Loading:
    case View::Finished: break;
    }
    return {};
}

QString VerticalOnboardingFlowController::subtitle() const
{
    switch (view()) {
    case View::VerticalChoice: return QString::fromLatin1(kChoiceLine);
    case View::Question: return provider()->currentStep()->subtitle.value_or(QString());
    case View::Loading:
    case View::Finished: break;
    }
    return {};
}

QVariantList VerticalOnboardingFlowController::options() const
{
    QVariantList out;
    switch (view()) {
    case View::VerticalChoice:
        for (const Vertical& v : VerticalOnboardingProvider::config().verticals)
            out << flowCard(v.id, v.label, v.description, v.icon, v.color);
        break;
    case View::Question:
        for (const OnboardingOption& o : provider()->currentStep()->options)
            out << flowCard(o.id, o.label, o.description, o.icon, o.color);
        break;
    case View::Loading:
    case View::Finished: break;
    }
    return out;
}

// Column count and card form are asked for with width 0, the card width with the real one.
choice_cards::OptionLayout VerticalOnboardingFlowController::layoutFor(double width) const
{
    int count = 0;
    switch (view()) {
    case View::VerticalChoice: count = int(VerticalOnboardingProvider::config().verticals.size()); break;
    case View::Question: count = int(provider()->currentStep()->options.size()); break;
    case View::Loading:
    case View::Finished: break;
    }
    return choice_cards::optionLayout(count, width);
}

void VerticalOnboardingFlowController::setAvailableWidth(double width)
{
    // An unchanged width must stay silent, or a view that sets the width in answer to changed()
    // could loop.
    if (width == m_availableWidth) return;
    m_availableWidth = width;
    Q_EMIT changed();
}

void VerticalOnboardingFlowController::choose(const QString& id)
{
    VerticalOnboardingProvider* p = provider();
    switch (view()) {
    case View::VerticalChoice:
        if (VerticalOnboardingProvider::config().find(id)) p->selectVertical(id);
        break;
    case View::Question: {
        const vertical_onboarding::OnboardingStep* step = p->currentStep();
        // The provider's select() stores whatever it gets, so the id is checked here; a late tap
        // on a card of the previous view is dropped.
        if (step->option(id)) p->select(step->id, id);
        break;
    }
    case View::Loading:
    case View::Finished: break;
    }
}

void VerticalOnboardingFlowController::back()
{
    switch (view()) {
    case View::VerticalChoice: replaceIfShown(QString::fromLatin1(vertical_flow::kChoiceRoute)); break;
    case View::Question:
    // Stepping back while Finished reopens the last question before the pending move runs.
    case View::Finished: provider()->goBack(); break;
    case View::Loading: break;
    }
}

void VerticalOnboardingFlowController::providerChanged()
{
    Q_EMIT changed();
    leaveIfFinished();
}

void VerticalOnboardingFlowController::leaveIfFinished()
{
    // At most one callback waits at a time, however many changes arrive within the frame.
    if (m_leaving || view() != View::Finished) return;
    m_leaving = true;
    // The page may be destroyed before the frame ends; the callback then does nothing.
    QPointer<VerticalOnboardingFlowController> self(this);
    root().frames()->addPostFrameCallback([self] {
        if (!self) return;
        // Cleared before the check, so that a user who stepped back can finish again and schedule
        // a new move.
        self->m_leaving = false;
        // The state may have moved on during the frame (a step back): stay then.
        if (self->view() == View::Finished) self->replaceIfShown(QString::fromLatin1(vertical_flow::kReadyRoute));
    });
}
