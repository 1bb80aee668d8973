#pragma once

// One connected account of the user (a Facebook Page, an Instagram account, a WhatsApp number
// set, ...), as "/sm-accounts/<user id>" lists them. The reader is strict about kinds: a text
// field holding another kind fails with json::TypeError; a metadata that is no object is none.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

struct InboxAccount {
    QString id;
    QString platform; // as the server wrote it; pages compare it upper-cased
    std::optional<QString> platformUserId;
    std::optional<QString> username;
    std::optional<QString> displayName;
    std::optional<QString> accountStatus;
    std::optional<Json> metadata; // an object, else none

    static InboxAccount fromJson(const Json& obj);
    // "data"."accounts" of a reply when it is a list, each element read; else an empty list.
    static QList<InboxAccount> listFromReply(const Json& body);

    // A metadata entry that is present and not null.
    const Json* metadataEntry(const char* key) const;
};
