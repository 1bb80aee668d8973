#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

// What a new conversation opens with when the user asks from another page: the attachments,
// the snapshot of the screen the user asked about, and the prefilled text. It rides as the
// router's extra object of "/conversation/new". Attachments and the snapshot are kept as the
// chat records' own values, wrapped in QVariant.
struct ConversationHandoff {
    std::optional<QVariantList> attachments;
    QVariant snapshot; // invalid when there is none
    std::optional<QString> prefilledText;

    bool isEmpty() const { return !attachments && !snapshot.isValid() && !prefilledText; }

    // A handoff comes back unchanged; a list becomes a handoff with those attachments only;
    // anything else (nothing included) gives the empty handoff.
    static ConversationHandoff fromExtra(const QVariant& extra);
};
Q_DECLARE_METATYPE(ConversationHandoff)
