#pragma once

// The contract between the walker page and its substep cards: the answer types with their wire
// words, what a card is given (SubstepDescriptor) and what it hands back (SubstepResult).

#include "utils/json.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <stdexcept>

// How a module substep is answered; its wire word is matched exactly, case included.
namespace SubstepAnswerType {
Q_NAMESPACE
QML_ELEMENT
enum Value { SingleSelect, MultiSelect, Text, Oauth, FileUpload, ApiKeyPaste, GoalProposal, StrategyProposal };
Q_ENUM_NS(Value)

// The member of the word. Any other word, the empty one included, throws std::invalid_argument:
// Unknown answerType "<word>" — extend `SubstepAnswerType` and update `SubstepRendererRegistry`.
Value fromWire(const QString& word);
QString wireOf(Value value);
// "SubstepAnswerType.singleSelect".
QString describe(Value value);
} // namespace SubstepAnswerType

// What a card is given, fixed for its life.
struct SubstepDescriptor {
    QString moduleId;
    QString substepId;
    SubstepAnswerType::Value answerType = SubstepAnswerType::Text;
    // Always an object: the card's parameters.
    Json config = Json::object();
};

// What a card hands back: the "editedOutputs" of the commit.
struct SubstepResult {
    Json editedOutputs = Json::object();
};

// Called once for each confirmation by the user.
using SubstepCommit = std::function<void(SubstepResult)>;
