/*
 * Turns contacts, their special days and their list memberships into typed values and back into
 * JSON. Reading runs from the outside in: a membership parses its embedded contact, which parses
 * its lists and special days, so a failure deep inside ends the whole read. Enumerations go
 * through the contact_enum pairs, which have a default for unknown text, while dates and times go
 * through the helpers in the unnamed namespace. The display methods work on the stored fields and
 * treat an empty text like an absent one.
 */
#include "models/contact.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace jx = json::exact;

namespace contact_enum {

ContactType contactTypeFromJson(const QString& text)
{
    return text == QLatin1String("PRIVATE") ? ContactType::PRIVATE : ContactType::PUBLIC;
}

QString contactTypeName(ContactType type)
{
    return type == ContactType::PRIVATE ? QStringLiteral("PRIVATE") : QStringLiteral("PUBLIC");
}

RecordStatus recordStatusFromJson(const QString& text)
{
    // These names are lower case, unlike the contact types, and the comparison is exact:
    // "INACTIVE" reads as active.
    return text == QLatin1String("inactive") ? RecordStatus::inactive : RecordStatus::active;
}

QString recordStatusName(RecordStatus status)
{
    return status == RecordStatus::inactive ? QStringLiteral("inactive") : QStringLiteral("active");
}

SpecialDayType specialDayTypeFromLabel(const QString& label)
{
    // Only the outer blanks go, so " Work Anniversary " matches, while the same words with two
    // blanks between them fall through to OTHER.
    const QString word = label.toLower().trimmed();
    if (word == QLatin1String("birthday")) return SpecialDayType::BIRTHDAY;
    if (word == QLatin1String("work anniversary")) return SpecialDayType::WORK_ANNIVERSARY;
    if (word == QLatin1String("wedding anniversary")) return SpecialDayType::WEDDING_ANNIVERSARY;
    return SpecialDayType::OTHER;
}

QString specialDayLabel(SpecialDayType type)
{
    switch (type) {
    case SpecialDayType::BIRTHDAY: return QStringLiteral("Birthday");
    case SpecialDayType::WORK_ANNIVERSARY: return QStringLiteral("Work Anniversary");
    case SpecialDayType::WEDDING_ANNIVERSARY: return QStringLiteral("Wedding Anniversary");
    // OTHER leaves the switch for the return below, which also gives a label to a value outside
    // the enumeration.
    case SpecialDayType::OTHER: break;
    }
    return QStringLiteral("Other");
}

} // namespace contact_enum

namespace {

// The calendar date of an ISO-8601 date or date-time, in the zone or offset it was written in.
QDate contactCalendarDate(const Json& json, const char* key)
{
    // The helper fail has to leave by exception, because the lines after each check dereference
    // what was checked. A missing key reports the enclosing object, a wrong value reports the
    // value itself.
    const Json* value = jx::at(json, key);
    if (!value) jx::fail(key, "an ISO-8601 date", json);
    if (!value->is_string()) jx::fail(key, "an ISO-8601 date", *value);
    const QString text = json::toQt(value->get<std::string>());
    // The plain date is tried first and the full date-time only when that fails. Neither way
    // converts to local time, so "2024-05-01T23:30:00-05:00" stays 1 May for a reader in any zone.
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid()) {
        const std::optional<QDateTime> moment = json::parseIsoTime(text);
        if (!moment) jx::fail(key, "an ISO-8601 date", *value);
        date = moment->date();
    }
    return date;
}

Json contactTimeOrNull(const std::optional<QDateTime>& time)
{
    // A time that is set but invalid is written as null too, so no malformed date text reaches the
    // wire.
    return time && time->isValid() ? Json(json::toStd(json::isoString(*time))) : Json(nullptr);
}

Json contactTextList(const QStringList& list)
{
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Json out = Json::array();
    for (const QString& item : list) out.push_back(json::toStd(item));
    return out;
}

} // namespace

QString SpecialDay::displayName() const
{
    if (type == SpecialDayType::OTHER && customLabel && !customLabel->isEmpty()) return *customLabel;
    return contact_enum::specialDayLabel(type);
}

