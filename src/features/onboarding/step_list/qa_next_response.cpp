/*
 * Turns one interview reply into a QANextResponse in a single pass. "done" is read first and
 * splits the work: a finished interview returns at once with its summary and extracted data, and
 * otherwise the question and its answer settings are filled in.
 */
#include "features/onboarding/step_list/qa_next_response.h"

#include "utils/json_read.h"

using namespace json::exact;

namespace step_list {

QAAnswerType qaAnswerTypeFromWire(const std::optional<QString>& word)
{
    if (word == QStringLiteral("single-select")) return QAAnswerType::singleSelect;
    if (word == QStringLiteral("multi-select")) return QAAnswerType::multiSelect;
    if (word == QStringLiteral("oauth")) return QAAnswerType::oauth;
    if (word == QStringLiteral("file-upload")) return QAAnswerType::fileUpload;
    return QAAnswerType::text;
}

QANextResponse QANextResponse::fromJson(const Json& json)
{
    QANextResponse r;
    const Json* done = at(json, "done");
    // A missing "done", or one that is no boolean, such as the text "true", counts as false, so
    // the reply is read as a question.
    r.done = done && done->is_boolean() && done->get<bool>();
    if (r.done) {
        r.summary = optText(json, "summary");
        if (const Json* data = optObject(json, "extractedData")) r.extractedData = *data;
        return r;
    }
    r.question = optText(json, "question");
    r.answerType = qaAnswerTypeFromWire(optText(json, "answerType"));
    if (const Json* options = optList(json, "options")) {
        QStringList list;
        for (const Json& option : *options) list << json::toText(option);
        r.options = list;
    }
    // Free text is allowed unless the reply says false.
    r.allowFreeText = optBool(json, "allowFreeText").value_or(true);
    r.rationale = optText(json, "rationale");
    r.requiredConnection = optText(json, "requiredConnection");
    return r;
}

} // namespace step_list
