#pragma once

#include "routing/router.h"
#include "models/attachment.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class ActiveScreenContext;

// Hands a question asked in the shell's floating composer to a new conversation: the text
// becomes the first prompt, and the attachments and the snapshot of the page shown ride along
// as a ConversationHandoff. The conversation opens over the current page; back returns to it.
class ShellAskHandoff {
public:
    struct Push {
        QString location;
        QVariant extra; // invalid when there is neither a snapshot nor an attachment
    };

    // What the hand-off pushes for the shell page of that route state. Dashboard-like pages
    // describe themselves through the dashboard registry, every other page through the
    // screen context's builder (none when screenContext is null).
    static Push pushFor(const RouteState& state, const QString& text, const std::optional<QList<Attachment>>& attachments,
                        const ActiveScreenContext* screenContext);

    // Pushes onto the router's shell navigator; false, doing nothing, while the shell is not
    // shown.
    static bool ask(Router* router, const QString& text, const std::optional<QList<Attachment>>& attachments,
                    const ActiveScreenContext* screenContext);
};
