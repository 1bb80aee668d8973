/*
 * Runs the contacts page: each tab loads through its own coroutine, which reads the applied search
 * and the tab's filter, asks a service for one page and puts the reply into a rows model. Search
 * and filter changes update that state first and then start loads at page 1. Counters decide what
 * still matters after a wait: a tab's generation drops overtaken replies, the search generation
 * drops overtaken delays. The records are kept beside the displayed rows so that a chosen row can
 * be turned into a route.
 */
#include "features/contacts/contacts_page_controller.h"
#include "features/contacts/contact_failure_text.h"

#include "app/toast_queue.h"
#include "features/contacts/contact_list_service.h"
#include "features/contacts/contacts_log.h"
#include "routing/router.h"
#include "services/contact_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/path_segment.h"

#include <chrono>

namespace {

// Values follow the field order of ContactTableRow, so reordering that struct shifts the cells.
// The trailing selected field is left out and stays false; a missing e-mail or phone becomes an
// empty cell.
ContactTableRow contactRowOf(const Contact& contact)
{
    return {contact.id,
            contact.name,
            ContactRowsModel::initialOf(contact.name),
            contact.displayTitle(),
            contact.email.value_or(QString()),
            contact.phone.value_or(QString()),
            contact.type == ContactType::PRIVATE};
}

// The empty QString fills the third cell, which lists don't use; without it the private flag would
// land on thirdCell.
ContactTableRow listRowOf(const ContactList& list)
{
    return {list.id,
            list.name,
            ContactRowsModel::initialOf(list.name),
            list.description.value_or(QString()),
            list.memberCountText(),
            QString(),
            list.type == ContactListType::PRIVATE};
}

} // namespace

ContactsPageController::ContactsPageController(ContactService& contacts, ContactListService& lists, Clock& clock, ToastQueue& toasts,
                                               Router* router, QObject* parent)
    : QObject(parent)
    , m_contacts(contacts)
    , m_listService(lists)
    , m_clock(clock)
    , m_toasts(toasts)
    , m_router(router)
    , m_contactRows(new ContactRowsModel(this))
    , m_listRows(new ContactRowsModel(this))
{
}

ContactsPageController::~ContactsPageController() = default;

// The order of the tests matters. Loading hides rows already held; after a failed load old rows
// win over the error, so 25 kept rows give Table while 0 rows give Failed.
ContactsPageController::TabView ContactsPageController::viewOf(const ContactsTabState& tab, int rows)
{
    if (tab.loading) return TabView::Loading;
    if (rows > 0) return TabView::Table;
    return tab.failed ? TabView::Failed : TabView::Empty;
}

// Chosen by the applied search, not the typed text, so the wording doesn't change during the
// typing delay. The texts are renewed by contactsChanged, which the load after a search change
// emits.
QString ContactsPageController::contactsEmptyTitle() const
{
    if (contactsView() == TabView::Failed) return QStringLiteral("I couldn't load your contacts.");
    return m_appliedSearch.isEmpty() ? QStringLiteral("No contacts yet") : QStringLiteral("No contacts found");
}

QString ContactsPageController::contactsEmptyMessage() const
{
    if (contactsView() == TabView::Failed) return QString();
    return m_appliedSearch.isEmpty() ? QStringLiteral("Create your first contact to get started") : QStringLiteral("Try adjusting your search terms");
}

QString ContactsPageController::listsEmptyTitle() const
{
    if (listsView() == TabView::Failed) return QStringLiteral("I couldn't load your lists.");
    return m_appliedSearch.isEmpty() ? QStringLiteral("No contact lists yet") : QStringLiteral("No lists found");
}

QString ContactsPageController::listsEmptyMessage() const
{
    if (listsView() == TabView::Failed) return QString();
    return m_appliedSearch.isEmpty() ? QStringLiteral("Create your first contact list to get started") : QStringLiteral("Try adjusting your search terms");
}

QString ContactsPageController::searchHint() const
{
    return m_currentTab == 0 ? QStringLiteral("Search contacts...") : QStringLiteral("Search lists...");
}

void ContactsPageController::setSearchFocused(bool focused)
{
    if (m_searchFocused == focused) return;
    m_searchFocused = focused;
    Q_EMIT searchChanged();
}

void ContactsPageController::start()
{
    detach(loadContacts(1), QStringLiteral("contacts"));
    detach(loadContactLists(1), QStringLiteral("contact lists"));
}

