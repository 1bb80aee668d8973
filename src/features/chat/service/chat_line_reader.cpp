#include "features/chat/service/chat_line_reader.h"

#include "utils/log_categories.h"

#include <cstring>

namespace {
// Keys and sizes only: a reply line carries the assistant's words about the user's records.
void logUnreadableChatLine(const QString& error, QByteArrayView line)
{
    qCDebug(lcChat).noquote() << QStringLiteral("[ChatService] Error parsing JSON: ") + error
                                     + QStringLiteral(", line: [TEXT_REDACTED] (") + QString::number(QString::fromUtf8(line).size())
                                     + QStringLiteral(" chars)");
}

// The end of the valid UTF-8 in [from, size): the first bad byte, or where an unfinished
// character at the end begins. `bad` tells which.
qsizetype checkUtf8(const char* data, qsizetype from, qsizetype size, bool& bad)
{
    bad = false;
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = from;
    while (i < size) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int n = 0;
        if (c >= 0xC2 && c <= 0xDF) n = 1;
        else if (c >= 0xE0 && c <= 0xEF) n = 2;
        else if (c >= 0xF0 && c <= 0xF4) n = 3;
        else {
            bad = true;
            return i;
        }
        for (int k = 1; k <= n; ++k) {
            if (i + k >= size) return i; // the next piece completes it
            if ((s[i + k] & 0xC0) != 0x80) {
                bad = true;
                return i;
            }
            // Overlong forms, surrogates and code points past U+10FFFF show in the second byte.
            const unsigned char b = s[i + k];
            if (k == 1 && ((c == 0xE0 && b < 0xA0) || (c == 0xED && b >= 0xA0) || (c == 0xF0 && b < 0x90) || (c == 0xF4 && b >= 0x90))) {
                bad = true;
                return i;
            }
        }
        i += n + 1;
    }
    return i;
}

// The white space QString::trimmed() drops, as UTF-8: ASCII spaces and controls \t to \r,
// and the Unicode spaces.
qsizetype spaceAt(QByteArrayView s, qsizetype i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c < 0x80) return 0;
    const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    const QString ch = QString::fromUtf8(s.sliced(i, qMin(length, s.size() - i)));
    return ch.size() == 1 && ch.at(0).isSpace() ? (c >= 0xE0 ? 3 : 2) : 0;
}

QByteArrayView trimmedUtf8(QByteArrayView s)
{
    qsizetype from = 0;
    while (from < s.size()) {
        const qsizetype n = spaceAt(s, from);
        if (n == 0) break;
        from += n;
    }
    qsizetype to = s.size();
    while (to > from) {
        // Step back over one character.
        qsizetype start = to - 1;
        while (start > from && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
        if (spaceAt(s, start) != to - start) break;
        to = start;
    }
    return s.sliced(from, to - from);
}

bool startsWith(QByteArrayView s, const char* prefix)
{
    const auto n = qsizetype(std::strlen(prefix));
    return s.size() >= n && std::memcmp(s.data(), prefix, size_t(n)) == 0;
}
} // namespace

ChatLineReader::ChatLineReader(Tokens tokens)
    : m_tokens(tokens)
{
}

ChatLineReader::~ChatLineReader() = default;

void ChatLineReader::reset()
{
    m_bytes.clear();
    m_checked = 0;
    m_searched = 0;
}

const QString& ChatLineReader::buffered() const
{
    m_bufferedText = QString::fromUtf8(QByteArrayView(m_bytes).first(m_checked));
    return m_bufferedText;
}

bool ChatLineReader::feed(const QByteArray& bytes, QList<Item>& out)
{
    m_bytes.append(bytes);
    bool bad = false;
    m_checked = checkUtf8(m_bytes.constData(), m_checked, m_bytes.size(), bad);
    if (bad) {
        // The text up to the bad bytes still counts; the caller ends the stream.
        readLines(m_checked, out);
        m_bytes.truncate(m_checked);
        return false;
    }
    readLines(m_checked, out);
    return true;
}

void ChatLineReader::feedText(QStringView text, QList<Item>& out)
{
    feed(text.toUtf8(), out);
}

bool ChatLineReader::readLines(qsizetype end, QList<Item>& out)
{
    // Only the new bytes are searched for line ends: a long line that arrives in many pieces
    // is scanned once, not once per piece.
    const char* data = m_bytes.constData();
    qsizetype start = 0;
    qsizetype from = m_searched;
    for (;;) {
        const void* hit = from < end ? std::memchr(data + from, '\n', size_t(end - from)) : nullptr;
        if (!hit) break;
        const qsizetype lineEnd = static_cast<const char*>(hit) - data;
        Item item;
        if (readLine(QByteArrayView(data + start, lineEnd - start), item, m_tokens)) {
            const bool done = item.done;
            out.append(std::move(item));
            if (done) {
                reset();
                return false;
            }
        }
        start = lineEnd + 1;
        from = start;
    }
    if (start > 0) {
        m_bytes.remove(0, start);
        m_checked -= start;
    }
    m_searched = qMax<qsizetype>(0, end - start);
    return true;
}

bool ChatLineReader::readLine(QStringView raw, Item& item)
{
    return readLine(QByteArrayView(raw.toUtf8()), item);
}

bool ChatLineReader::readLine(QByteArrayView raw, Item& item, Tokens tokens)
{
    QByteArrayView line = trimmedUtf8(raw);
    if (line.isEmpty()) return false;
    // The end marker is a data line whose whole payload is "[DONE]"; an answer that merely
    // mentions it goes on.
    if (startsWith(line, "data:") && trimmedUtf8(line.sliced(5)) == QByteArrayView("[DONE]")) {
        item.done = true;
        return true;
    }
    if (line == QByteArrayView("message") || startsWith(line, "event:")) return false;
    if (startsWith(line, "message{")) line = line.sliced(7);
    if (startsWith(line, "data:")) line = trimmedUtf8(line.sliced(5));
    if (!startsWith(line, "{")) return false;
    if (tokens == Tokens::asFields) {
        if (auto token = chat_stream_token::scan(line, lcChat().isDebugEnabled())) {
            item.token = std::move(token);
            return true;
        }
    }
    try {
        Json parsed = Json::parse(line.data(), line.data() + line.size());
        if (!parsed.is_object()) {
            logUnreadableChatLine(QStringLiteral("not an object"), line);
            return false;
        }
        item.event = std::move(parsed);
        return true;
    } catch (const Json::parse_error& error) {
        // Its own message quotes the text it last read.
        logUnreadableChatLine(QStringLiteral("syntax error at byte ") + QString::number(error.byte), line);
        return false;
    } catch (const std::exception&) {
        logUnreadableChatLine(QStringLiteral("unreadable"), line);
        return false;
    }
}
