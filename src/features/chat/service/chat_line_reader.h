#pragma once

// Rebuilds the lines of a chat reply stream from pieces cut anywhere (within a line, within
// "\r\n", within a UTF-8 character) and turns each line into an event object, the end marker,
// or nothing. The bytes are read as they come: each is checked as UTF-8 and searched for a
// line end once, and each line is parsed as JSON straight from them. A reader that reads
// tokens as fields gives the answer and reasoning tokens without their JSON object.

#include "features/chat/service/chat_stream_token.h"
#include "utils/json.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

class ChatLineReader {
public:
    struct Item {
        bool done = false;
        Json event;                          // an object unless done or a token
        std::optional<ChatStreamToken> token; // an answer or reasoning token, read as fields
    };

    // How the answer and reasoning tokens come: as event objects like every other event, or
    // as their fields alone (what the reply stream reads; the applier takes either).
    enum class Tokens { asEvents, asFields };

    explicit ChatLineReader(Tokens tokens = Tokens::asEvents);
    ~ChatLineReader();

    // Reads the complete lines (a character cut between two pieces is completed by the next
    // one). Returns false when the bytes are not valid UTF-8; the items of the lines before
    // the bad bytes are still given. After a done item nothing more is read and the buffer is
    // empty.
    bool feed(const QByteArray& bytes, QList<Item>& out);
    // The same for text already decoded.
    void feedText(QStringView text, QList<Item>& out);

    // The unfinished last line; the end of the stream drops it.
    const QString& buffered() const;
    void reset();

    // What one whole line says: skipped (false), an event, or the end marker.
    static bool readLine(QStringView line, Item& item);
    static bool readLine(QByteArrayView utf8Line, Item& item, Tokens tokens = Tokens::asEvents);

private:
    // Reads the lines that end before `end` in the buffer; false once the end marker came.
    bool readLines(qsizetype end, QList<Item>& out);

    Tokens m_tokens;
    QByteArray m_bytes;        // the unfinished line
    qsizetype m_checked = 0;   // bytes of it known to be whole, valid UTF-8 characters
    qsizetype m_searched = 0;  // bytes of it known to hold no line end
    mutable QString m_bufferedText;
};
