/*
 * Fills one Message held by value, each setter returning the builder so that calls chain and a
 * later call overrides an earlier one on the same field.
 */
#include "support/test_message.h"

TestMessage::TestMessage(const QString& id) { m_message.id = id; }

TestMessage& TestMessage::content(const QString& text)
{
    m_message.content = text;
    return *this;
}

TestMessage& TestMessage::conversation(const QString& conversationId)
{
    m_message.conversationId = conversationId;
    return *this;
}

TestMessage& TestMessage::inbound()
{
    m_message.direction = MessageDirection::INBOUND;
    return *this;
}

TestMessage& TestMessage::outbound()
{
    m_message.direction = MessageDirection::OUTBOUND;
    return *this;
}

TestMessage& TestMessage::at(const QDateTime& createdAt)
{
    m_message.createdAt = createdAt;
    return *this;
}

TestMessage& TestMessage::status(Status status)
{
    m_message.status = status;
    return *this;
}

TestMessage& TestMessage::kind(const QString& messageType)
{
    m_message.messageType = messageType;
    return *this;
}

TestMessage& TestMessage::interruptId(const QString& interruptId)
{
    m_message.interruptId = interruptId;
    return *this;
}

TestMessage& TestMessage::role(const QString& role) { return meta("role", role.toStdString()); }

// Builds on the metadata already there, so role() and meta() add to what metadata() set when they
// come after it.
TestMessage& TestMessage::meta(const std::string& key, Json value)
{
    // Missing metadata, or a value that is not an object, is replaced by an empty object, since a
    // key can be set only on an object.
    if (!m_message.metadata || !m_message.metadata->is_object()) m_message.metadata = Json::object();
    (*m_message.metadata)[key] = std::move(value);
    return *this;
}

// Drops keys set earlier, a role included, so call it before role() or meta().
TestMessage& TestMessage::metadata(Json metadata)
{
    m_message.metadata = std::move(metadata);
    return *this;
}
