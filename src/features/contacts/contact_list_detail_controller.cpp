/*
 * Drives the page of one contact list: it loads the list and a page of its members, feeds the rows
 * to a ContactRowsModel and turns taps, searches, selection, removal, adding and deletion into
 * ContactListService calls. start() must be called once the controller is built; it installs the
 * leave guard and runs load(), which fetches list and members together. Later paging, searching
 * and changes go through loadMembers(), with loadListMetadata() beside it when the list's own data
 * may have changed. Views learn of new state through changed(), and of the picker through
 * pickerChanged().
 */
#include "features/contacts/contact_list_detail_controller.h"
#include "features/contacts/contact_failure_text.h"

#include "app/toast_queue.h"
#include "features/contacts/contact_list_service.h"
#include "features/contacts/contacts_log.h"
#include "net/error_translator.h"
#include "routing/router.h"
#include "services/contact_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/path_segment.h"

ContactListDetailController::ContactListDetailController(QString id, ContactListService& lists, ContactService& contacts, Clock& clock,
                                                         ToastQueue& toasts, Router* router, QString location,
                                                         ScreenContextPublisher::Environment screen, QObject* parent)
    : QObject(parent)
    , m_id(std::move(id))
    , m_lists(lists)
    , m_contacts(contacts)
    , m_clock(clock)
    , m_toasts(toasts)
    , m_router(router)
    , m_location(std::move(location))
    , m_rows(new ContactRowsModel(this))
{
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("contact_lists.detail");
    // Returns nothing until a first load has succeeded. After that the last good list stays in
    // m_list, even while a reload runs or after one fails.
    host.serializeLoaded = [this]() -> std::optional<Json> {
        if (!m_list) return std::nullopt;
        return snapshotEnvelope(*m_list);
    };
    // Built in the body because the callback reads m_list, which is declared after m_screen and so
    // would not exist yet in the initializer list.
    m_screen = std::make_unique<SingleEntityScreenContext>(std::move(screen), std::move(host));
}

ContactListDetailController::~ContactListDetailController()
{
    // The guard's lambda captures this, so it must be gone from the router before the object is.
    if (m_router) m_router->clearLeaveGuard(this);
}

Json ContactListDetailController::snapshotEnvelope(const ContactList& list)
{
    Json out = Json::object();
    out["id"] = json::toStd(list.id);
    out["name"] = json::toStd(list.name);
    out["type"] = json::toStd(contact_enum::listTypeName(list.type));
    out["memberCount"] = list.memberCount;
    // The trim serves only the test: a description of blanks adds no key, while "  hi " is sent
    // with its blanks kept.
    if (list.description && !list.description->trimmed().isEmpty()) out["description"] = json::toStd(*list.description);
    if (!list.tags.isEmpty()) out["tags"] = json::fromStringList(list.tags);
    return out;
}

ContactListDetailController::PageState ContactListDetailController::view() const
{
    // Loading wins over an error, and both win over a list kept from an earlier load, so a failed
    // reload shows the error page although m_list is still filled.
    if (m_loading) return PageState::Loading;
    if (!m_error.isEmpty()) return PageState::Error;
    return PageState::Shown;
}

QString ContactListDetailController::title() const
{
    return m_selectionMode ? QStringLiteral("%1 selected").arg(m_selected.size()) : QStringLiteral("List");
}

void ContactListDetailController::start()
{
    m_screen->start();
    if (m_router) {
        // Returning false refuses the step back. The first step back in selection mode only clears
        // the selection; the next one finds the mode off and is let through.
        m_router->setLeaveGuard(this, m_location, [this] {
            if (!m_selectionMode) return true;
            exitSelection();
            return false;
        });
    }
    detach(load(), QStringLiteral("contact list"));
}

void ContactListDetailController::reload() { detach(load(), QStringLiteral("contact list")); }

