#pragma once

// What a library of ready-made items keeps for its page (the check-in library here, and the
// follow-up plan library, whose feature depends on this one for it): the entries, their load,
// and one import at a time. The page's controller owns one and
// says how to list, import and tell the user; the rules themselves are written here once.

#include "view_models/reloaded_list.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <exception>
#include <optional>
#include <utility>

template<typename Entry>
class LibraryCatalogue {
public:
    const QList<Entry>& entries() const { return m_entries; }
    bool loading() const { return m_loading; }
    const QString& error() const { return m_error; }
    bool importing() const { return m_importingTag.has_value(); }
    // True the first time only: the first start loads, later ones do nothing.
    bool startOnce() { return !std::exchange(m_started, true); }

    // What the library scaffold draws of each entry: title, description, category, meta (the
    // page's own line, from `meta`), imported, importing and canImport.
    template<typename Meta>
    QVariantList maps(Meta meta) const
    {
        QVariantList out;
        for (const Entry& e : m_entries) {
            out << QVariantMap{{QStringLiteral("title"), e.title},
                               {QStringLiteral("description"), e.summary},
                               {QStringLiteral("category"), e.category},
                               {QStringLiteral("meta"), meta(e)},
                               {QStringLiteral("imported"), e.imported},
                               {QStringLiteral("importing"), !e.imported && m_importingTag == e.tag},
                               {QStringLiteral("canImport"), !e.imported && !m_importingTag}};
        }
        return out;
    }

    // Loads the entries through `list`; a silent load shows no loading state and keeps the error
    // until it answers. A load started later always wins; one that fails shows `failure`. The
    // state is touched after the wait only while `owner` lives; `changed` tells the page.
    template<typename List, typename Changed>
    static QCoro::Task<void> load(QPointer<QObject> owner, LibraryCatalogue& catalogue, bool silent, List list, QString failure,
                                  Changed changed)
    {
        const int ticket = catalogue.m_loads.next();
        if (!silent) {
            catalogue.m_loading = true;
            catalogue.m_error.clear();
            changed();
        }
        std::optional<QList<Entry>> entries;
        try {
            auto listing = list();
            entries = co_await listing;
        } catch (const std::exception&) {
            entries.reset();
        }
        if (!owner || !catalogue.m_loads.current(ticket)) co_return;
        catalogue.m_loading = false;
        if (entries) {
            catalogue.m_entries = std::move(*entries);
            catalogue.m_error.clear();
        } else {
            catalogue.m_error = failure;
        }
        changed();
    }

    // The entry at that place when its import may start (none while another runs, once it is
    // added, or for no entry), marked as the one importing.
    std::optional<Entry> beginImport(int index)
    {
        if (index < 0 || index >= m_entries.size() || m_entries[index].imported || m_importingTag) return std::nullopt;
        m_importingTag = m_entries[index].tag;
        return m_entries[index];
    }
    // Ends the running import; when it took, the first entry of its tag in the list as it is now
    // (a load may have replaced the list meanwhile) is marked added.
    void endImport(const QString& tag, bool took)
    {
        m_importingTag.reset();
        if (!took) return;
        for (Entry& e : m_entries) {
            if (e.tag != tag) continue;
            e = e.copyWith();
            break;
        }
    }

private:
    QList<Entry> m_entries;
    QString m_error;
    std::optional<QString> m_importingTag;
    reloaded_list::Generation m_loads;
    bool m_loading = true;
    bool m_started = false;
};
