#pragma once

// The people picker of a list page: the whole address book 25 at a time with its own search
// (300 ms after the last change), the next page asked once the scroll reaches 80 % of its extent
// and never while one loads, and ticks kept in the order made across searches and pages. It ends
// in the ticked ids, or none for "Cancel".

#include "features/contacts/contact_detail_rows_model.h"
#include "models/contact.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class Clock;
class ContactService;

class ContactPickerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the list page")
    Q_PROPERTY(ContactDetailRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
public:
    static constexpr int kPageSize = 25;

    ContactPickerController(ContactService& contacts, Clock& clock, QObject* parent = nullptr);

    ContactDetailRowsModel* rows() const { return m_rows; }
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_loadingMore; }
    QString errorText() const { return m_error; }
    QString emptyText() const { return m_applied.isEmpty() ? QStringLiteral("No contacts") : QStringLiteral("No matching people"); }
    QString buttonText() const;
    bool canAdd() const { return !m_selected.isEmpty(); }
    const QStringList& selected() const { return m_selected; }
    int page() const { return m_page; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void setSearchText(const QString& text);
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void toggle(int row);
    // The list scrolled: the next page from 80 % of the extent on.
    Q_INVOKABLE void onScroll(double offset, double maxExtent);

    QCoro::Task<void> loadFirstPage();
    QCoro::Task<void> loadMore();

Q_SIGNALS:
    void changed();

private:
    void rebuild();
    QCoro::Task<void> settle(quint64 generation);

    ContactService& m_contacts;
    Clock& m_clock;
    ContactDetailRowsModel* m_rows;
    QList<Contact> m_loaded;
    QStringList m_selected;
    QString m_searchText;
    QString m_applied;
    QString m_error;
    int m_page = 1;
    bool m_hasMore = true;
    bool m_loading = true;
    bool m_loadingMore = false;
    quint64 m_searchGeneration = 0;
    quint64 m_generation = 0;
};
