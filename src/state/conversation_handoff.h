#pragma once

#include "models/attachment.h"
#include "models/screen_snapshot.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// What a new conversation opens with when the user asks from another page: the attachments,
// the snapshot of the screen the user asked about, and the prefilled text. It rides as the
// router's extra object of "/conversation/new".
struct ConversationHandoff {
    std::optional<QList<Attachment>> attachments;
    std::optional<ScreenSnapshot> snapshot;
    std::optional<QString> prefilledText;

    bool isEmpty() const { return !attachments && !snapshot && !prefilledText; }

    // A handoff comes back unchanged; a list of attachments becomes a handoff with those
    // attachments only; anything else (nothing included) gives the empty handoff.
    static ConversationHandoff fromExtra(const QVariant& extra);
};
Q_DECLARE_METATYPE(ConversationHandoff)
