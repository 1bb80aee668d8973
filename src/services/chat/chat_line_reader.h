#pragma once

// Rebuilds the lines of a chat reply stream from pieces cut anywhere (within a line, within
// "\r\n", within a UTF-8 character) and turns each line into an event object, the end marker,
// or nothing.

#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

class ChatLineReader {
public:
    struct Item {
        bool done = false;
        Json event; // an object unless done
    };

    ChatLineReader();
    ~ChatLineReader();

    // Decodes the bytes (a character cut between two pieces is completed by the next one) and
    // reads the complete lines. Returns false when the bytes are not valid UTF-8; the items of
    // the lines before the bad bytes are still given.
    bool feed(const QByteArray& bytes, QList<Item>& out);
    // Reads the complete lines of already decoded text. After a done item nothing more is read
    // and the buffer is empty.
    void feedText(QStringView text, QList<Item>& out);

    // The unfinished last line; the end of the stream drops it.
    const QString& buffered() const { return m_buffer; }
    void reset();

    // What one whole line says: skipped (false), an event, or the end marker.
    static bool readLine(QStringView line, Item& item);

private:
    QString m_buffer;
    QStringDecoder m_decoder;
};
