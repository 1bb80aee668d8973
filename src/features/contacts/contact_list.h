#pragma once

// A named group of contacts. Its reader is lenient where a contact's is strict: "id" and "name"
// default to the empty text and the type is compared upper-cased (PRIVATE when it matches
// nothing); a "memberCount" that is no JSON integer or a date-time that is no ISO-8601 text
// still fails (json::TypeError).

#include "models/contact.h"
#include "utils/json_fwd.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

enum class ContactListType { PUBLIC, PRIVATE };

namespace contact_enum {
ContactListType listTypeFromJson(const QString& text);
QString listTypeName(ContactListType type);
} // namespace contact_enum

struct ContactList {
    QString id;
    std::optional<QString> ownerId;
    std::optional<QString> createdBy;
    ContactListType type = ContactListType::PRIVATE;
    QString name;
    std::optional<QString> description;
    QStringList tags;
    std::optional<Json> metadata;
    int memberCount = 0;
    RecordStatus recordStatus = RecordStatus::active;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // Reads the envelope's "data" when that is a map (a reply may be passed whole).
    static ContactList fromJson(const Json& json);
    // The twelve keys in their order, null for absent values.
    Json toJson() const;
    // "No contacts", "1 contact", "<n> contacts".
    QString memberCountText() const;
    static QString memberCountText(int count);
};
