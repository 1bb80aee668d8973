#pragma once

// The e-mail, SMS and voice template lists are one list over a channel configuration: the
// channel's texts, its second search field, its subtitle and status labels, and for SMS the
// status filter. The rules here are pure; TemplateListController only applies them.

#include "features/messaging/templates/message_template.h"

#include <QList>
#include <QString>

#include <utility>

struct TemplateChannelConfig {
    enum class Kind { whatsapp, email, sms, voice };
    Kind kind = Kind::email;
    QString channel;
    QString vendor;
    QString title;
    QString introKey;
    QString introText;
    QString loadError;
    QString emptyTitle;
    QString emptyText;
    QString removeTitle;
    QString removeBody = QStringLiteral("This will permanently remove the template.");
    QString formLocation;
    // The status filter's choices (wire word, label), "" for all; none: no filter.
    QList<std::pair<QString, QString>> statusChoices;
    bool draftEditable = false; // SMS: a draft can be opened to add its DLT ID
    bool syncs = false;         // WhatsApp: the review states are pulled from WhatsApp

    bool hasStatusFilter() const { return !statusChoices.isEmpty(); }
    static TemplateChannelConfig whatsapp();
    static TemplateChannelConfig email();
    static TemplateChannelConfig sms();
    static TemplateChannelConfig voice();
};

namespace template_list {

// The row's second line by the channel's rule (cut at 60 characters with "...").
QString subtitle(const TemplateChannelConfig& config, const MessageTemplate& t);
// "Ready to use" for approved; on SMS "Waiting for approval ID" for a draft; else none.
std::optional<QString> statusLabel(const TemplateChannelConfig& config, MessageTemplateStatus status);
std::optional<QString> statusTooltip(const TemplateChannelConfig& config, MessageTemplateStatus status);
// The shown list: the trimmed, lower-cased search over the name and the channel's field, the
// status filter by wire word ("" for all), then by name ("az") or newest first.
QList<MessageTemplate> shown(const TemplateChannelConfig& config, const QList<MessageTemplate>& loaded, const QString& search,
                             const QString& statusWire, const QString& sortKey);

} // namespace template_list
