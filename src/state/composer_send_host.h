#pragma once

// What an input bar sends through: the page's chat controller (behind a thin adapter) or any
// other host. The bar clears its field only when the host took the turn.

#include "models/attachment.h"

#include <QCoroTask>

#include <QList>
#include <QObject>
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

// What a send host is handed to: an input bar, which a host outside the composer (the chat view)
// knows only as a QObject and reaches through qobject_cast. The host tells it each time its
// loading or streaming may have changed.
class ComposerSendTarget {
public:
    virtual ~ComposerSendTarget() = default;
    virtual void setSendHost(ComposerSendHost* host) = 0;
    virtual void sendHostChanged() = 0;
};
#define ComposerSendTarget_iid "morvane.ComposerSendTarget"
Q_DECLARE_INTERFACE(ComposerSendTarget, ComposerSendTarget_iid)