void ContactsPageController::setSearchText(const QString& text)
{
    if (m_searchText != text) {
        m_searchText = text;
        Q_EMIT searchChanged();
    }
    // Raising the generation makes earlier waits stale, and the new wait gets the current number.
    // Typing "a" then "ab" may start waits 5 and 6; wait 5 wakes, finds 6 and ends. Unchanged text
    // restarts the delay too.
    cancelSearch();
    detach(settleSearch(m_searchGeneration), QStringLiteral("contacts search"));
}

QCoro::Task<void> ContactsPageController::settleSearch(quint64 generation)
{
    QPointer<ContactsPageController> self(this);
    co_await m_clock.delay(std::chrono::milliseconds(kSearchDelayMs), self.data());
    // The controller may be gone after the delay, so self is tested before the member is read.
    if (!self || generation != m_searchGeneration) co_return;
    const QString trimmed = m_searchText.trimmed();
    // Going from "ann" to "ann " trims to the search already applied, so neither tab reloads.
    if (trimmed == m_appliedSearch) co_return;
    m_appliedSearch = trimmed;
    Q_EMIT searchChanged();
    detach(loadContacts(1), QStringLiteral("contacts"));
    detach(loadContactLists(1), QStringLiteral("contact lists"));
}

void ContactsPageController::clearSearch()
{
    // Cancelled before the early return below: "ann" cleared within the delay was never applied,
    // so no load would follow to cancel the pending wait.
    cancelSearch();
    if (!m_searchText.isEmpty()) {
        m_searchText.clear();
        Q_EMIT searchChanged();
    }
    if (m_appliedSearch.isEmpty()) return;
    m_appliedSearch.clear();
    Q_EMIT searchChanged();
    detach(loadContacts(1), QStringLiteral("contacts"));
    detach(loadContactLists(1), QStringLiteral("contact lists"));
}

void ContactsPageController::selectTab(int index)
{
    const int tab = index == 1 ? 1 : 0;
    if (tab == m_currentTab) return;
    m_currentTab = tab;
    Q_EMIT currentTabChanged();
}

QCoro::Task<void> ContactsPageController::loadContacts(int page)
{
    cancelSearch();
    // Each load takes the next number. If page 2 is requested as 4 and page 3 as 5, the reply to 4
    // no longer matches and is dropped, whichever arrives first.
    const quint64 mine = ++m_contactsTab.generation;
    m_contactsTab.loading = true;
    Q_EMIT contactsChanged();
    QPointer<ContactsPageController> self(this);
    const PaginationParams params{page, kPageSize};
    const std::optional<QString> search = m_appliedSearch.isEmpty() ? std::nullopt : std::optional<QString>(m_appliedSearch);
    std::optional<PaginatedResponse<Contact>> reply;
    std::exception_ptr error;
    try {
        // No filter asks for the combined records, PUBLIC for the public ones, and PRIVATE is
        // served by getMyContacts.
        if (!m_contactFilter) reply = co_await m_contacts.getCombinedContacts(params, search);
        else if (*m_contactFilter == ContactType::PUBLIC) reply = co_await m_contacts.getPublicContacts(params, search);
        else reply = co_await m_contacts.getMyContacts(params, search);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) qCDebug(lcContacts).noquote() << QStringLiteral("Error loading contacts: ") + contactFailureText(error);
    if (!self) co_return;
    Q_EMIT loadAnswered();
    // An overtaken reply leaves loading set, because the newer load still owns the flag and clears
    // it with its own answer.
    if (mine != m_contactsTab.generation) co_return;
    m_contactsTab.loading = false;
    m_contactsTab.failed = !reply;
    if (reply) {
        // Records and rows are replaced together, which keeps row numbers equal in both. On
        // failure this block is skipped: a failed jump from page 2 to 3 leaves page 2 shown and
        // current.
        m_contactRecords = reply->items;
        QList<ContactTableRow> rows;
        rows.reserve(reply->items.size());
        for (const Contact& contact : reply->items) rows << contactRowOf(contact);
        m_contactRows->setRows(std::move(rows));
        m_contactsTab.currentPage = page;
        m_contactsTab.pageCount = reply->pagination.totalPages;
    }
    Q_EMIT contactsChanged();
}

