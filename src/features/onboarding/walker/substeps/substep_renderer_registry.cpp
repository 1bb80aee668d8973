/*
 * Chooses the QML component and the C++ state for a substep by its answer type. build() looks the
 * type up in a constant table, calls that row's factory and pairs the state with the component's
 * URL. A factory may decline by returning null; that case, like a type without a factory, ends in
 * the placeholder card and a logged warning. The factories share one signature so that the table
 * can hold them as plain function pointers.
 */
#include "features/onboarding/walker/substeps/substep_renderer_registry.h"

#include "app/app_services.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/proposals/goals/onboarding_goal_proposal_state.h"
#include "features/onboarding/walker/substeps/api_key_paste_card.h"
#include "features/onboarding/walker/substeps/file_upload_card.h"
#include "features/onboarding/walker/substeps/oauth_substep_card.h"
#include "features/onboarding/walker/substeps/strategy_proposal_substep_card.h"

namespace {

using Factory = std::unique_ptr<SubstepCardState> (*)(const SubstepBuildContext&, SubstepDescriptor, SubstepCommit);

// For cards that need nothing from the build context; the parameter is there only to match
// Factory.
template<class State>
std::unique_ptr<SubstepCardState> make(const SubstepBuildContext&, SubstepDescriptor descriptor, SubstepCommit onCommit)
{
    return std::make_unique<State>(std::move(descriptor), std::move(onCommit));
}

// A payload that cannot be read gets no card (the placeholder shows instead).
std::unique_ptr<SubstepCardState> makeGoal(const SubstepBuildContext&, SubstepDescriptor descriptor, SubstepCommit onCommit)
{
    // Read before the descriptor is moved into the state, which takes the parsed proposal as well.
    std::optional<GoalProposal> proposal = OnboardingGoalProposalState::readProposal(descriptor);
    if (!proposal) return nullptr;
    return std::make_unique<OnboardingGoalProposalState>(std::move(descriptor), std::move(onCommit), std::move(*proposal));
}

// Without services the card gets a null client: it is still built and can be skipped, but locking
// in or tweaking shows its failure message.
std::unique_ptr<SubstepCardState> makeStrategy(const SubstepBuildContext& context, SubstepDescriptor descriptor,
                                               SubstepCommit onCommit)
{
    return std::make_unique<StrategyProposalCardState>(std::move(descriptor), std::move(onCommit), context.push,
                                                       context.services ? &context.services->http() : nullptr);
}

// For cards that take the services pointer themselves; it is passed on as it is, null included.
template<class State>
std::unique_ptr<SubstepCardState> makeWithRoot(const SubstepBuildContext& context, SubstepDescriptor descriptor,
                                               SubstepCommit onCommit)
{
    return std::make_unique<State>(std::move(descriptor), std::move(onCommit), context.services);
}

struct Entry {
    SubstepAnswerType::Value answerType;
    const char* component; // under the onboarding module, with its folder
    Factory factory;
};

// Every answer type has a row; the cards of later steps keep the unimplemented one until they land.
constexpr Entry kRegistry[] = {
    {SubstepAnswerType::SingleSelect, "walker/substeps/SingleSelectCard.qml", &make<SingleSelectCardState>},
    {SubstepAnswerType::MultiSelect, "walker/substeps/MultiSelectCard.qml", &make<MultiSelectCardState>},
    {SubstepAnswerType::Text, "walker/substeps/TextEditCard.qml", &make<TextEditCardState>},
    {SubstepAnswerType::Oauth, "walker/substeps/OauthSubstepCard.qml", &makeWithRoot<OauthSubstepCardState>},
    {SubstepAnswerType::FileUpload, "walker/substeps/FileUploadCard.qml", &makeWithRoot<FileUploadCardState>},
    {SubstepAnswerType::ApiKeyPaste, "walker/substeps/ApiKeyPasteCard.qml", &make<ApiKeyPasteCardState>},
    {SubstepAnswerType::GoalProposal, "proposals/goals/OnboardingGoalProposalCard.qml", &makeGoal},
    {SubstepAnswerType::StrategyProposal, "walker/substeps/StrategyProposalSubstepCard.qml", &makeStrategy},
};

// The pointer refers into the constant table, so it stays valid for the whole run; null means the
// type has no row.
const Entry* entryOf(SubstepAnswerType::Value answerType)
{
    for (const Entry& entry : kRegistry) {
        if (entry.answerType == answerType) return &entry;
    }
    return nullptr;
}

QUrl componentUrl(const char* file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Onboarding/") + QLatin1String(file));
}

} // namespace

// Looks at the table only. A type with a card can still end in the placeholder when its factory
// declines the payload, as makeGoal does.
bool SubstepRendererRegistry::hasCard(SubstepAnswerType::Value answerType)
{
    const Entry* entry = entryOf(answerType);
    return entry && entry->factory;
}

SubstepRenderer SubstepRendererRegistry::build(const SubstepBuildContext& context, SubstepDescriptor descriptor,
                                               SubstepCommit onCommit)
{
    const Entry* entry = entryOf(descriptor.answerType);
    if (entry && entry->factory) {
        // The descriptor and callback are passed as copies, not moved: if the factory returns
        // null, the placeholder below still needs both.
        if (std::unique_ptr<SubstepCardState> state = entry->factory(context, descriptor, onCommit))
            return {componentUrl(entry->component), std::move(state)};
    }
    auto state = std::make_unique<UnimplementedRendererState>(std::move(descriptor), std::move(onCommit));
    // The message comes from the state, because the descriptor has been moved into it.
    qCWarning(lcOnboarding).noquote() << "[SubstepRendererRegistry] " + state->message();
    return {componentUrl("walker/substeps/UnimplementedSubstepCard.qml"), std::move(state)};
}
