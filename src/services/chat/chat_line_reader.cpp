#include "services/chat/chat_line_reader.h"

#include "utils/log_categories.h"

namespace {
// Keys and sizes only: a reply line carries the assistant's words about the user's records.
void logUnreadableChatLine(const QString& error, QStringView line)
{
    qCDebug(lcChat).noquote() << QStringLiteral("[ChatService] Error parsing JSON: ") + error
                                     + QStringLiteral(", line: [TEXT_REDACTED] (") + QString::number(line.size())
                                     + QStringLiteral(" chars)");
}
} // namespace

ChatLineReader::ChatLineReader()
    : m_decoder(QStringDecoder::Utf8)
{
}

ChatLineReader::~ChatLineReader() = default;

void ChatLineReader::reset()
{
    m_buffer.clear();
    m_decoder.resetState();
}

bool ChatLineReader::feed(const QByteArray& bytes, QList<Item>& out)
{
    const QString text = m_decoder.decode(bytes);
    if (m_decoder.hasError()) {
        // The text up to the bad bytes still counts; the caller ends the stream.
        const qsizetype bad = text.indexOf(QChar::ReplacementCharacter);
        feedText(bad < 0 ? QStringView(text) : QStringView(text).left(bad), out);
        return false;
    }
    feedText(text, out);
    return true;
}

void ChatLineReader::feedText(QStringView text, QList<Item>& out)
{
    // Only the new text is searched for line ends: a long line that arrives in many pieces is
    // scanned once, not once per piece.
    qsizetype from = m_buffer.size();
    m_buffer.append(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = m_buffer.indexOf(QLatin1Char('\n'), from);
        if (end < 0) break;
        Item item;
        if (readLine(QStringView(m_buffer).mid(start, end - start), item)) {
            const bool done = item.done;
            out.append(std::move(item));
            if (done) {
                m_buffer.clear();
                return;
            }
        }
        start = end + 1;
        from = start;
    }
    if (start > 0) m_buffer.remove(0, start);
}

bool ChatLineReader::readLine(QStringView raw, Item& item)
{
    QStringView line = raw.trimmed();
    if (line.isEmpty()) return false;
    // The end marker is a data line whose whole payload is "[DONE]"; an answer that merely
    // mentions it goes on.
    if (line.startsWith(QLatin1String("data:")) && line.mid(5).trimmed() == QLatin1String("[DONE]")) {
        item.done = true;
        return true;
    }
    if (line == QLatin1String("message") || line.startsWith(QLatin1String("event:"))) return false;
    if (line.startsWith(QLatin1String("message{"))) line = line.mid(7);
    if (line.startsWith(QLatin1String("data:"))) line = line.mid(5).trimmed();
    if (!line.startsWith(QLatin1Char('{'))) return false;
    try {
        const QByteArray utf8 = line.toUtf8();
        Json parsed = Json::parse(utf8.constData(), utf8.constData() + utf8.size());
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