QCoro::Task<void> ContactListDetailController::load()
{
    // Raising all three counters overtakes an earlier load, members fetches still under way and a
    // search still waiting for its delay. Two of the new values are kept to be compared when the
    // answers arrive.
    const quint64 mine = ++m_loadGeneration;
    const quint64 members = ++m_membersGeneration;
    ++m_searchGeneration;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    // Tested once the answers are in: the controller may be destroyed during the wait, and writing
    // m_loading or m_error then would touch a dead object.
    QPointer<ContactListDetailController> self(this);
    const std::optional<QString> search = m_applied.isEmpty() ? std::nullopt : std::optional<QString>(m_applied);
    std::optional<ContactList> list;
    std::optional<PaginatedResponse<ContactListMember>> page;
    std::exception_ptr error;
    try {
        list = co_await m_lists.getContactList(m_id);
        page = co_await m_lists.getContactListMembers(m_id, PaginationParams{1, kPageSize}, search);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || mine != m_loadGeneration) co_return;
    m_loading = false;
    if (error) {
        m_error = contactFailureText(error);
    } else {
        // Reached only if both requests succeeded; when the members request fails, the fetched
        // list is dropped too and the error page is shown.
        m_list = list;
        // A loadMembers() call begun during this load has raised the counter, so the rows and page
        // number are left to it while the list itself is still taken.
        if (members == m_membersGeneration) {
            m_page = 1;
            m_pageCount = page->pagination.totalPages;
            setMembers(page->items);
        }
    }
    Q_EMIT changed();
}

// Keeps the first member of each identity. m_members and the model's rows are built in the same
// order, which is what lets a row number from the view index m_members directly.
void ContactListDetailController::setMembers(const QList<ContactListMember>& members)
{
    m_members.clear();
    QStringList seen;
    for (const ContactListMember& member : members) {
        const QString identity = member.identity();
        if (seen.contains(identity)) continue;
        seen << identity;
        m_members << member;
    }
    // The selection is not cleared here, so contacts picked by a long press on page 1 stay
    // selected while page 2 is shown and are marked again on the way back.
    refreshSelectionMarks();
}

// Rebuilds every row from m_members and m_selected, so it has to run after a change to either one.
// A member without an embedded contact shows its contact id as the name and leaves title, email
// and phone empty.
void ContactListDetailController::refreshSelectionMarks()
{
    QList<ContactTableRow> rows;
    for (const ContactListMember& m : m_members) {
        const QString name = m.contact ? m.contact->name : m.contactId;
        ContactTableRow row{m.identity(),
                            name,
                            ContactRowsModel::initialOf(name),
                            m.contact ? m.contact->displayTitle() : QString(),
                            m.contact ? m.contact->email.value_or(QString()) : QString(),
                            m.contact ? m.contact->phone.value_or(QString()) : QString(),
                            false};
        row.selected = m_selected.contains(m.contactId);
        rows << row;
    }
    m_rows->setRows(rows);
}

