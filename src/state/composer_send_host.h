#pragma once

// What an input bar sends through: the page's chat controller (behind a thin adapter) or any
// other host. The bar clears its field only when the host took the turn.

#include "models/attachment.h"

#include <QCoroTask>

#include <QList>
#include <QString>

#include <optional>

class ComposerSendHost {
public:
    virtual ~ComposerSendHost() = default;
    // The trimmed text and a copy of the staged attachments (none when nothing is staged).
    // Completes with whether the host took the turn (for a chat controller: the reply stream
    // opened); a refused or failed send keeps the text.
    virtual QCoro::Task<bool> sendFromComposer(const QString& text, const std::optional<QList<Attachment>>& attachments) = 0;
    // A send is on its way.
    virtual bool composerIsLoading() const = 0;
    // A reply streams in.
    virtual bool composerIsStreaming() const = 0;
    virtual void stopFromComposer() = 0;
};
