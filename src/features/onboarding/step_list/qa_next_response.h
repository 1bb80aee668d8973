#pragma once

// The question interview's next step, as GET "/onboarding/qa/next" gives it (the repository
// takes the reply's "data" off first): a question with its way of answering, or the end of the
// interview with what the assistant took from the answers. A key holding a value of the wrong
// kind fails the read with json::TypeError.

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace step_list {

enum class QAAnswerType { singleSelect, multiSelect, text, oauth, fileUpload };
// "single-select", "multi-select", "oauth", "file-upload"; every other word, and none, is text.
QAAnswerType qaAnswerTypeFromWire(const std::optional<QString>& word);

struct QANextResponse {
    bool done = false;
    std::optional<QString> question;
    QAAnswerType answerType = QAAnswerType::text;
    // Each element as text, in order; none when the key is missing.
    std::optional<QStringList> options;
    bool allowFreeText = true;
    std::optional<QString> rationale;
    // The outside account to connect, as received.
    std::optional<QString> requiredConnection;
    // Only on a done response.
    std::optional<QString> summary;
    std::optional<Json> extractedData;

    // "done" true: only "summary" and "extractedData" are read.
    static QANextResponse fromJson(const Json& json);
};

} // namespace step_list