// Fetches one page with the applied search, not the text still being typed. m_page moves only when
// the answer is accepted, so a failure leaves the old rows and page number in place and shows a
// toast instead of the error page.
QCoro::Task<void> ContactListDetailController::loadMembers(int page)
{
    ++m_searchGeneration;
    const quint64 mine = ++m_membersGeneration;
    m_membersLoading = true;
    Q_EMIT changed();
    QPointer<ContactListDetailController> self(this);
    const std::optional<QString> search = m_applied.isEmpty() ? std::nullopt : std::optional<QString>(m_applied);
    std::optional<PaginatedResponse<ContactListMember>> reply;
    std::exception_ptr error;
    try {
        reply = co_await m_lists.getContactListMembers(m_id, PaginationParams{page, kPageSize}, search);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;
    // Emitted before the generation test, so that an overtaken answer is signalled as well.
    Q_EMIT membersAnswered();
    if (mine != m_membersGeneration) co_return;
    m_membersLoading = false;
    if (reply) {
        m_page = page;
        m_pageCount = reply->pagination.totalPages;
        setMembers(reply->items);
    } else {
        m_toasts.show(QStringLiteral("Failed to load members"), friendlyErrorMessage(error), ToastVariant::error);
    }
    Q_EMIT changed();
}

// Refreshes the list's own fields without the loading state. A failure is only logged and the
// previous m_list stays, so callers go on with their member rows.
QCoro::Task<void> ContactListDetailController::loadListMetadata()
{
    QPointer<ContactListDetailController> self(this);
    try {
        ContactList list = co_await m_lists.getContactList(m_id);
        if (!self) co_return;
        m_list = std::move(list);
        Q_EMIT changed();
    } catch (const std::exception& e) {
        qCDebug(lcContacts).noquote() << QStringLiteral("Error reloading list metadata: ") + QString::fromUtf8(e.what());
    }
}

// Pages start at 1, so 0 or a negative number asks for page 1. There is no upper limit here; a
// number past m_pageCount is sent as it is.
void ContactListDetailController::goToPage(int page) { detach(loadMembers(std::max(1, page)), QStringLiteral("members")); }

void ContactListDetailController::refreshMembers() { detach(loadMembers(m_page), QStringLiteral("members")); }

void ContactListDetailController::setSearchText(const QString& text)
{
    m_searchText = text;
    const quint64 mine = ++m_searchGeneration;
    detach(settleSearch(mine), QStringLiteral("members search"));
}

// Each change of the text starts its own wait. If "a" gets generation 1 and "ab" follows within
// 300 ms as generation 2, the first wait ends, finds 2 and stops, and only "ab" is fetched.
QCoro::Task<void> ContactListDetailController::settleSearch(quint64 generation)
{
    QPointer<ContactListDetailController> self(this);
    co_await m_clock.delay(std::chrono::milliseconds(300), self.data());
    if (!self || generation != m_searchGeneration) co_return;
    const QString trimmed = m_searchText.trimmed();
    // Added blanks, or an edit undone within the delay, lead to no request.
    if (trimmed == m_applied) co_return;
    m_applied = trimmed;
    co_await loadMembers(1);
}

// Acts at once instead of waiting 300 ms. Raising the generation stops a pending search from
// applying after the clear, and a fetch is needed only if a search had been applied.
void ContactListDetailController::clearSearch()
{
    ++m_searchGeneration;
    m_searchText.clear();
    if (m_applied.isEmpty()) return;
    m_applied.clear();
    detach(loadMembers(1), QStringLiteral("members"));
}

void ContactListDetailController::tapRow(int row)
{
    if (row < 0 || row >= m_members.size()) return;
    const ContactListMember& member = m_members.at(row);
    if (m_selectionMode) {
        if (m_selected.contains(member.contactId)) m_selected.removeAll(member.contactId);
        else m_selected << member.contactId;
        // Unticking the last row leaves selection mode, so the next tap opens a contact again.
        if (m_selected.isEmpty()) m_selectionMode = false;
        refreshSelectionMarks();
        Q_EMIT changed();
        return;
    }
    if (m_router) m_router->push(QStringLiteral("/contacts/") + pathSegment(member.identity()));
}

void ContactListDetailController::longPressRow(int row)
{
    if (row < 0 || row >= m_members.size()) return;
    m_selectionMode = true;
    if (!m_selected.contains(m_members.at(row).contactId)) m_selected << m_members.at(row).contactId;
    refreshSelectionMarks();
    Q_EMIT changed();
}

void ContactListDetailController::selectAllOnPage()
{
    // Replaces the selection instead of extending it, so picks made on other pages are dropped.
    m_selected.clear();
    for (const ContactListMember& m : m_members) m_selected << m.identity();
    m_selectionMode = true;
    refreshSelectionMarks();
    Q_EMIT changed();
}

void ContactListDetailController::exitSelection()
{
    // With nothing to clear, this returns early and sends no changed().
    if (!m_selectionMode && m_selected.isEmpty()) return;
    m_selectionMode = false;
    m_selected.clear();
    refreshSelectionMarks();
    Q_EMIT changed();
}

void ContactListDetailController::removeMember(int row)
{
    if (row < 0 || row >= m_members.size()) return;
    detach(removeMemberById(m_members.at(row).contactId), QStringLiteral("remove member"));
}

// The id is taken by value because the caller passes it out of m_members, which may be refilled
// while the request is waiting.
QCoro::Task<void> ContactListDetailController::removeMemberById(QString contactId)
{
    QPointer<ContactListDetailController> self(this);
    std::exception_ptr error;
    try {
        co_await m_lists.removeContactFromList(m_id, contactId);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;
    if (error) {
        m_toasts.show(QStringLiteral("Failed to remove"), friendlyErrorMessage(error), ToastVariant::error);
        co_return;
    }
    // When the last row of a later page goes, the page before it is loaded: one member on page 3
    // leads to page 2. On page 1 the number stays 1.
    const int next = m_members.size() <= 1 && m_page > 1 ? m_page - 1 : m_page;
    // QCoro tasks start when they are called, so both requests are under way before the first
    // wait.
    QCoro::Task<void> details = loadListMetadata();
    QCoro::Task<void> members = loadMembers(next);
    co_await details;
    co_await members;
    if (!self) co_return;
    m_toasts.show(QStringLiteral("Removed"));
}

void ContactListDetailController::askRemoveSelected()
{
    if (m_selected.isEmpty() || m_removing) return;
    m_confirmDelete = false;
    Q_EMIT confirmRequested(QStringLiteral("Remove Members"),
                            QStringLiteral("Remove %1 selected member(s) from this list?").arg(m_selected.size()), QStringLiteral("Remove"));
}

void ContactListDetailController::askDelete()
{
    m_confirmDelete = true;
    Q_EMIT confirmRequested(QStringLiteral("Delete List?"), QStringLiteral("This action cannot be undone."), QStringLiteral("Delete"));
}

// The dialog's answer carries no subject; m_confirmDelete, set by the latest ask, tells which
// action it belongs to.
void ContactListDetailController::answerConfirm(bool confirmed)
{
    if (!confirmed) return;
    if (m_confirmDelete) detach(deleteList(), QStringLiteral("delete list"));
    else detach(removeSelected(), QStringLiteral("remove selected"));
}

QCoro::Task<void> ContactListDetailController::removeSelected()
{
    // Checked again after askRemoveSelected(), because the selection may have changed or a removal
    // may have begun while the dialog was open.
    if (m_selected.isEmpty() || m_removing) co_return;
    m_removing = true;
    Q_EMIT changed();
    QPointer<ContactListDetailController> self(this);
    // A copy, since exitSelection() empties m_selected before the final toast needs the count.
    const QStringList ids = m_selected;
    const int n = static_cast<int>(ids.size());
    std::exception_ptr error;
    try {
        co_await m_lists.removeContactsFromListBulk(m_id, ids);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;
    if (error) {
        // The selection and its mode are kept on failure, so the user can try again without
        // picking anew.
        m_toasts.show(QStringLiteral("Failed to remove selected members"), QString(), ToastVariant::error);
    } else {
        exitSelection();
        const int next = n >= m_members.size() && m_page > 1 ? m_page - 1 : m_page;
        QCoro::Task<void> details = loadListMetadata();
        QCoro::Task<void> members = loadMembers(next);
        co_await details;
        co_await members;
        if (!self) co_return;
        m_toasts.show(QStringLiteral("Removed %1 member(s)").arg(n));
    }
    m_removing = false;
    Q_EMIT changed();
}

QCoro::Task<void> ContactListDetailController::deleteList()
{
    QPointer<ContactListDetailController> self(this);
    const QPointer<Router> router = m_router;
    std::exception_ptr error;
    try {
        co_await m_lists.deleteContactList(m_id);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;
    if (error) {
        m_toasts.show(QStringLiteral("Failed to delete"), friendlyErrorMessage(error), ToastVariant::error);
        co_return;
    }
    if (router) {
        // Must come before closeTop(): in selection mode the guard would refuse to leave the page
        // of a list that is already deleted.
        router->clearLeaveGuard(this);
        router->closeTop(QVariant());
    }
}

void ContactListDetailController::openPicker()
{
    // One picker at a time, and none while the page itself is loading.
    if (m_picker || m_loading) return;
    m_picker = new ContactPickerController(m_contacts, m_clock, this);
    m_picker->start();
    Q_EMIT pickerChanged();
}

void ContactListDetailController::closePicker(bool add)
{
    if (!m_picker) return;
    // The ids are read before the picker is given up. m_picker is null before the signal goes out,
    // so a view that reads it again finds no picker.
    const QStringList ids = add ? m_picker->selected() : QStringList();
    m_picker->deleteLater();
    m_picker = nullptr;
    Q_EMIT pickerChanged();
    if (!ids.isEmpty()) detach(addMembers(ids), QStringLiteral("add members"));
}

QCoro::Task<void> ContactListDetailController::addMembers(QStringList ids)
{
    QPointer<ContactListDetailController> self(this);
    std::exception_ptr error;
    try {
        co_await m_lists.addContactsToListBulk(m_id, ids);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;
    if (error) {
        m_toasts.show(QStringLiteral("Failed to add"), friendlyErrorMessage(error), ToastVariant::error);
        co_return;
    }
    co_await loadListMetadata();
    if (!self) co_return;
    // Runs after the list has been refreshed and reads m_page at that moment, so a page change
    // made in between is respected.
    co_await loadMembers(m_page);
    if (!self) co_return;
    const int n = static_cast<int>(ids.size());
    m_toasts.show(QStringLiteral("Added %1 member%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s")));
}
