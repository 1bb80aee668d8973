/*
 * Reads message templates from JSON and writes their content back. MessageTemplate::fromJson()
 * passes "content" to TemplateContent, which builds components and these their buttons, while a
 * content map is also kept whole for the e-mail, SMS and voice getters. The helpers at the top set
 * the tolerance: the text-form ones accept any kind, the strict ones throw json::TypeError, and
 * nothing here catches it, so one wrong kind fails the whole read. The toJson() methods write from
 * the parsed fields and not from raw.
 */
#include "features/messaging/templates/message_template.h"

#include "utils/json_read.h"

#include <cmath>

namespace {

namespace ex = json::exact;

// Any value in its text form: a text as it is, a whole number without a fraction, none for null.
std::optional<QString> templateTextForm(const Json* value)
{
    // A missing key and an explicit null both give none, so each caller picks its own default with
    // value_or().
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_string()) return QString::fromStdString(value->get<std::string>());
    return QString::fromStdString(json::dump(*value));
}

std::optional<QString> templateTextFormAt(const Json& obj, const char* key) { return templateTextForm(ex::at(obj, key)); }

// Text or null; another kind fails.
std::optional<QString> templateStrictText(const Json& obj, const char* key)
{
    const Json* v = ex::at(obj, key);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_string()) throw json::TypeError(std::string("\"") + key + "\" is not text");
    return QString::fromStdString(v->get<std::string>());
}

// The result points into obj and is valid only as long as obj lives unchanged. A missing key or
// null gives nullptr, an empty list does not.
const Json* templateStrictList(const Json& obj, const char* key)
{
    const Json* v = ex::at(obj, key);
    if (!v || v->is_null()) return nullptr;
    if (!v->is_array()) throw json::TypeError(std::string("\"") + key + "\" is not a list");
    return v;
}

qint64 templateCount(const Json& obj, const char* key)
{
    const Json* v = ex::at(obj, key);
    if (!v || v->is_null()) return 0;
    if (!v->is_number()) throw json::TypeError(std::string("\"") + key + "\" is not a number");
    // The fraction is cut towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    if (v->is_number_float()) return static_cast<qint64>(std::trunc(v->get<double>()));
    return v->get<qint64>();
}

} // namespace

