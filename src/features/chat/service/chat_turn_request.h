#pragma once

// What one chat turn sends: the history, the command and the turn's context, and the line
// that describes it in the debug log without its words.

#include "models/attachment.h"
#include "models/message.h"
#include "models/screen_snapshot.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// A turn as the caller gave it; kept whole for a retry when its request fails.
struct ChatTurnInput {
    QString text;
    QList<Attachment> attachments;
    std::optional<ScreenSnapshot> screenSnapshot;
    std::optional<QString> activeArtifactId;
    std::optional<QString> activeArtifactFingerprint;
};

namespace chat_turn {

// Uploaded: its upload succeeded and it has a URL.
bool isUploaded(const Attachment& attachment);
QList<Attachment> uploadedOf(const QList<Attachment>& attachments);

// Role and content of every earlier message, then the new command as the user's.
Json historyOf(const QList<Message>& earlier, const QString& command);

// The request body, keys in their fixed order. The snapshot travels only while the
// conversation has no id; attachments that are not uploaded are left out.
Json bodyOf(const Json& history, const QString& command, const std::optional<QString>& conversationId,
            const ChatTurnInput& input);

// "<n> bytes, keys: history (3), command, conversationId": the size and the keys, never the
// history, the snapshot or the user's words.
QString describeBody(const Json& body, qsizetype encodedSize);

// A pending text message of a turn (the user's, an assistant's placeholder) made now, with its
// role in the metadata.
Message pendingMessage(const QString& id, const QString& conversationId, const QString& content, MessageDirection direction,
                       const char* role, const QDateTime& now);

} // namespace chat_turn
