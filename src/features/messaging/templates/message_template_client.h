#pragma once

// The server's message templates ("/messaging/templates") of the four channels: list, create,
// update, delete and the sync with WhatsApp. Holds the shared HTTP client by reference, never
// throws, ends each call in a ClientReply and logs each failure in one line. A reply of another
// shape is no failure: an empty list, none for sync, create and update, false for delete.

#include "features/messaging/templates/message_template.h"
#include "net/client_reply.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class Clock;
class DioClient;

class MessageTemplateClient {
public:
    MessageTemplateClient(DioClient& http, Clock& clock);

    QCoro::Task<ClientReply<QList<MessageTemplate>>> listTemplates(QString channel, QString vendor);
    QCoro::Task<ClientReply<std::optional<TemplateSyncResult>>> syncTemplates();
    // True when the reply reports success ("status" "success" or "ok", or "success" true).
    QCoro::Task<ClientReply<bool>> deleteTemplate(QString id);

    struct WhatsAppFields {
        std::optional<QString> category;
        Json content;
        QStringList variables;
    };
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> createTemplate(QString templateName, QString language,
                                                                           WhatsAppFields fields);
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> updateTemplate(QString id, WhatsAppFields fields);

    struct EmailFields {
        QString subject;
        QString body;
        QStringList variables;
    };
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> createEmailTemplate(QString templateName, QString language,
                                                                                EmailFields fields);
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> updateEmailTemplate(QString id, EmailFields fields);

    struct SmsFields {
        QString text;
        std::optional<QString> dltTemplateId;
        std::optional<QString> principleEntityId;
        QStringList variables;
    };
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> createSmsTemplate(QString templateName, QString language,
                                                                              SmsFields fields);
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> updateSmsTemplate(QString id, SmsFields fields);

    struct VoiceFields {
        QString persona;
        QStringList questionnaire;
        std::vector<std::pair<QString, QString>> callerInputsDefaults; // in order
        QString language;
    };
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> createVoiceTemplate(QString templateName, VoiceFields fields);
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> updateVoiceTemplate(QString id, VoiceFields fields);

    // The request bodies, in their key order.
    static Json whatsappCreateBody(const QString& templateName, const QString& language, const WhatsAppFields& fields);
    static Json whatsappUpdateBody(const WhatsAppFields& fields);
    static Json emailCreateBody(const QString& templateName, const QString& language, const EmailFields& fields);
    static Json emailUpdateBody(const EmailFields& fields);
    static Json smsCreateBody(const QString& templateName, const QString& language, const SmsFields& fields);
    static Json smsUpdateBody(const SmsFields& fields);
    static Json voiceCreateBody(const QString& templateName, const VoiceFields& fields);
    static Json voiceUpdateBody(const VoiceFields& fields);

private:
    QCoro::Task<ClientReply<std::optional<MessageTemplate>>> write(QString method, QString path, Json body, QString operation);

    DioClient& m_http;
    Clock& m_clock;
};