namespace message_template_status {

MessageTemplateStatus fromWire(const std::optional<QString>& wire)
{
    // The case of the wire text does not matter. An unknown word is not kept: it reads as draft,
    // and wireName() then gives "DRAFT" for it.
    const QString w = wire.value_or(QString()).toUpper();
    if (w == QLatin1String("PENDING_APPROVAL")) return MessageTemplateStatus::pendingApproval;
    if (w == QLatin1String("APPROVED")) return MessageTemplateStatus::approved;
    if (w == QLatin1String("REJECTED")) return MessageTemplateStatus::rejected;
    if (w == QLatin1String("PAUSED")) return MessageTemplateStatus::paused;
    if (w == QLatin1String("FAILED")) return MessageTemplateStatus::failed;
    return MessageTemplateStatus::draft;
}

QString wireName(MessageTemplateStatus status)
{
    switch (status) {
    case MessageTemplateStatus::draft: return QStringLiteral("DRAFT");
    case MessageTemplateStatus::pendingApproval: return QStringLiteral("PENDING_APPROVAL");
    case MessageTemplateStatus::approved: return QStringLiteral("APPROVED");
    case MessageTemplateStatus::rejected: return QStringLiteral("REJECTED");
    case MessageTemplateStatus::paused: return QStringLiteral("PAUSED");
    case MessageTemplateStatus::failed: return QStringLiteral("FAILED");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so that
    // compilers can warn when a new status has no case.
    return QStringLiteral("DRAFT");
}

} // namespace message_template_status

TemplateButton TemplateButton::fromJson(const Json& obj)
{
    TemplateButton b;
    b.raw = obj;
    // Assigned only when the key has a value; otherwise the member's default "QUICK_REPLY" stays.
    if (const auto type = templateTextFormAt(obj, "type")) b.type = type->toUpper();
    b.text = templateTextFormAt(obj, "text").value_or(QString());
    // Strict, unlike "type" and "text": a phone number sent as a JSON number throws instead of
    // being turned into text.
    b.url = templateStrictText(obj, "url");
    b.phoneNumber = templateStrictText(obj, "phone_number");
    if (const Json* example = templateStrictList(obj, "example")) {
        QStringList items;
        // A null item becomes an empty text and is not dropped, so the later examples keep their
        // positions.
        for (const Json& item : *example) items << templateTextForm(&item).value_or(QString());
        b.example = items;
    }
    return b;
}

Json TemplateButton::toJson() const
{
    Json out = Json::object();
    out["type"] = type.toStdString();
    out["text"] = text.toStdString();
    if (url) out["url"] = url->toStdString();
    if (phoneNumber) out["phone_number"] = phoneNumber->toStdString();
    // An empty list is left out, so a received "example": [] is not written back. url and
    // phone_number are written even when their text is empty.
    if (example && !example->isEmpty()) {
        Json list = Json::array();
        for (const QString& e : *example) list.push_back(e.toStdString());
        out["example"] = list;
    }
    return out;
}

TemplateComponent TemplateComponent::fromJson(const Json& obj)
{
    TemplateComponent c;
    c.raw = obj;
    // Upper-cased because TemplateContent::first() compares exactly. Without a type the text is
    // empty, and header(), body() and the others pass over the component.
    c.type = templateTextFormAt(obj, "type").value_or(QString()).toUpper();
    if (const auto format = templateTextFormAt(obj, "format")) c.format = format->toUpper();
    c.text = templateTextFormAt(obj, "text");
    // Items that are not maps are skipped silently, but a "buttons" value that is not a list
    // throws. An empty list stays apart from none, and toJson() writes it as [].
    if (const Json* buttons = templateStrictList(obj, "buttons")) {
        QList<TemplateButton> list;
        for (const Json& item : *buttons)
            if (item.is_object()) list << TemplateButton::fromJson(item);
        c.buttons = list;
    }
    if (const Json* example = ex::at(obj, "example"); example && !example->is_null()) {
        // A component's example is a map, whereas a button's is a list; any other kind but null
        // throws.
        if (!example->is_object()) throw json::TypeError("\"example\" is not a map");
        c.example = *example;
    }
    return c;
}

Json TemplateComponent::toJson() const
{
    Json out = Json::object();
    out["type"] = type.toStdString();
    if (format) out["format"] = format->toStdString();
    if (text) out["text"] = text->toStdString();
    if (buttons) {
        Json list = Json::array();
        for (const TemplateButton& b : *buttons) list.push_back(b.toJson());
        out["buttons"] = list;
    }
    if (example) out["example"] = *example;
    return out;
}

TemplateContent TemplateContent::fromJson(const Json& value)
{
    TemplateContent content;
    const Json* items = nullptr;
    // Both shapes end in the same components, but toJson() always writes the map form: content
    // received as a bare list goes back under "components".
    if (value.is_object()) {
        items = templateStrictList(value, "components");
        content.metaStatus = templateStrictText(value, "metaStatus");
    } else if (value.is_array()) {
        items = &value;
    }
    if (items) {
        for (const Json& item : *items)
            if (item.is_object()) content.components << TemplateComponent::fromJson(item);
    }
    return content;
}

Json TemplateContent::toJson() const
{
    Json list = Json::array();
    for (const TemplateComponent& c : components) list.push_back(c.toJson());
    // The inner braces form a key and value pair, which makes this an object. With a single pair
    // of braces it would be an array of two items.
    Json out{{"components", list}};
    if (metaStatus) out["metaStatus"] = metaStatus->toStdString();
    return out;
}

const TemplateComponent* TemplateContent::first(const QString& type) const
{
    // With several components of one type the first wins. The pointer leads into components and
    // must not be kept once that list changes.
    for (const TemplateComponent& c : components)
        if (c.type == type) return &c;
    return nullptr;
}

TemplateSyncResult TemplateSyncResult::fromJson(const Json& obj)
{
    TemplateSyncResult r;
    // Called for its check alone: the count is not kept, but a value that is no number still
    // throws. The same holds for "skipped".
    templateCount(obj, "examined");
    r.updated = templateCount(obj, "updated");
    r.imported = templateCount(obj, "imported");
    r.removed = templateCount(obj, "removed");
    templateCount(obj, "skipped");
    return r;
}

QString TemplateSyncResult::summaryMessage() const
{
    if (updated == 0 && imported == 0 && removed == 0) return QStringLiteral("Up to date");
    // Zero counts are left out and the order is fixed: imported 1, updated 3 and removed 0 give "1
    // new, 3 updated from WhatsApp".
    QStringList parts;
    if (imported > 0) parts << QStringLiteral("%1 new").arg(imported);
    if (updated > 0) parts << QStringLiteral("%1 updated").arg(updated);
    if (removed > 0) parts << QStringLiteral("%1 removed").arg(removed);
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" from WhatsApp");
}

std::optional<QDateTime> MessageTemplate::parseDate(const Json& value)
{
    if (!value.is_string()) return std::nullopt;
    const QString text = QString::fromStdString(value.get<std::string>());
    if (text.isEmpty()) return std::nullopt;
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid()) parsed = QDateTime::fromString(text, Qt::ISODate);
    return parsed.isValid() ? std::optional<QDateTime>(parsed) : std::nullopt;
}

