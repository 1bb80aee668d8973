#pragma once

// The save dialog of the tests: answers every request with the path it was given (none:
// cancelled) and records what it was asked, as "suggested name|extension".

#include "services/artifact_panel/artifact_io.h"

#include <QStringList>

class AnsweringSaveDialog final : public SaveFileDialog {
public:
    explicit AnsweringSaveDialog(std::optional<QString> answer)
        : m_answer(std::move(answer))
    {
    }
    QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedName, QString extension) override
    {
        asked.append(suggestedName + QLatin1Char('|') + extension);
        // A copy: a co_return of the member itself would move it out.
        co_return std::optional<QString>(m_answer);
    }
    QStringList asked;

private:
    std::optional<QString> m_answer;
};
