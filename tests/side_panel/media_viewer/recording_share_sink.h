#pragma once

// The share sink of the tests: records what it was handed, as "save|<name>|<bytes>" and
// "share|<name>|<mime>|<bytes>", and answers as told: done, access refused, or another failure.

#include "app/media_share_sink.h"

#include <QStringList>

#include <stdexcept>

class RecordingShareSink final : public MediaShareSink {
public:
    enum class Answer { Done, Denied, Fails };
    Answer answer = Answer::Done;
    QStringList handed;

    QCoro::Task<void> saveToPhotos(QByteArray bytes, QString fileName) override
    {
        handed << QStringLiteral("save|") + fileName + QLatin1Char('|') + QString::fromLatin1(bytes);
        if (answer == Answer::Denied) throw PhotoAccessDeniedError();
        if (answer == Answer::Fails) throw std::runtime_error("library failed");
        co_return;
    }
    QCoro::Task<ShareOutcome> share(QByteArray bytes, QString fileName, QString mimeType, QString, QString) override
    {
        handed << QStringLiteral("share|") + fileName + QLatin1Char('|') + mimeType + QLatin1Char('|') + QString::fromLatin1(bytes);
        if (answer != Answer::Done) throw std::runtime_error("share failed");
        co_return ShareOutcome::shared;
    }
};