SpecialDay SpecialDay::fromJson(const Json& json)
{
    SpecialDay day;
    const QString label = jx::text(json, "label");
    day.type = contact_enum::specialDayTypeFromLabel(label);
    // The label is kept as received, with its case and blanks, because the type alone could not
    // give it back: "Gym day" becomes OTHER with that custom label. A known label is not kept, so
    // "BIRTHDAY" is shown and written as "Birthday".
    if (day.type == SpecialDayType::OTHER && !label.isEmpty()) day.customLabel = label;
    (void)jx::optText(json, "id");
    day.date = contactCalendarDate(json, "date");
    return day;
}

Json SpecialDay::toJson() const
{
    Json out = Json::object();
    // Writing the display name keeps the round trip whole: a custom label comes back as OTHER with
    // the same text, and a standard label comes back as its type.
    out["label"] = json::toStd(displayName());
    // Built from the numeric fields, so no locale or time zone plays a part: 7 March 2024 gives
    // "2024-03-07", which contactCalendarDate reads back to the same day.
    out["date"] = json::toStd(QStringLiteral("%1-%2-%3")
                                  .arg(date.year(), 4, 10, QLatin1Char('0'))
                                  .arg(date.month(), 2, 10, QLatin1Char('0'))
                                  .arg(date.day(), 2, 10, QLatin1Char('0')));
    return out;
}

ContactListInfo ContactListInfo::fromJson(const Json& json)
{
    ContactListInfo info;
    info.id = jx::requiredText(json, "id");
    info.name = jx::requiredText(json, "name");
    (void)jx::optText(json, "description");
    return info;
}

Contact Contact::fromJson(const Json& json)
{
    Contact c;
    c.id = jx::requiredText(json, "id");
    c.ownerId = jx::optText(json, "ownerId");
    c.createdBy = jx::optText(json, "createdBy");
    // The default text is itself one of the wire names, so a missing type takes the same path
    // through the enumeration reader as a sent one. The record status below works alike.
    c.type = contact_enum::contactTypeFromJson(jx::text(json, "type", QStringLiteral("PUBLIC")));
    c.name = jx::requiredText(json, "name");
    c.description = jx::text(json, "description");
    c.email = jx::optText(json, "email");
    c.phone = jx::optText(json, "phone");
    c.whatsappCc = jx::optText(json, "whatsappCc");
    c.whatsapp = jx::optText(json, "whatsapp");
    c.organization = jx::optText(json, "organization");
    c.title = jx::optText(json, "title");
    c.tags = json::exact::strictTextList(json, "tags");
    // The object is copied whole and not picked apart, so keys this client does not know survive a
    // read followed by a write.
    if (const Json* metadata = jx::optObject(json, "metadata")) c.metadata = *metadata;
    c.recordStatus = contact_enum::recordStatusFromJson(jx::text(json, "recordStatus", QStringLiteral("active")));
    c.createdAt = jx::optIsoTime(json, "createdAt");
    c.updatedAt = jx::optIsoTime(json, "updatedAt");
    // An absent list becomes an empty one here and for the special days, so callers can loop
    // without a check; the difference between absent and empty is lost.
    c.lists = jx::optMapList<ContactListInfo>(json, "lists", &ContactListInfo::fromJson).value_or(QList<ContactListInfo>());
    c.specialDays = jx::optMapList<SpecialDay>(json, "specialDays", &SpecialDay::fromJson).value_or(QList<SpecialDay>());
    return c;
}

