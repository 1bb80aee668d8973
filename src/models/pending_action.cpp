/*
 * Reads pending action records, which stay JSON maps, and the replies that carry them, and builds
 * the request paths for them. Replies go through successData first, which checks for success and
 * strips the envelope; listPage and RecipientsSummary::fromReply build on its result. Records are
 * read field by field with text and optText, and contentKind combines the payload and the action
 * type to pick a view. Apart from a constant lookup table nothing is kept between calls.
 */
#include "models/pending_action.h"

#include "net/http_types.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"

#include <QUrl>

namespace pending_action {

std::optional<QString> optText(const Json& map, std::string_view key)
{
    const Json* value = json::findExact(map, key);
    if (!value) return std::nullopt;
    return json::toText(*value);
}

QString text(const Json& map, std::string_view key) { return optText(map, key).value_or(QString()); }

QString actionType(const Json& record)
{
    // The default replaces only an absent type. An empty text stays "", matches no row in
    // contentKind and so ends as a broadcast post there too.
    return optText(record, "actionType").value_or(QStringLiteral("BROADCAST_POST")).toUpper();
}

QString status(const Json& record) { return text(record, "status"); }

bool isProcessed(const QString& status)
{
    // Any other status, "" included, counts as still open.
    const QString upper = status.toUpper();
    return upper == QLatin1String("APPROVED") || upper == QLatin1String("REJECTED") || upper == QLatin1String("EXPIRED");
}

Json payload(const Json& record)
{
    const Json* value = json::findExact(record, "payload");
    // The result is a map in every case, so callers can look up keys in it without checking its
    // kind first.
    return value && value->is_object() ? *value : Json::object();
}

Json recipientMaps(const Json& payload)
{
    Json out = Json::array();
    const Json* list = json::findExact(payload, "recipients");
    if (!list || !list->is_array()) return out;
    for (const Json& item : *list) {
        // Entries that are no maps are skipped, not turned into empty ones: a list of one map, one
        // text and one null gives a single entry.
        if (item.is_object()) out.push_back(item);
    }
    return out;
}

std::optional<Json> successData(const Json& body)
{
    if (!body.is_object()) return std::nullopt;
    const auto success = body.find("success");
    // The kind is tested before get<bool>, which would throw on another kind. A "success" of 1 or
    // "true" is therefore no success here.
    const bool flagged = success != body.end() && success->is_boolean() && success->get<bool>();
    // Either sign of success is enough; the other may be missing.
    if (!isSuccessEnvelope(body) && !flagged) return std::nullopt;
    const auto data = body.find("data");
    // A success without "data" gives a JSON null inside the optional, so that it stays distinct
    // from a reply that reported no success.
    return data != body.end() ? *data : Json(nullptr);
}

Json recordFromData(const Json& data)
{
    if (data.is_object()) return data;
    // The wrapping makes the result a map whatever came: a null becomes {"data": null}, on which
    // the record readers fall back to their defaults.
    return Json{{"data", data}};
}

std::optional<PendingActionPage> listPage(const Json& body)
{
    const std::optional<Json> data = successData(body);
    // None means that the reply reported no success; a success with an empty list gives a page
    // without items instead.
    if (!data) return std::nullopt;
    PendingActionPage page;
    for (const Json& item : json::exact::mapItemsAt(*data, {"items"})) page.items.append(item);
    if (const Json* pagination = json::findExact(*data, "pagination"); pagination && pagination->is_object()) {
        if (const Json* total = json::findExact(*pagination, "totalPages")) {
            // A value that cannot be read as an integer leaves the page count at its initial 1.
            if (const auto n = json::toInteger(*total)) page.totalPages = static_cast<int>(*n);
        }
    }
    return page;
}

std::optional<QString> failureMessage(const Json& body)
{
    const Json* message = json::findExact(body, "message");
    // Only real text is taken, so a number or a map under "message" is not shown to a person in
    // its JSON form.
    if (!message || !message->is_string()) return std::nullopt;
    const QString trimmed = json::toText(*message).trimmed();
    // A message of blanks alone counts as none, which lets the caller tell it from one worth
    // showing.
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

ContentKind contentKind(const Json& record)
{
    // Recipients are looked at before the type, so a "DM_REPLY" with at least one recipient map is
    // shown as recipients. An empty list, or one without maps, leaves the choice to the type.
    if (!recipientMaps(payload(record)).empty()) return ContentKind::recipients;
    const QString type = actionType(record);
    // Names are compared exactly with the upper-cased type, so they must be in capitals here.
    // Several types may share a kind, as the create, update and delete calendar actions do.
    static const QList<QPair<QString, ContentKind>> byType{
        {QStringLiteral("COMMENT_REPLY"), ContentKind::commentReply},
        {QStringLiteral("DM_REPLY"), ContentKind::dmReply},
        {QStringLiteral("REVIEW_REPLY"), ContentKind::reviewReply},
        {QStringLiteral("EMAIL_REPLY"), ContentKind::emailReply},
        {QStringLiteral("GENERIC"), ContentKind::generic},
        {QStringLiteral("AGENT_INTERRUPT"), ContentKind::agentInterrupt},
        {QStringLiteral("DECISION_DRAFT"), ContentKind::decisionDraft},
        {QStringLiteral("AD_SPEND_CHANGE"), ContentKind::adSpendChange},
        {QStringLiteral("BUDGET_SHIFT"), ContentKind::budgetShift},
        {QStringLiteral("CALENDAR_RSVP"), ContentKind::calendarRsvp},
        {QStringLiteral("CALENDAR_PROPOSE_NEW_TIME"), ContentKind::calendarRsvp},
        {QStringLiteral("CALENDAR_CONFLICT"), ContentKind::calendarConflict},
        {QStringLiteral("CALENDAR_CREATE"), ContentKind::calendarAction},
        {QStringLiteral("CALENDAR_UPDATE"), ContentKind::calendarAction},
        {QStringLiteral("CALENDAR_DELETE"), ContentKind::calendarAction},
    };
    for (const auto& [name, kind] : byType) {
        if (name == type) return kind;
    }
    // A type without a row is treated like an absent one.
    return ContentKind::broadcastPost;
}

QString contentKindName(ContentKind kind)
{
    switch (kind) {
    case ContentKind::recipients: return QStringLiteral("recipients");
    case ContentKind::commentReply: return QStringLiteral("commentReply");
    case ContentKind::dmReply: return QStringLiteral("dmReply");
    case ContentKind::reviewReply: return QStringLiteral("reviewReply");
    case ContentKind::emailReply: return QStringLiteral("emailReply");
    case ContentKind::generic: return QStringLiteral("generic");
    case ContentKind::agentInterrupt: return QStringLiteral("agentInterrupt");
    case ContentKind::decisionDraft: return QStringLiteral("decisionDraft");
    case ContentKind::adSpendChange: return QStringLiteral("adSpendChange");
    case ContentKind::budgetShift: return QStringLiteral("budgetShift");
    case ContentKind::calendarRsvp: return QStringLiteral("calendarRsvp");
    case ContentKind::calendarConflict: return QStringLiteral("calendarConflict");
    case ContentKind::calendarAction: return QStringLiteral("calendarAction");
    case ContentKind::broadcastPost: return QStringLiteral("broadcastPost");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; without
    // it the function would end without a result.
    return QStringLiteral("broadcastPost");
}

namespace paths {

namespace {
QString perAction(const QString& id, const char* tail)
{
    // Only the id is encoded. The tail is appended as it is, slash included, so it must be a fixed
    // text that needs no encoding.
    return QStringLiteral("/pending-actions/") + pathSegment(id) + QLatin1String(tail);
}
QString perBroadcast(const QString& id, const char* tail)
{
    // The broadcast resource has a prefix of its own; an empty tail gives the path of the record
    // itself.
    return QStringLiteral("/broadcast/pending-actions/") + pathSegment(id) + QLatin1String(tail);
}
} // namespace

QString broadcastRecord(const QString& id) { return perBroadcast(id, ""); }
QString broadcastApprove(const QString& id) { return perBroadcast(id, "/approve"); }
QString broadcastReject(const QString& id) { return perBroadcast(id, "/reject"); }
QString list() { return QStringLiteral("/pending-actions"); }
QString approve(const QString& id) { return perAction(id, "/approve"); }
QString reject(const QString& id) { return perAction(id, "/reject"); }
QString regenerateDraft(const QString& id) { return perAction(id, "/regenerate-draft"); }
QString approveRecipients(const QString& id) { return perAction(id, "/approve-recipients"); }
QString recipientsSummary(const QString& id) { return perAction(id, "/recipients-summary"); }
QString approveAll(const QString& id) { return perAction(id, "/approve-all"); }
QString compose(const QString& id) { return perAction(id, "/compose"); }
QString reopen(const QString& id) { return perAction(id, "/reopen"); }
QString bulkApprove() { return QStringLiteral("/pending-actions/bulk-approve"); }
QString bulkReject() { return QStringLiteral("/pending-actions/bulk-reject"); }

} // namespace paths

PendingRecipient PendingRecipient::fromJson(const Json& map)
{
    PendingRecipient r;
    // Kept apart from the key because the shown name may fall back to the subject's id but not to
    // the plain "id".
    const QString subjectId = text(map, "subjectId");
    r.key = optText(map, "subjectId").value_or(text(map, "id"));
    // The line above covers an absent "subjectId", this one an empty one: "subjectId" "" with "id"
    // 7 gives the key "7", while the shown name becomes "Recipient" if no name was sent.
    if (r.key.isEmpty()) r.key = text(map, "id");
    // A blank name is no name: the row falls back as if it were missing.
    for (const char* key : {"name", "subjectName"}) {
        const QString value = text(map, key);
        // Trimming serves only the test; the name is stored with its blanks as sent.
        if (!value.trimmed().isEmpty()) {
            r.displayName = value;
            break;
        }
    }
    if (r.displayName.isEmpty()) r.displayName = subjectId.isEmpty() ? QStringLiteral("Recipient") : subjectId;
    r.channel = text(map, "channel");
    // An empty "message" that is present wins over "draftText", unlike the key above, where empty
    // text also falls back.
    r.draftedText = optText(map, "message").value_or(text(map, "draftText"));
    const Json* approved = json::findExact(map, "approved");
    // Text such as "true" or a number does not approve a recipient.
    r.approved = approved && approved->is_boolean() && approved->get<bool>();
    return r;
}

QString formatChannelMix(const Json& mix)
{
    if (!mix.is_object()) return {};
    QStringList parts;
    for (auto it = mix.begin(); it != mix.end(); ++it) {
        // Checked before get<double>, which would throw on text or a map; one odd entry is left
        // out and the rest still shown.
        if (!it->is_number()) continue;
        const double value = it->get<double>();
        if (!(value > 0)) continue;
        // The cast drops any fraction. With "sms" 12 and "email" 0 the result is "12 SMS", since
        // the zero was skipped above.
        parts << QString::number(static_cast<qint64>(value)) + QLatin1Char(' ') + QString::fromStdString(it.key()).toUpper();
    }
    return parts.join(QStringLiteral(" · "));
}

std::optional<RecipientsSummary> RecipientsSummary::fromReply(const Json& body)
{
    const std::optional<Json> data = successData(body);
    // A success whose data is a list, a text or null gives none as well, because the lookups below
    // need a map.
    if (!data || !data->is_object()) return std::nullopt;
    RecipientsSummary s;
    s.hash = optText(*data, "recipientsHash");
    const Json* mix = json::findExact(*data, "channelMix");
    s.channelMix = mix ? formatChannelMix(*mix) : QString();
    if (const Json* total = json::findExact(*data, "totalCount"); total && total->is_number()) {
        // Reading through double accepts whole and fractional forms alike: 41 and 41.0 both give
        // 41. A count sent as text leaves the field unset.
        s.totalCount = static_cast<qint64>(total->get<double>());
    }
    return s;
}

} // namespace pending_action