QCoro::Task<void> ContactsPageController::loadContactLists(int page)
{
    // A load of either tab cancels the shared search wait, but the tab generations are separate,
    // so a lists load never outdates a contacts load.
    cancelSearch();
    const quint64 mine = ++m_listsTab.generation;
    m_listsTab.loading = true;
    Q_EMIT listsChanged();
    QPointer<ContactsPageController> self(this);
    const PaginationParams params{page, kPageSize};
    const std::optional<QString> search = m_appliedSearch.isEmpty() ? std::nullopt : std::optional<QString>(m_appliedSearch);
    std::optional<PaginatedResponse<ContactList>> reply;
    std::exception_ptr error;
    try {
        if (!m_listFilter) reply = co_await m_listService.getCombinedContactLists(params, search);
        else if (*m_listFilter == ContactListType::PUBLIC) reply = co_await m_listService.getPublicContactLists(params, search);
        else reply = co_await m_listService.getMyContactLists(params, search);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) qCDebug(lcContacts).noquote() << QStringLiteral("Error loading contact lists: ") + contactFailureText(error);
    if (!self) co_return;
    Q_EMIT loadAnswered();
    if (mine != m_listsTab.generation) co_return;
    m_listsTab.loading = false;
    m_listsTab.failed = !reply;
    if (reply) {
        m_listRecords = reply->items;
        QList<ContactTableRow> rows;
        rows.reserve(reply->items.size());
        for (const ContactList& list : reply->items) rows << listRowOf(list);
        m_listRows->setRows(std::move(rows));
        m_listsTab.currentPage = page;
        m_listsTab.pageCount = reply->pagination.totalPages;
    }
    Q_EMIT listsChanged();
}

void ContactsPageController::goToContactsPage(int page) { detach(loadContacts(std::max(1, page)), QStringLiteral("contacts")); }

void ContactsPageController::goToListsPage(int page) { detach(loadContactLists(std::max(1, page)), QStringLiteral("contact lists")); }

void ContactsPageController::refresh()
{
    // currentPage moves only on success, so after a failed jump this reloads the last page that
    // loaded.
    detach(loadContacts(m_contactsTab.currentPage), QStringLiteral("contacts"));
    detach(loadContactLists(m_listsTab.currentPage), QStringLiteral("contact lists"));
}

void ContactsPageController::openFilterSheet()
{
    if (m_sheet != Sheet::None) return;
    m_sheet = Sheet::Filter;
    Q_EMIT sheetChanged();
}

void ContactsPageController::openCreateSheet()
{
    if (m_sheet != Sheet::None) return;
    m_sheet = Sheet::Create;
    Q_EMIT sheetChanged();
}

void ContactsPageController::closeSheet()
{
    if (m_sheet == Sheet::None) return;
    m_sheet = Sheet::None;
    Q_EMIT sheetChanged();
}

void ContactsPageController::chooseFilter(FilterChoice choice)
{
    closeSheet();
    // Only the current tab's filter changes. Its load starts at page 1, because the old page
    // number may not exist in the newly filtered result.
    if (m_currentTab == 0) {
        if (choice == FilterChoice::Clear) m_contactFilter.reset();
        else m_contactFilter = choice == FilterChoice::PublicOnly ? ContactType::PUBLIC : ContactType::PRIVATE;
        detach(loadContacts(1), QStringLiteral("contacts"));
    } else {
        if (choice == FilterChoice::Clear) m_listFilter.reset();
        else m_listFilter = choice == FilterChoice::PublicOnly ? ContactListType::PUBLIC : ContactListType::PRIVATE;
        detach(loadContactLists(1), QStringLiteral("contact lists"));
    }
}

void ContactsPageController::chooseCreate(CreateChoice choice)
{
    closeSheet();
    switch (choice) {
    case CreateChoice::NewContact: push(QStringLiteral("/contacts/new")); break;
    case CreateChoice::NewList: push(QStringLiteral("/contact-lists/new")); break;
    case CreateChoice::ImportFromPhone:
        m_toasts.show(QStringLiteral("Not available on desktop"), QStringLiteral("Phone contacts import is mobile-only."), ToastVariant::info);
        break;
    }
}

void ContactsPageController::openContact(int row)
{
    // The row indexes the kept records, which match the displayed rows; a row outside them is
    // ignored.
    if (row < 0 || row >= m_contactRecords.size()) return;
    push(QStringLiteral("/contacts/") + pathSegment(m_contactRecords.at(row).id));
}

void ContactsPageController::openList(int row)
{
    if (row < 0 || row >= m_listRecords.size()) return;
    push(QStringLiteral("/contact-lists/") + pathSegment(m_listRecords.at(row).id));
}

void ContactsPageController::push(const QString& location)
{
    // The pointer is null when no router was given or it has been destroyed; the navigation is
    // then dropped.
    if (m_router) m_router->push(location);
}
