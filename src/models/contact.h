#pragma once

// The one wire format of a person for the whole client: a contact with its details, the lists it
// belongs to and its special days, and a contact's membership of one list. Keys are camelCase
// only. A reader throws (json::TypeError) when "id" or "name" is missing or of the wrong kind,
// when a date-time is no ISO-8601 text, or when an element of "lists", "specialDays" or
// "contact" is no object; enumeration texts never fail, they fall back.

#include "utils/json_fwd.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class ContactType { PUBLIC, PRIVATE };
enum class RecordStatus { active, inactive };
enum class SpecialDayType { BIRTHDAY, WORK_ANNIVERSARY, WEDDING_ANNIVERSARY, OTHER };

namespace contact_enum {
// Exact, case-sensitive names; anything else is PUBLIC.
ContactType contactTypeFromJson(const QString& text);
QString contactTypeName(ContactType type);
// Exact names; anything else is active.
RecordStatus recordStatusFromJson(const QString& text);
QString recordStatusName(RecordStatus status);
// Lower-cased, then trimmed, compared with the three known labels; anything else is OTHER.
SpecialDayType specialDayTypeFromLabel(const QString& label);
// "Birthday", "Work Anniversary", "Wedding Anniversary", "Other".
QString specialDayLabel(SpecialDayType type);
} // namespace contact_enum

// A dated occasion of a contact. Only the calendar date counts: it is kept as a QDate, so it
// never moves with the time zone.
struct SpecialDay {
    SpecialDayType type = SpecialDayType::OTHER;
    std::optional<QString> customLabel; // only for OTHER with a non-empty label
    QDate date;

    // The custom label of an OTHER day, else the type's label.
    QString displayName() const;
    // "date" is required (an ISO-8601 date or date-time, whose own calendar fields are kept).
    static SpecialDay fromJson(const Json& json);
    // {"label", "date": "yyyy-MM-dd"}, the year zero-padded to four digits; never "id".
    Json toJson() const;
    bool operator==(const SpecialDay&) const = default;
};

// A list a contact belongs to, as embedded in the contact.
struct ContactListInfo {
    QString id;
    QString name;
    static ContactListInfo fromJson(const Json& json);
};

// A person the leader keeps in touch with.
struct Contact {
    QString id;
    std::optional<QString> ownerId;
    std::optional<QString> createdBy;
    ContactType type = ContactType::PUBLIC;
    QString name;
    QString description;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> whatsappCc;
    std::optional<QString> whatsapp;
    std::optional<QString> organization;
    std::optional<QString> title;
    QStringList tags;
    std::optional<Json> metadata; // held exactly as received
    RecordStatus recordStatus = RecordStatus::active;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    QList<ContactListInfo> lists; // read only, never written
    QList<SpecialDay> specialDays;

    static Contact fromJson(const Json& json);
    // The eighteen keys in their order, null for every absent optional value; never "lists".
    Json toJson() const;

    // The code, a blank and the number; the number alone without a code; none without a number.
    std::optional<QString> fullWhatsapp() const;
    // "<title> at <organization>", the title alone, or the organization (empty when neither).
    QString displayTitle() const;
    // The e-mail and the phone that are not empty, joined by " \u2022 ".
    QString contactInfo() const;

    // Fresh copies of the metadata's entries under their key. A value there that is no list
    // gives an empty list, and elements that are no objects are skipped.
    QList<Json> socialProfiles() const;
    QList<Json> websites() const;
    QList<Json> addresses() const;
    QList<Json> additionalEmails() const;
    QList<Json> additionalPhones() const;

private:
    QList<Json> metadataList(const char* key) const;
};

// One contact's membership of one list.
struct ContactListMember {
    QString id;
    QString contactListId;
    QString contactId;
    std::optional<Contact> contact;
    std::optional<QDateTime> addedAt;
    std::optional<QString> addedBy;

    static ContactListMember fromJson(const Json& json);
    Json toJson() const;
    // Who the row stands for: the embedded contact's id, else contactId.
    QString identity() const { return contact && !contact->id.isEmpty() ? contact->id : contactId; }
};