Json Contact::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["ownerId"] = json::textOrNull(ownerId);
    out["createdBy"] = json::textOrNull(createdBy);
    out["type"] = json::toStd(contact_enum::contactTypeName(type));
    out["name"] = json::toStd(name);
    out["description"] = json::toStd(description);
    out["email"] = json::textOrNull(email);
    out["phone"] = json::textOrNull(phone);
    out["whatsappCc"] = json::textOrNull(whatsappCc);
    out["whatsapp"] = json::textOrNull(whatsapp);
    out["organization"] = json::textOrNull(organization);
    out["title"] = json::textOrNull(title);
    out["tags"] = contactTextList(tags);
    out["metadata"] = metadata ? *metadata : Json(nullptr);
    out["recordStatus"] = json::toStd(contact_enum::recordStatusName(recordStatus));
    out["createdAt"] = contactTimeOrNull(createdAt);
    out["updatedAt"] = contactTimeOrNull(updatedAt);
    Json days = Json::array();
    for (const SpecialDay& day : specialDays) days.push_back(day.toJson());
    out["specialDays"] = std::move(days);
    return out;
}

std::optional<QString> Contact::fullWhatsapp() const
{
    // The number is tested before the code, since a country code alone is nothing that can be
    // dialled.
    if (!whatsapp || whatsapp->isEmpty()) return std::nullopt;
    if (whatsappCc && !whatsappCc->isEmpty()) return *whatsappCc + QLatin1Char(' ') + *whatsapp;
    return *whatsapp;
}

QString Contact::displayTitle() const
{
    // Needed by both returns below. With the title "Chair" and the organization "Library" the
    // result is "Chair at Library"; with an empty title it is "Library".
    const bool hasOrganization = organization && !organization->isEmpty();
    if (title && !title->isEmpty()) return hasOrganization ? *title + QStringLiteral(" at ") + *organization : *title;
    return hasOrganization ? *organization : QString();
}

QString Contact::contactInfo() const
{
    // Gathering the parts first lets join put the separator only between two of them, so a contact
    // with just a phone shows no stray bullet.
    QStringList parts;
    if (email && !email->isEmpty()) parts << *email;
    if (phone && !phone->isEmpty()) parts << *phone;
    return parts.join(QStringLiteral(" \u2022 "));
}

// Shared lookup behind the five public accessors. Metadata is free-form, so each level is checked
// before use, and a wrong shape yields an empty or shorter list instead of an error.
QList<Json> Contact::metadataList(const char* key) const
{
    QList<Json> out;
    if (!metadata || !metadata->is_object()) return out;
    const auto it = metadata->find(key);
    if (it == metadata->end() || !it->is_array()) return out;
    for (const Json& entry : *it) {
        // Skipping shifts positions: from [{...}, "x", {...}] come two entries, the second of them
        // from index 2. An index into the result must therefore not be used to address the
        // metadata array.
        if (entry.is_object()) out.append(entry);
    }
    return out;
}

QList<Json> Contact::socialProfiles() const { return metadataList("socialProfiles"); }
QList<Json> Contact::websites() const { return metadataList("websites"); }
QList<Json> Contact::addresses() const { return metadataList("addresses"); }
QList<Json> Contact::additionalEmails() const { return metadataList("additionalEmails"); }
QList<Json> Contact::additionalPhones() const { return metadataList("additionalPhones"); }

ContactListMember ContactListMember::fromJson(const Json& json)
{
    ContactListMember m;
    m.id = jx::text(json, "id");
    m.contactListId = jx::text(json, "contactListId");
    m.contactId = jx::text(json, "contactId");
    if (const Json* contact = jx::at(json, "contact")) {
        if (!contact->is_object()) jx::fail("contact", "a map", *contact);
        // The embedded contact is held to the full rules of Contact::fromJson, so one without a
        // name makes the whole membership fail.
        m.contact = Contact::fromJson(*contact);
    }
    m.addedAt = jx::optIsoTime(json, "addedAt");
    m.addedBy = jx::optText(json, "addedBy");
    return m;
}

Json ContactListMember::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["contactListId"] = json::toStd(contactListId);
    out["contactId"] = json::toStd(contactId);
    // The nested contact is written by its own toJson, so its lists are left out here as well.
    out["contact"] = contact ? contact->toJson() : Json(nullptr);
    out["addedAt"] = contactTimeOrNull(addedAt);
    out["addedBy"] = json::textOrNull(addedBy);
    return out;
}
