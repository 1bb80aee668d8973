#pragma once

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// A note (a playbook when a tag starts with "playbook:"), as far as a link to it in chat shows it.
struct Note {
    QString id;
    QString title;
    QString content;
    QStringList tags;
    QDateTime updatedAt; // the time of reading when the reply has none

    bool isPlaybook() const;
    static Note fromJson(const Json& json);
};
