/*
 * Converts supporter, card and request records from and to JSON. Reading is lenient about what is
 * absent and strict about what is malformed: missing texts become empty or stay unset, missing
 * creation and update times take the caller's now, and an unreadable time or a nested value of the
 * wrong kind is refused. Levels and statuses pass through two word tables shared by both
 * directions. An enriched supporter builds on the relationship's own conversion, so a field added
 * there is carried by both.
 */
#include "features/supporters/records/supporter_records.h"

#include "utils/json_read.h"

namespace ex = json::exact;

namespace supporter_wire {

namespace {
// A word's position is its enum's number, in reading and in writing, so the order here must follow
// the enums.
constexpr const char* kLevelWords[] = {"SENSITIVE", "REGULAR", "FULL"};
constexpr const char* kStatusWords[] = {"PENDING", "CONFIRMED", "DECLINED", "SUSPENDED", "TERMINATED"};
} // namespace

// Case does not matter: "full" becomes "FULL", matches at index 2 and gives SupportLevel(2). The
// loop bound must grow with the table.
SupportLevel levelFromApiValue(const QString& text)
{
    const QString upper = text.toUpper();
    for (int i = 0; i < 3; ++i) {
        if (upper == QLatin1String(kLevelWords[i])) return SupportLevel(i);
    }
    // An unknown word is not an error. A level "vip" reads as Regular, and writing the record
    // again sends the fallback's word, not "vip".
    return SupportLevel::Regular;
}

SupporterStatus statusFromApiValue(const QString& text)
{
    const QString upper = text.toUpper();
    for (int i = 0; i < 5; ++i) {
        if (upper == QLatin1String(kStatusWords[i])) return SupporterStatus(i);
    }
    // As with levels, an unknown status is accepted, here as Pending, so a new server status shows
    // up as a pending supporter until the table knows it.
    return SupporterStatus::Pending;
}

// Indexes the table unchecked, so the value must have an entry: a new enumerator needs its word
// added first. The same holds for statusWord().
QString levelWord(SupportLevel level) { return QString::fromLatin1(kLevelWords[int(level)]); }
QString statusWord(SupporterStatus status) { return QString::fromLatin1(kStatusWords[int(status)]); }

QString levelLabel(SupportLevel level)
{
    // Without a default case, compilers can warn when an enumerator is left out; the empty text
    // below is reached only by a value outside the three.
    switch (level) {
    case SupportLevel::Sensitive: return QStringLiteral("Sensitive");
    case SupportLevel::Regular: return QStringLiteral("Regular");
    case SupportLevel::Full: return QStringLiteral("Full");
    }
    return {};
}

} // namespace supporter_wire

namespace {

// Absent and malformed differ: no text gives now, while a text that does not parse, such as
// "yesterday", throws and so fails the whole record.
QDateTime timeOr(const Json& json, std::string_view key, const QDateTime& now)
{
    const std::optional<QString> text = ex::optText(json, key);
    if (!text) return now;
    const std::optional<QDateTime> parsed = json::parseIsoTime(*text);
    if (!parsed) throw json::TypeError(std::string("type error: \"") + std::string(key) + "\" should be an ISO-8601 time");
    return *parsed;
}

// Like timeOr(), but an absent time stays unset, because a made-up one would claim an event that
// may not have happened.
std::optional<QDateTime> optTime(const Json& json, std::string_view key)
{
    const std::optional<QString> text = ex::optText(json, key);
    if (!text) return std::nullopt;
    const std::optional<QDateTime> parsed = json::parseIsoTime(*text);
    if (!parsed) throw json::TypeError(std::string("type error: \"") + std::string(key) + "\" should be an ISO-8601 time");
    return parsed;
}

// Keeps "no list" apart from "an empty list": the first gives nullopt, the second an empty
// QStringList. textListOrNull() keeps the difference on the way out, as null and [].
std::optional<QStringList> optTextList(const Json& json, std::string_view key)
{
    if (!ex::at(json, key)) return std::nullopt;
    return ex::strictTextList(json, key);
}

Json textListOrNull(const std::optional<QStringList>& list) { return list ? json::fromStringList(*list) : Json(nullptr); }

Json timeOrNull(const std::optional<QDateTime>& time) { return time ? Json(json::toStd(json::isoString(*time))) : Json(nullptr); }

} // namespace

