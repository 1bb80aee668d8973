#pragma once

// What the pages share whose list is loaded whole from the server and loaded again after every
// change (projects, scheduled check-ins): the body a page shows, the name search, the error text
// of a failed load, and the generation that lets only the latest load write the list.

#include <QList>
#include <QString>

#include <exception>
#include <optional>

namespace reloaded_list {

// In the order of the pages' own ViewState enumerations.
enum class Body { Loading, Error, Empty, List, NoMatch };

// The first state that holds: loading, an error, nothing loaded, something shown, else no match.
Body bodyFor(bool loading, bool hasError, qsizetype loaded, qsizetype shown);
// The search bar stands while a list is loaded (also when the search matches nothing).
inline bool controlsVisible(bool loading, bool hasError, qsizetype loaded) { return !loading && !hasError && loaded > 0; }
// An empty query (after trimming) matches every name; otherwise the name must hold it, case aside.
bool nameMatches(const QString& name, const QString& searchText);
// A failed HTTP request by its message, another failure by its text; "Something went wrong."
// when either is empty.
QString loadFailureText(const std::exception& error);

// Loads that overlap: each start takes a ticket, and only the latest ticket's reply is applied.
class Generation {
public:
    int next() { return ++m_current; }
    bool current(int ticket) const { return ticket == m_current; }

private:
    int m_current = 0;
};

// The state of one such list: the loaded records (each with a `name`), the loading flag (true
// at first), the error text (null when there is none) and the search text.
template<typename T>
class State {
public:
    bool loading() const { return m_loading; }
    bool hasError() const { return !m_error.isNull(); }
    QString error() const { return m_error; }
    const QList<T>& loaded() const { return m_items; }
    QString search() const { return m_search; }
    bool setSearch(const QString& text)
    {
        if (text == m_search) return false;
        m_search = text;
        return true;
    }
    QList<T> shown() const
    {
        QList<T> out;
        for (const T& item : m_items)
            if (nameMatches(item.name, m_search)) out.append(item);
        return out;
    }
    Body body() const { return bodyFor(m_loading, hasError(), m_items.size(), shown().size()); }
    bool controlsShown() const { return controlsVisible(m_loading, hasError(), m_items.size()); }

    // A load starts: the skeleton again. Gives the load's ticket.
    int begin()
    {
        m_loading = true;
        m_error = QString();
        return m_loads.next();
    }
    // A silent load starts: what is shown (the records or the error) stays until it ends.
    int beginSilently() { return m_loads.next(); }
    // A load ended with the records, or with the error text when they are none. False (nothing
    // changed) when a later load has started since.
    bool finish(int ticket, std::optional<QList<T>> items, const QString& error)
    {
        if (!m_loads.current(ticket)) return false;
        m_loading = false;
        if (items) m_items = std::move(*items);
        m_error = items ? QString() : error;
        return true;
    }

private:
    QList<T> m_items;
    QString m_error;
    QString m_search;
    Generation m_loads;
    bool m_loading = true;
};

} // namespace reloaded_list
