/*
 * Builds chat messages with fixed field values and mounts a single transcript row for one already
 * in the service's model, so a test adds its message to the chat first and then loads the row by
 * its position.
 */
#pragma once
// Messages for the transcript views' tests.
#include "support/kit_harness.h"
#include "support/test_message.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"
#include "utils/json.h"

#include <QQuickItem>

#include <QDateTime>

namespace chat_fixture {

// Null metadata becomes an empty JSON object; other text must parse, because the result is
// dereferenced unchecked.
inline Message message(const QString& id, const QString& role, const QString& content, const char* metadata = nullptr)
{
    // Local time keeps the wall clock at 15:07 in whatever time zone the test runs.
    return TestMessage(id)
        .content(content)
        .at(QDateTime(QDate(2026, 3, 1), QTime(15, 7), Qt::LocalTime))
        .metadata(metadata ? *json::parse(std::string_view(metadata)) : Json::object())
        .role(role);
}

inline Message interrupt(const QString& id, const QString& content, const char* metadata)
{
    Message m = message(id, QStringLiteral("assistant"), content, metadata);
    m.messageType = QStringLiteral("interrupt");
    // Derived from the message id, so "a" gives "int-a" and distinct messages keep distinct
    // interrupts.
    m.interruptId = QStringLiteral("int-") + id;
    return m;
}

// A transcript row for the message at `row`, with the roles the conversation view passes.
inline QQuickItem* loadRow(KitHarness& kit, ChatService& chat, int row, const QString& status = {}, int width = 600)
{
    const QByteArray body = "ChatMessageRow { objectName: \"row\"; width: " + QByteArray::number(width) + " }";
    if (!kit.load(body, width + 100, 700)) return nullptr;
    QQuickItem* item = kit.item(QStringLiteral("row"));
    if (!item) return nullptr;
    // The row must be within the model's count. The values below are set once, so a later change
    // to the message does not reach them.
    const Message& m = chat.transcriptModel()->at(row);
    item->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
    item->setProperty("row", row);
    item->setProperty("index", row);
    item->setProperty("total", chat.transcriptModel()->count());
    item->setProperty("statusMessage", status);
    item->setProperty("messageId", m.id);
    item->setProperty("metadataJson", m.metadata ? json::dumpQ(*m.metadata) : QString());
    item->setProperty("pending", m.status == Status::PENDING);
    return item;
}

} // namespace chat_fixture