// Does not itself check that json is an object; EnrichedSupporter::fromJson() does so before
// calling. Id, name and email fall back to empty text, while phone and twitterId stay unset.
SupporterUser SupporterUser::fromJson(const Json& json)
{
    SupporterUser u;
    u.id = ex::optText(json, "id").value_or(QString());
    u.name = ex::optText(json, "name").value_or(QString());
    u.email = ex::optText(json, "email").value_or(QString());
    u.phone = ex::optText(json, "phone");
    u.twitterId = ex::optText(json, "twitterId");
    return u;
}

Json SupporterUser::toJson() const
{
    Json j = Json::object();
    json::put(j, "id", id);
    json::put(j, "name", name);
    json::put(j, "email", email);
    j["phone"] = json::textOrNull(phone);
    j["twitterId"] = json::textOrNull(twitterId);
    return j;
}

// now comes from the caller, so a record lacking both createdAt and updatedAt gets the same
// instant for the two, and a list read with one now stays consistent.
SupporterRelationship SupporterRelationship::fromJson(const Json& json, const QDateTime& now)
{
    if (!json.is_object()) throw json::TypeError("type error: a supporter relationship should be an object");
    SupporterRelationship r;
    r.id = ex::optText(json, "id").value_or(QString());
    r.leaderId = ex::optText(json, "leaderId").value_or(QString());
    r.supporterId = ex::optText(json, "supporterId").value_or(QString());
    // The default word goes through the same lookup as a received one, so an absent status and an
    // unknown one both end as Pending.
    r.status = supporter_wire::statusFromApiValue(ex::optText(json, "status").value_or(QStringLiteral("PENDING")));
    r.supportLevel = supporter_wire::levelFromApiValue(ex::optText(json, "supportLevel").value_or(QStringLiteral("REGULAR")));
    r.subcategory = ex::optText(json, "subcategory");
    r.message = ex::optText(json, "message");
    r.skills = optTextList(json, "skills");
    r.availability = ex::optText(json, "availability");
    // Optional, unlike the two times below: a relationship without it reads as having no
    // confirmation time.
    r.confirmedAt = optTime(json, "confirmedAt");
    r.createdAt = timeOr(json, "createdAt", now);
    r.updatedAt = timeOr(json, "updatedAt", now);
    return r;
}

Json SupporterRelationship::toJson() const
{
    Json j = Json::object();
    json::put(j, "id", id);
    json::put(j, "leaderId", leaderId);
    json::put(j, "supporterId", supporterId);
    json::put(j, "status", supporter_wire::statusWord(status));
    json::put(j, "supportLevel", supporter_wire::levelWord(supportLevel));
    j["subcategory"] = json::textOrNull(subcategory);
    j["message"] = json::textOrNull(message);
    j["skills"] = textListOrNull(skills);
    j["availability"] = json::textOrNull(availability);
    j["confirmedAt"] = timeOrNull(confirmedAt);
    json::put(j, "createdAt", json::isoString(createdAt));
    json::put(j, "updatedAt", json::isoString(updatedAt));
    return j;
}

EnrichedSupporter EnrichedSupporter::fromJson(const Json& json, const QDateTime& now)
{
    EnrichedSupporter s;
    // Assigning through the base reference fills only the inherited fields. This call also throws
    // unless json is an object, so it has to come before the reads below.
    static_cast<SupporterRelationship&>(s) = SupporterRelationship::fromJson(json, now);
    // The user sits in a nested object. When it is absent the default SupporterUser stays; when
    // present as another kind, say a bare id text, the record is refused.
    if (const Json* user = ex::at(json, "supporter")) {
        if (!user->is_object()) ex::fail("supporter", "an object", *user);
        s.supporter = SupporterUser::fromJson(*user);
    }
    s.tags = ex::strictTextList(json, "tags");
    return s;
}

