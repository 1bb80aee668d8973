/*
 * Converts a contact list between its JSON form and the struct, and words its member count.
 * fromJson() fills a local list field by field, so a reader that throws leaves no half-filled list
 * behind. toJson() writes each key every time, and both directions use the contact_enum functions
 * for type and status, so the spellings written must remain ones the readers accept.
 */
#include "features/contacts/contact_list.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace jx = json::exact;

namespace contact_enum {

ContactListType listTypeFromJson(const QString& text)
{
    // Anything unrecognised, empty text included, becomes PRIVATE, so an unknown type never makes
    // a list public.
    return text.toUpper() == QLatin1String("PUBLIC") ? ContactListType::PUBLIC : ContactListType::PRIVATE;
}

QString listTypeName(ContactListType type)
{
    return type == ContactListType::PUBLIC ? QStringLiteral("PUBLIC") : QStringLiteral("PRIVATE");
}

} // namespace contact_enum

namespace {
Json contactListTimeOrNull(const std::optional<QDateTime>& time)
{
    // A time that is set but invalid is written as null, just like an absent one.
    return time && time->isValid() ? Json(json::toStd(json::isoString(*time))) : Json(nullptr);
}
} // namespace

ContactList ContactList::fromJson(const Json& envelope)
{
    const Json* data = jx::at(envelope, "data");
    // A "data" that is missing or no object means the list's fields are read from the top level,
    // so a bare list works as well as a wrapped one.
    const Json& json = data && data->is_object() ? *data : envelope;
    ContactList list;
    list.id = jx::text(json, "id");
    list.ownerId = jx::optText(json, "ownerId");
    list.createdBy = jx::optText(json, "createdBy");
    list.type = contact_enum::listTypeFromJson(jx::text(json, "type"));
    list.name = jx::text(json, "name");
    list.description = jx::optText(json, "description");
    list.tags = jx::strictTextList(json, "tags");
    if (const Json* metadata = jx::optObject(json, "metadata")) list.metadata = *metadata;
    // An absent count becomes 0 here, so toJson() later writes 0 for it and not null.
    list.memberCount = jx::optInt(json, "memberCount").value_or(0);
    list.recordStatus = contact_enum::recordStatusFromJson(jx::text(json, "recordStatus", QStringLiteral("active")));
    list.createdAt = jx::optIsoTime(json, "createdAt");
    list.updatedAt = jx::optIsoTime(json, "updatedAt");
    return list;
}

Json ContactList::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["ownerId"] = json::textOrNull(ownerId);
    out["createdBy"] = json::textOrNull(createdBy);
    out["type"] = json::toStd(contact_enum::listTypeName(type));
    out["name"] = json::toStd(name);
    out["description"] = json::textOrNull(description);
    // Starting from an explicit array makes a list without tags write [] rather than null.
    Json tagList = Json::array();
    for (const QString& tag : tags) tagList.push_back(json::toStd(tag));
    out["tags"] = std::move(tagList);
    out["metadata"] = metadata ? *metadata : Json(nullptr);
    out["memberCount"] = memberCount;
    out["recordStatus"] = json::toStd(contact_enum::recordStatusName(recordStatus));
    out["createdAt"] = contactListTimeOrNull(createdAt);
    out["updatedAt"] = contactListTimeOrNull(updatedAt);
    return out;
}

// Forwards to the static form, so a caller holding just a number gets the same wording.
QString ContactList::memberCountText() const { return memberCountText(memberCount); }

QString ContactList::memberCountText(int count)
{
    if (count == 0) return QStringLiteral("No contacts");
    if (count == 1) return QStringLiteral("1 contact");
    return QString::number(count) + QStringLiteral(" contacts");
}
