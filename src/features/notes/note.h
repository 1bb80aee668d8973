#pragma once

// A note of the leader: a title, a body of plain text, tags and a private flag. The reader is
// exact: camelCase keys only, a present value of the wrong kind fails with json::TypeError, and
// the creation and update times must be there and read as ISO-8601 (the read fails otherwise).

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

struct Note {
    QString id;
    QString title;
    QString content;
    QString ownerId;
    QString userId;
    QStringList tags; // the user's words, and "playbook:..." scope tags on playbook notes
    bool isPrivate = false;
    QDateTime createdAt;
    QDateTime updatedAt;
    QStringList playbookTags; // the server's classification words of a playbook note

    // A tag begins with "playbook:".
    bool isPlaybook() const;
    // The content when it has at most 100 characters, else its first 100 and "...".
    QString contentPreview() const;
    // The age at `now` in whole units: "3d ago", "5h ago", "59m ago", else (a minute or less,
    // or a creation time ahead of now) "Just now".
    QString formattedCreatedAt(const QDateTime& now) const;

    static Note fromJson(const Json& json);
    // All ten keys in the record's order, the times as ISO-8601 text.
    Json toJson() const;
};

Q_DECLARE_METATYPE(Note)
