#include "features/dashboard/data/dashboard_event_reader.h"

#include <stdexcept>

DashboardEventReader::DashboardEventReader(LineEnd lineEnd)
    : m_lineEnd(lineEnd)
{
}

void DashboardEventReader::feed(QByteArrayView bytes)
{
    // Decoded straight onto the end of the buffer: no text of its own for each piece.
    const qsizetype old = m_buffer.size();
    m_buffer.resize(old + m_decoder.requiredSpace(bytes.size()));
    const QChar* end = m_decoder.appendToBuffer(m_buffer.data() + old, bytes);
    m_buffer.truncate(end - m_buffer.constData());
    bool malformed = false;
    if (m_decoder.hasError()) {
        // The lines before the bad bytes still count; nothing from them on does.
        malformed = true;
        const qsizetype bad = m_buffer.indexOf(QChar::ReplacementCharacter, old);
        m_buffer.truncate(bad < 0 ? old : bad);
    }
    for (;;) {
        const qsizetype end = m_buffer.indexOf(QLatin1Char('\n'), m_scanFrom);
        if (end < 0) {
            m_scanFrom = m_buffer.size();
            break;
        }
        handleLine(QStringView(m_buffer).mid(m_lineStart, end - m_lineStart));
        m_lineStart = end + 1;
        m_scanFrom = m_lineStart;
    }
    if (malformed) throw std::runtime_error("The event stream is not valid UTF-8");
    // Drop what has been read once it is the larger part, so a long stream neither keeps its
    // whole text nor moves the unread rest on every piece.
    if (m_lineStart > 0 && m_lineStart >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_lineStart);
        m_scanFrom -= m_lineStart;
        m_lineStart = 0;
    }
}

std::optional<DashboardEvent> DashboardEventReader::take()
{
    if (m_events.empty()) return std::nullopt;
    DashboardEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

void DashboardEventReader::handleLine(QStringView line)
{
    if (m_lineEnd == LineEnd::trimTrailingSpace) {
        while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    } else if (line.endsWith(QLatin1Char('\r'))) {
        line.chop(1);
    }
    if (line.isEmpty()) {
        if (m_name && m_data) {
            m_events.push_back({std::move(*m_name), std::move(*m_data)});
            m_name.reset();
            m_data.reset();
        }
        return;
    }
    if (line.startsWith(QLatin1String("event:"))) {
        m_name = line.mid(6).trimmed().toString();
    } else if (line.startsWith(QLatin1String("data:"))) {
        m_data = line.mid(5).trimmed().toString();
    }
}
