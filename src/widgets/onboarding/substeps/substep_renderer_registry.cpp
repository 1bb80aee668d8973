/*
 * Chooses the card for an onboarding substep from its answer type, pairing a QML component's url
 * with the state object behind it. A constant table maps types to component files and factories;
 * build() runs the matching factory, or falls back to the unimplemented card with a logged
 * warning. hasCard() applies the same test without building anything.
 */
#include "widgets/onboarding/substeps/substep_renderer_registry.h"

#include "services/onboarding/onboarding_log.h"

namespace {

using Factory = std::unique_ptr<SubstepCardState> (*)(const SubstepBuildContext&, SubstepDescriptor, SubstepCommit);

// Gives state classes with differing constructors one signature, so that their addresses fit the
// table; the context goes unused here.
template<class State>
std::unique_ptr<SubstepCardState> make(const SubstepBuildContext&, SubstepDescriptor descriptor, SubstepCommit onCommit)
{
    return std::make_unique<State>(std::move(descriptor), std::move(onCommit));
}

// The goal card needs its own factory because its state also takes the context's clock.
std::unique_ptr<SubstepCardState> makeGoal(const SubstepBuildContext& context, SubstepDescriptor descriptor, SubstepCommit onCommit)
{
    return std::make_unique<GoalProposalSubstepState>(std::move(descriptor), std::move(onCommit), context.clock);
}

// Component and factory are set together or both null; a null factory marks a type without a card,
// so componentUrl() never receives a null name from the table.
struct Entry {
    SubstepAnswerType::Value answerType;
    const char* component; // under the module's widgets/onboarding/substeps/
    Factory factory;
};

// Every answer type has a row; the cards of later steps keep the unimplemented one until they land.
constexpr Entry kRegistry[] = {
    {SubstepAnswerType::SingleSelect, "SingleSelectCard.qml", &make<SingleSelectCardState>},
    {SubstepAnswerType::MultiSelect, "MultiSelectCard.qml", &make<MultiSelectCardState>},
    {SubstepAnswerType::Text, "TextEditCard.qml", &make<TextEditCardState>},
    {SubstepAnswerType::Oauth, nullptr, nullptr},
    {SubstepAnswerType::FileUpload, nullptr, nullptr},
    {SubstepAnswerType::ApiKeyPaste, nullptr, nullptr},
    {SubstepAnswerType::GoalProposal, "GoalProposalSubstepCard.qml", &makeGoal},
    {SubstepAnswerType::StrategyProposal, nullptr, nullptr},
};

const Entry* entryOf(SubstepAnswerType::Value answerType)
{
    for (const Entry& entry : kRegistry) {
        if (entry.answerType == answerType) return &entry;
    }
    return nullptr;
}

QUrl componentUrl(const char* file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/widgets/onboarding/substeps/") + QLatin1String(file));
}

} // namespace

bool SubstepRendererRegistry::hasCard(SubstepAnswerType::Value answerType)
{
    const Entry* entry = entryOf(answerType);
    // Having a row is not enough: Oauth is found in the table, but its null factory makes this
    // false.
    return entry && entry->factory;
}

SubstepRenderer SubstepRendererRegistry::build(const SubstepBuildContext& context, SubstepDescriptor descriptor,
                                               SubstepCommit onCommit)
{
    // The answer type is read here, before the descriptor is moved into a state.
    const Entry* entry = entryOf(descriptor.answerType);
    if (entry && entry->factory)
        return {componentUrl(entry->component), entry->factory(context, std::move(descriptor), std::move(onCommit))};
    auto state = std::make_unique<UnimplementedRendererState>(std::move(descriptor), std::move(onCommit));
    // The message is read while state still owns the object; the return below moves it away.
    qCWarning(lcOnboarding).noquote() << "[SubstepRendererRegistry] " + state->message();
    return {componentUrl("UnimplementedSubstepCard.qml"), std::move(state)};
}
