#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <deque>
#include <optional>

// One dispatched event of the dashboard's event streams.
struct DashboardEvent {
    QString name;
    QString data;
};

// Reads the dashboard's server-sent events from the pieces in which a body arrives. The
// bytes are decoded as UTF-8 across pieces (a character split between two pieces decodes
// whole; malformed bytes throw), cut into lines at "\n", and each line is looked at once: the
// buffer keeps the place where its last scan stopped.
//
// "event:" and "data:" set the current name and data (trimmed; a later "data:" replaces an
// earlier one); an empty line dispatches when both are set and then clears both; any other
// line is ignored.
class DashboardEventReader {
public:
    enum class LineEnd {
        trimTrailingSpace,   // trailing white space, "\r" included, is removed from every line
        stripCarriageReturn, // only one trailing "\r" is removed
    };

    explicit DashboardEventReader(LineEnd lineEnd = LineEnd::trimTrailingSpace);

    // Takes the next piece of the body. Throws std::runtime_error on malformed UTF-8.
    void feed(QByteArrayView bytes);
    // The next dispatched event, in order; nothing while none is complete.
    std::optional<DashboardEvent> take();
    bool hasEvent() const { return !m_events.empty(); }

private:
    void handleLine(QStringView line);

    LineEnd m_lineEnd;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QString m_buffer;
    qsizetype m_scanFrom = 0;  // where the search for the next "\n" resumes
    qsizetype m_lineStart = 0; // where the line being read begins
    std::optional<QString> m_name;
    std::optional<QString> m_data;
    std::deque<DashboardEvent> m_events;
};
