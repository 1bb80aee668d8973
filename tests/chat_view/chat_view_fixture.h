/*
 * Builds chat messages with a fixed creation time, the second builder turning an assistant message
 * into an interrupt.
 */
#pragma once
// Messages for the transcript views' tests.
#include "models/message.h"
#include "utils/json.h"

#include <QDateTime>

namespace chat_fixture {

inline Message message(const QString& id, const QString& role, const QString& content, const char* metadata = nullptr)
{
    Message m;
    m.id = id;
    m.content = content;
    m.createdAt = QDateTime(QDate(2026, 3, 1), QTime(15, 7), Qt::LocalTime);
    // Metadata text must parse to a JSON object, because the result is dereferenced at once.
    Json md = metadata ? *json::parse(std::string_view(metadata)) : Json::object();
    // Written after parsing, so the role argument replaces a "role" in the metadata.
    md["role"] = role.toStdString();
    m.metadata = md;
    return m;
}

inline Message interrupt(const QString& id, const QString& content, const char* metadata)
{
    Message m = message(id, QStringLiteral("assistant"), content, metadata);
    m.messageType = QStringLiteral("interrupt");
    m.interruptId = QStringLiteral("int-") + id;
    return m;
}

} // namespace chat_fixture
