#pragma once

// A chat message for a test, built from the parts the test names; every other field keeps
// Message's default. Metadata keys stay in the order they are given (the records keep their
// keys' order).
//
//     const Message reply = TestMessage("a1").role("assistant").inbound().content("Hi");

#include "models/message.h"

class TestMessage {
public:
    explicit TestMessage(const QString& id);

    TestMessage& content(const QString& text);
    TestMessage& conversation(const QString& conversationId);
    TestMessage& inbound();
    TestMessage& outbound();
    TestMessage& at(const QDateTime& createdAt);
    TestMessage& status(Status status);
    TestMessage& kind(const QString& messageType);
    TestMessage& interruptId(const QString& interruptId);
    // The metadata's "role" key ("user" or "assistant").
    TestMessage& role(const QString& role);
    // One metadata key, added after those already set (or set again in its place).
    TestMessage& meta(const std::string& key, Json value);
    // The whole metadata, replacing what was set.
    TestMessage& metadata(Json metadata);

    Message build() const { return m_message; }
    operator Message() const { return m_message; }

private:
    Message m_message;
};
