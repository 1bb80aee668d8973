/*
 * Converts answer types to and from their words through one table, which all three functions
 * search.
 */
#include "features/onboarding/walker/substeps/substep_contract.h"

#include "utils/json_enum.h"

namespace SubstepAnswerType {

namespace {
// Each row holds the value, its wire word and its member name: fromWire() and wireOf() deal in the
// second column, describe() in the third.
const json::enums::Entry<Value> kWords[] = {
    {SingleSelect, "single-select", "singleSelect"},
    {MultiSelect, "multi-select", "multiSelect"},
    {Text, "text", "text"},
    {Oauth, "oauth", "oauth"},
    {FileUpload, "file-upload", "fileUpload"},
    {ApiKeyPaste, "api-key-paste", "apiKeyPaste"},
    {GoalProposal, "goal-proposal", "goalProposal"},
    {StrategyProposal, "strategy-proposal", "strategyProposal"},
};
} // namespace

// Throws instead of falling back to a default, so callers must be ready for std::invalid_argument
// on an unknown word.
Value fromWire(const QString& word)
{
    if (const auto value = json::enums::find(std::optional<QString>(word), kWords)) return *value;
    throw std::invalid_argument(QStringLiteral("Unknown answerType \"%1\" \u2014 extend `SubstepAnswerType` and update "
                                               "`SubstepRendererRegistry`.")
                                    .arg(word)
                                    .toStdString());
}

QString wireOf(Value value) { return json::enums::wireOf(value, kWords); }

QString describe(Value value) { return json::enums::describe("SubstepAnswerType", value, kWords); }

} // namespace SubstepAnswerType
