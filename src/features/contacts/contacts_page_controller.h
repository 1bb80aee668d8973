#pragma once

// "/contacts": the people and the lists of the address book, each a paged table of 25 rows, one
// search box over both (applied 300 ms after the last change, compared trimmed), a filter sheet
// that switches the current tab between all, public and private records, and a create sheet.
// Every load of a tab carries a generation, so an older reply never replaces a newer one, and
// every explicit load cancels a pending search.

#include "features/contacts/contact_list.h"
#include "features/contacts/contact_rows_model.h"
#include "models/contact.h"
#include "models/pagination/pagination_models.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

class Clock;
class ContactListService;
class ContactService;
class Router;
class ToastQueue;

// What one tab holds: its rows, where it is and whether it loads.
struct ContactsTabState {
    int currentPage = 1;
    int pageCount = 1;
    bool loading = true;
    bool failed = false; // the last load failed
    quint64 generation = 0;
};

class ContactsPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ContactRowsModel* contacts READ contacts CONSTANT)
    Q_PROPERTY(ContactRowsModel* lists READ lists CONSTANT)
    Q_PROPERTY(TabView contactsView READ contactsView NOTIFY contactsChanged)
    Q_PROPERTY(TabView listsView READ listsView NOTIFY listsChanged)
    Q_PROPERTY(int contactsPage READ contactsPage NOTIFY contactsChanged)
    Q_PROPERTY(int contactsPageCount READ contactsPageCount NOTIFY contactsChanged)
    Q_PROPERTY(int listsPage READ listsPage NOTIFY listsChanged)
    Q_PROPERTY(int listsPageCount READ listsPageCount NOTIFY listsChanged)
    Q_PROPERTY(QString contactsEmptyTitle READ contactsEmptyTitle NOTIFY contactsChanged)
    Q_PROPERTY(QString contactsEmptyMessage READ contactsEmptyMessage NOTIFY contactsChanged)
    Q_PROPERTY(QString listsEmptyTitle READ listsEmptyTitle NOTIFY listsChanged)
    Q_PROPERTY(QString listsEmptyMessage READ listsEmptyMessage NOTIFY listsChanged)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY currentTabChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
    Q_PROPERTY(QString appliedSearch READ appliedSearch NOTIFY searchChanged)
    Q_PROPERTY(bool searchFocused READ searchFocused WRITE setSearchFocused NOTIFY searchChanged)
    Q_PROPERTY(Sheet sheet READ sheet NOTIFY sheetChanged)
public:
    enum class TabView { Loading, Empty, Table, Failed };
    Q_ENUM(TabView)
    enum class Sheet { None, Filter, Create };
    Q_ENUM(Sheet)
    enum class FilterChoice { PublicOnly, PrivateOnly, Clear };
    Q_ENUM(FilterChoice)
    enum class CreateChoice { NewContact, NewList, ImportFromPhone };
    Q_ENUM(CreateChoice)

    static constexpr int kPageSize = 25;
    static constexpr int kSearchDelayMs = 300;

    ContactsPageController(ContactService& contacts, ContactListService& lists, Clock& clock, ToastQueue& toasts, Router* router,
                           QObject* parent = nullptr);
    ~ContactsPageController() override;

    ContactRowsModel* contacts() const { return m_contactRows; }
    ContactRowsModel* lists() const { return m_listRows; }
    TabView contactsView() const { return viewOf(m_contactsTab, m_contactRows->count()); }
    TabView listsView() const { return viewOf(m_listsTab, m_listRows->count()); }
    int contactsPage() const { return m_contactsTab.currentPage; }
    int contactsPageCount() const { return m_contactsTab.pageCount; }
    int listsPage() const { return m_listsTab.currentPage; }
    int listsPageCount() const { return m_listsTab.pageCount; }
    QString contactsEmptyTitle() const;
    QString contactsEmptyMessage() const;
    QString listsEmptyTitle() const;
    QString listsEmptyMessage() const;
    int currentTab() const { return m_currentTab; }
    QString searchHint() const;
    QString searchText() const { return m_searchText; }
    QString appliedSearch() const { return m_appliedSearch; }
    bool searchFocused() const { return m_searchFocused; }
    void setSearchFocused(bool focused);
    Sheet sheet() const { return m_sheet; }
    std::optional<ContactType> contactFilter() const { return m_contactFilter; }
    std::optional<ContactListType> listFilter() const { return m_listFilter; }

    // Both tabs at page 1; the route's builder calls it.
    Q_INVOKABLE void start();
    // Every change of the search box (the cursor included).
    Q_INVOKABLE void setSearchText(const QString& text);
    // The box's clear control: applies the empty search at once.
    Q_INVOKABLE void clearSearch();
    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void goToContactsPage(int page);
    Q_INVOKABLE void goToListsPage(int page);
    // Pull-to-refresh and "Try again": both tabs at their current pages.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void openFilterSheet();
    Q_INVOKABLE void openCreateSheet();
    // The sheet closed in any way.
    Q_INVOKABLE void closeSheet();
    Q_INVOKABLE void chooseFilter(FilterChoice choice);
    Q_INVOKABLE void chooseCreate(CreateChoice choice);
    Q_INVOKABLE void openContact(int row);
    Q_INVOKABLE void openList(int row);

    // The awaitable loads (tests and pull-to-refresh).
    QCoro::Task<void> loadContacts(int page = 1);
    QCoro::Task<void> loadContactLists(int page = 1);

Q_SIGNALS:
    void contactsChanged();
    void listsChanged();
    void currentTabChanged();
    void searchChanged();
    void sheetChanged();
    // Each answer of a tab's load, taken or dropped as overtaken.
    void loadAnswered();

private:
    static TabView viewOf(const ContactsTabState& tab, int rows);
    QCoro::Task<void> settleSearch(quint64 generation);
    void cancelSearch() { ++m_searchGeneration; }
    void push(const QString& location);

    ContactService& m_contacts;
    ContactListService& m_listService;
    Clock& m_clock;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    ContactRowsModel* m_contactRows;
    ContactRowsModel* m_listRows;
    QList<Contact> m_contactRecords;
    QList<ContactList> m_listRecords;
    ContactsTabState m_contactsTab;
    ContactsTabState m_listsTab;
    std::optional<ContactType> m_contactFilter;
    std::optional<ContactListType> m_listFilter;
    QString m_searchText;
    QString m_appliedSearch;
    quint64 m_searchGeneration = 0;
    int m_currentTab = 0;
    bool m_searchFocused = false;
    Sheet m_sheet = Sheet::None;
};