MessageTemplate MessageTemplate::fromJson(const Json& obj, const QDateTime& now)
{
    MessageTemplate t;
    // Taken in text form, so a numeric id of 42 is read as "42".
    t.id = templateTextFormAt(obj, "id").value_or(QString());
    templateTextFormAt(obj, "channel");
    templateTextFormAt(obj, "vendor");
    t.templateName = templateTextFormAt(obj, "templateName").value_or(QString());
    // Not stored, yet a "templateId" that is neither text nor null fails the read here, as does a
    // "variables" value below that is no list.
    templateStrictText(obj, "templateId");
    t.category = templateStrictText(obj, "category");
    t.language = templateTextFormAt(obj, "language").value_or(QStringLiteral("en"));
    t.status = message_template_status::fromWire(templateStrictText(obj, "status"));
    const Json* content = ex::at(obj, "content");
    if (content) {
        t.content = TemplateContent::fromJson(*content);
        // Keeps the keys that TemplateContent does not read, such as "subject" or "persona".
        // Content received as a list leaves contentMap empty, and the getters built on it then
        // return nothing.
        if (content->is_object()) t.contentMap = *content;
    }
    templateStrictList(obj, "variables");
    t.rejectionReason = templateStrictText(obj, "rejectionReason");
    const Json* created = ex::at(obj, "createdAt");
    t.createdAt = (created ? parseDate(*created) : std::nullopt).value_or(now);
    return t;
}

QString MessageTemplate::languageDisplayName(const QString& code)
{
    // The keys must be lower case, as the code is lower-cased before the lookup: "EN_US" finds
    // "English (US)". An unknown "fr_FR" comes back with its own case.
    static const QMap<QString, QString> names{
        {QStringLiteral("en"), QStringLiteral("English")},       {QStringLiteral("en_us"), QStringLiteral("English (US)")},
        {QStringLiteral("en_gb"), QStringLiteral("English (UK)")}, {QStringLiteral("hi"), QStringLiteral("Hindi")},
        {QStringLiteral("bn"), QStringLiteral("Bengali")},       {QStringLiteral("ta"), QStringLiteral("Tamil")},
        {QStringLiteral("te"), QStringLiteral("Telugu")},        {QStringLiteral("mr"), QStringLiteral("Marathi")},
        {QStringLiteral("gu"), QStringLiteral("Gujarati")},      {QStringLiteral("kn"), QStringLiteral("Kannada")},
        {QStringLiteral("ml"), QStringLiteral("Malayalam")},     {QStringLiteral("pa"), QStringLiteral("Punjabi")},
        {QStringLiteral("es"), QStringLiteral("Spanish")},       {QStringLiteral("ar"), QStringLiteral("Arabic")},
    };
    return names.value(code.toLower(), code);
}

QString MessageTemplate::categoryDisplayName() const
{
    if (!category) return {};
    const QString c = category->toUpper();
    if (c == QLatin1String("MARKETING")) return QStringLiteral("Marketing");
    if (c == QLatin1String("UTILITY")) return QStringLiteral("Utility");
    if (c == QLatin1String("AUTHENTICATION")) return QStringLiteral("Authentication");
    // The received text is returned here, not the upper-cased copy used for comparing.
    return *category;
}

std::optional<QString> MessageTemplate::contentText(const char* key) const
{
    if (!contentMap) return std::nullopt;
    // The kind is checked on this call and not in fromJson(): content with "subject": 5 is read
    // without complaint, and emailSubject() throws later.
    return templateStrictText(*contentMap, key);
}

QStringList MessageTemplate::voiceQuestionnaire() const
{
    QStringList out;
    if (!contentMap) return out;
    // A list of another kind throws, as in contentText(). Null questions become empty texts, so
    // the number of questions stays the same.
    if (const Json* list = templateStrictList(*contentMap, "questionnaire"))
        for (const Json& item : *list) out << templateTextForm(&item).value_or(QString());
    return out;
}

std::vector<std::pair<QString, QString>> MessageTemplate::voiceCallerInputsDefaults() const
{
    std::vector<std::pair<QString, QString>> out;
    if (!contentMap) return out;
    const Json* map = ex::at(*contentMap, "callerInputsDefaults");
    // More lenient than the questionnaire: a value that is no map gives an empty result and no
    // exception.
    if (!map || !map->is_object()) return out;
    // Values are taken in text form, so 3 becomes "3" and null an empty text. The label is kept in
    // both cases.
    for (auto it = map->begin(); it != map->end(); ++it)
        out.emplace_back(QString::fromStdString(it.key()), templateTextForm(&it.value()).value_or(QString()));
    return out;
}
