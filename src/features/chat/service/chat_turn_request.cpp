#include "features/chat/service/chat_turn_request.h"

#include <QStringList>

namespace chat_turn {

bool isUploaded(const Attachment& attachment)
{
    return attachment.uploadStatus == UploadStatus::success && attachment.url && !attachment.url->isEmpty();
}

QList<Attachment> uploadedOf(const QList<Attachment>& attachments)
{
    QList<Attachment> out;
    for (const Attachment& a : attachments) {
        if (isUploaded(a)) out.append(a);
    }
    return out;
}

Json historyOf(const QList<Message>& earlier, const QString& command)
{
    Json history = Json::array();
    for (const Message& m : earlier) history.push_back(Json{{"role", json::toStd(m.role())}, {"content", json::toStd(m.content)}});
    history.push_back(Json{{"role", "user"}, {"content", json::toStd(command)}});
    return history;
}

Json bodyOf(const Json& history, const QString& command, const std::optional<QString>& conversationId,
            const ChatTurnInput& input)
{
    Json body = Json::object();
    body["history"] = history;
    body["command"] = json::toStd(command);
    body["conversationId"] = json::textOrNull(conversationId);
    if (!conversationId && input.screenSnapshot) body["screenSnapshot"] = input.screenSnapshot->toJson();
    const QList<Attachment> uploaded = uploadedOf(input.attachments);
    if (!uploaded.isEmpty()) {
        Json list = Json::array();
        for (const Attachment& a : uploaded) list.push_back(a.toJson());
        body["attachments"] = std::move(list);
    }
    if (input.activeArtifactId) {
        body["activeArtifactId"] = json::toStd(*input.activeArtifactId);
        if (input.activeArtifactFingerprint) body["fingerprint"] = json::toStd(*input.activeArtifactFingerprint);
    }
    return body;
}

QString describeBody(const Json& body, qsizetype encodedSize)
{
    QStringList keys;
    for (const auto& [key, value] : body.items()) {
        QString k = QString::fromStdString(key);
        if (value.is_array()) k += QStringLiteral(" (") + QString::number(value.size()) + QLatin1Char(')');
        keys << k;
    }
    return QString::number(encodedSize) + QStringLiteral(" bytes, keys: ") + keys.join(QStringLiteral(", "));
}

Message pendingMessage(const QString& id, const QString& conversationId, const QString& content, MessageDirection direction,
                       const char* role, const QDateTime& now)
{
    Message m;
    m.id = id;
    m.conversationId = conversationId;
    m.content = content;
    m.type = MessageType::TEXT;
    m.direction = direction;
    m.status = Status::PENDING;
    m.metadata = Json{{"role", role}};
    m.createdAt = now;
    m.updatedAt = now;
    return m;
}

} // namespace chat_turn