Json EnrichedSupporter::toJson() const
{
    // Starts from the relationship's object, so supporter and tags sit beside its keys, the same
    // flat shape fromJson() reads.
    Json j = SupporterRelationship::toJson();
    j["supporter"] = supporter.toJson();
    j["tags"] = json::fromStringList(tags);
    return j;
}

MorvaneCardLeaderInfo MorvaneCardLeaderInfo::fromJson(const Json& json)
{
    MorvaneCardLeaderInfo l;
    l.id = ex::optText(json, "id").value_or(QString());
    l.name = ex::optText(json, "name").value_or(QString());
    l.avatarUrl = ex::optText(json, "avatarUrl");
    // Two keys are accepted for the picture; "avatar" is read only when "avatarUrl" gave nothing,
    // so the latter wins if both are present.
    if (!l.avatarUrl) l.avatarUrl = ex::optText(json, "avatar");
    l.introduction = ex::optText(json, "introduction");
    return l;
}

MorvaneCard MorvaneCard::fromJson(const Json& json, const QDateTime& now)
{
    if (!json.is_object()) throw json::TypeError("type error: a card should be an object");
    MorvaneCard c;
    c.id = ex::optText(json, "id").value_or(QString());
    c.cardId = ex::optText(json, "cardId").value_or(QString());
    c.leaderId = ex::optText(json, "leaderId");
    c.supportLink = ex::optText(json, "supportLink").value_or(QString());
    c.qrCode = ex::optText(json, "qrCode").value_or(QString());
    c.qrCodeDataUrl = ex::optText(json, "qrCodeDataUrl");
    // A card that does not say otherwise counts as active; only an explicit false turns it off.
    c.isActive = ex::optBool(json, "isActive").value_or(true);
    c.createdAt = timeOr(json, "createdAt", now);
    c.updatedAt = timeOr(json, "updatedAt", now);
    // c.leader stays unset without this key, which the card page sees as hasLeader() being false,
    // with an empty name and no avatar.
    if (const Json* leader = ex::at(json, "leader")) {
        if (!leader->is_object()) ex::fail("leader", "an object", *leader);
        c.leader = MorvaneCardLeaderInfo::fromJson(*leader);
    }
    return c;
}

Json MorvaneCard::toJson() const
{
    Json j = Json::object();
    json::put(j, "id", id);
    json::put(j, "cardId", cardId);
    j["leaderId"] = json::textOrNull(leaderId);
    json::put(j, "supportLink", supportLink);
    json::put(j, "qrCode", qrCode);
    j["qrCodeDataUrl"] = json::textOrNull(qrCodeDataUrl);
    j["isActive"] = isActive;
    json::put(j, "createdAt", json::isoString(createdAt));
    json::put(j, "updatedAt", json::isoString(updatedAt));
    return j;
}

Json ConfirmSupportRequest::toJson() const
{
    Json j = Json::object();
    json::put(j, "cardId", cardId);
    // Sent as the table's upper-case word, not as the label shown to users.
    json::put(j, "supportLevel", supporter_wire::levelWord(supportLevel));
    json::put(j, "subcategory", subcategory);
    j["message"] = json::textOrNull(message);
    // Unset skills go out as null and an emptied list as [], so the two stay distinct in the
    // request.
    j["skills"] = textListOrNull(skills);
    j["availability"] = json::textOrNull(availability);
    return j;
}

Json UpdateSupporterStatusRequest::toJson() const
{
    Json j = Json::object();
    json::put(j, "status", supporter_wire::statusWord(status));
    return j;
}
