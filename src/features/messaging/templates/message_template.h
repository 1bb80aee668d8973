#pragma once

// A message template of one outbound channel (WhatsApp, e-mail, SMS or a voice call) as the
// server's "/messaging/templates" keeps it, with the WhatsApp structure (header, body, footer,
// buttons), the review state and the outcome of a sync with WhatsApp. Readers take most values
// in their text form and fail with json::TypeError on the few keys whose kind is fixed.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QMetaType>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

enum class MessageTemplateStatus { draft, pendingApproval, approved, rejected, paused, failed };

namespace message_template_status {
// Upper-cased and compared with the six wire names; anything else (none included) is draft.
MessageTemplateStatus fromWire(const std::optional<QString>& wire);
QString wireName(MessageTemplateStatus status);
} // namespace message_template_status

struct TemplateButton {
    QString type = QStringLiteral("QUICK_REPLY"); // upper case
    QString text;
    std::optional<QString> url;
    std::optional<QString> phoneNumber; // "phone_number"
    std::optional<QStringList> example;
    // The object exactly as received: a kind the form does not know is sent back as it came.
    Json raw = Json::object();

    static TemplateButton fromJson(const Json& obj);
    // "type", "text", then "url", "phone_number" when present and "example" when not empty.
    Json toJson() const;
    bool operator==(const TemplateButton&) const = default;
};

struct TemplateComponent {
    QString type; // "HEADER", "BODY", "FOOTER" or "BUTTONS"
    std::optional<QString> format;
    std::optional<QString> text;
    std::optional<QList<TemplateButton>> buttons;
    std::optional<Json> example;
    Json raw = Json::object();

    static TemplateComponent fromJson(const Json& obj);
    // "type", then "format", "text", "buttons" and "example" when present.
    Json toJson() const;
    bool operator==(const TemplateComponent&) const = default;
};

struct TemplateContent {
    QList<TemplateComponent> components;
    std::optional<QString> metaStatus;

    // A map gives its "components" and "metaStatus", a list its map items; anything else nothing.
    static TemplateContent fromJson(const Json& value);
    Json toJson() const;
    const TemplateComponent* header() const { return first(QStringLiteral("HEADER")); }
    const TemplateComponent* body() const { return first(QStringLiteral("BODY")); }
    const TemplateComponent* footer() const { return first(QStringLiteral("FOOTER")); }
    const TemplateComponent* buttonsComponent() const { return first(QStringLiteral("BUTTONS")); }

private:
    const TemplateComponent* first(const QString& type) const;
};

struct TemplateSyncResult {
    qint64 updated = 0;
    qint64 imported = 0;
    qint64 removed = 0;

    static TemplateSyncResult fromJson(const Json& obj);
    // "Up to date", else "2 new, 1 removed from WhatsApp".
    QString summaryMessage() const;
};

struct MessageTemplate {
    QString id;
    QString templateName;
    std::optional<QString> category;
    QString language = QStringLiteral("en");
    MessageTemplateStatus status = MessageTemplateStatus::draft;
    TemplateContent content;
    std::optional<Json> contentMap; // "content" as received when it is a map
    std::optional<QString> rejectionReason;
    QDateTime createdAt;

    // now: the time a missing or unreadable "createdAt" takes.
    static MessageTemplate fromJson(const Json& obj, const QDateTime& now);
    // None for none, an empty text, a text that is no ISO-8601 time or another kind.
    static std::optional<QDateTime> parseDate(const Json& value);
    // The language's name by its lower-cased code; an unknown code as received.
    static QString languageDisplayName(const QString& code);
    // "Marketing", "Utility", "Authentication", another category as it is, "" for none.
    QString categoryDisplayName() const;

    std::optional<QString> emailSubject() const { return contentText("subject"); }
    std::optional<QString> emailBody() const { return contentText("body"); }
    std::optional<QString> smsText() const { return contentText("text"); }
    std::optional<QString> dltTemplateId() const { return contentText("dltTemplateId"); }
    std::optional<QString> principleEntityId() const { return contentText("principleEntityId"); }
    std::optional<QString> voicePersona() const { return contentText("persona"); }
    QStringList voiceQuestionnaire() const;
    // Label to value, in the map's order.
    std::vector<std::pair<QString, QString>> voiceCallerInputsDefaults() const;

private:
    std::optional<QString> contentText(const char* key) const;
};

// A form route takes the template to edit as its navigation extra.
Q_DECLARE_METATYPE(MessageTemplate)
