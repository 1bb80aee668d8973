/*
 * Keeps the picker's rows, ticks and search in step while requests for pages are under way.
 * m_loaded holds the contacts in row order and the row model mirrors it, while ticks live apart as
 * ids in m_selected, so replacing the rows doesn't lose them. Typing goes through settle() to
 * loadFirstPage(), scrolling through onScroll() to loadMore(). Two counters sort out overlaps:
 * m_searchGeneration outdates a waiting search, m_generation outdates a page asked for before a
 * newer first page.
 */
#include "features/contacts/contact_picker_controller.h"

#include "features/contacts/contacts_log.h"
#include "services/contact_service.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>

ContactPickerController::ContactPickerController(ContactService& contacts, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_contacts(contacts)
    , m_clock(clock)
    , m_rows(new ContactDetailRowsModel(this))
{
}

QString ContactPickerController::buttonText() const
{
    return m_selected.isEmpty() ? QStringLiteral("Add") : QStringLiteral("Add (%1)").arg(m_selected.size());
}

void ContactPickerController::start() { detach(loadFirstPage(), QStringLiteral("picker")); }

void ContactPickerController::rebuild()
{
    QList<ContactDetailRow> rows;
    for (const Contact& c : m_loaded) {
        ContactDetailRow r;
        r.key = c.id;
        r.label = c.name;
        r.value = !c.displayTitle().isEmpty() ? c.displayTitle() : c.contactInfo();
        // The tick is read back from m_selected, so a contact ticked under another search shows as
        // ticked again.
        r.checked = m_selected.contains(c.id);
        rows << r;
    }
    m_rows->setRows(rows);
}

QCoro::Task<void> ContactPickerController::loadFirstPage()
{
    // Outdates a settle() still waiting, so its timer can't start a second load after this one.
    ++m_searchGeneration;
    const quint64 mine = ++m_generation;
    m_loading = true;
    // A loadMore() under way is outdated by the new m_generation and returns before clearing this
    // flag; left set, it would block further pages.
    m_loadingMore = false;
    m_error.clear();
    Q_EMIT changed();
    QPointer<ContactPickerController> self(this);
    const std::optional<QString> search = m_applied.isEmpty() ? std::nullopt : std::optional<QString>(m_applied);
    std::optional<PaginatedResponse<Contact>> page;
    QString error;
    try {
        page = co_await m_contacts.getCombinedContacts(PaginationParams{1, kPageSize}, search);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // The controller may be gone after the wait, so self is tested before a member is read.
    if (!self || mine != m_generation) co_return;
    m_loading = false;
    if (page) {
        m_loaded = page->items;
        m_page = 1;
        m_hasMore = page->pagination.hasNext;
    } else {
        m_error = error;
    }
    rebuild();
    Q_EMIT changed();
}

void ContactPickerController::onScroll(double offset, double maxExtent)
{
    // With an extent of 0 the test below would hold at offset 0. For an extent of 1000 the next
    // page is asked from offset 800 on.
    if (!m_hasMore || m_loading || m_loadingMore || maxExtent <= 0) return;
    if (offset >= 0.8 * maxExtent) detach(loadMore(), QStringLiteral("picker next page"));
}

QCoro::Task<void> ContactPickerController::loadMore()
{
    if (m_loadingMore || !m_hasMore || m_loading) co_return;
    // Read but not raised: a next page never outdates a first page, only the other way round.
    const quint64 mine = m_generation;
    m_loadingMore = true;
    Q_EMIT changed();
    QPointer<ContactPickerController> self(this);
    const std::optional<QString> search = m_applied.isEmpty() ? std::nullopt : std::optional<QString>(m_applied);
    std::optional<PaginatedResponse<Contact>> page;
    try {
        page = co_await m_contacts.getCombinedContacts(PaginationParams{m_page + 1, kPageSize}, search);
    } catch (const std::exception& e) {
        // m_page and m_hasMore stay as they were, so a later scroll asks for the same page again.
        qCDebug(lcContacts).noquote() << QStringLiteral("[MultiSelectSheet] loadMore failed: ") + QString::fromUtf8(e.what());
    }
    if (!self || mine != m_generation) co_return;
    m_loadingMore = false;
    if (page) {
        m_loaded += page->items;
        ++m_page;
        m_hasMore = page->pagination.hasNext;
        QList<ContactDetailRow> rows;
        for (const Contact& c : page->items) {
            ContactDetailRow r;
            r.key = c.id;
            r.label = c.name;
            r.value = !c.displayTitle().isEmpty() ? c.displayTitle() : c.contactInfo();
            r.checked = m_selected.contains(c.id);
            rows << r;
        }
        m_rows->appendRows(rows);
    }
    Q_EMIT changed();
}

void ContactPickerController::setSearchText(const QString& text)
{
    m_searchText = text;
    const quint64 mine = ++m_searchGeneration;
    detach(settle(mine), QStringLiteral("picker search"));
}

QCoro::Task<void> ContactPickerController::settle(quint64 generation)
{
    QPointer<ContactPickerController> self(this);
    co_await m_clock.delay(std::chrono::milliseconds(300), self.data());
    if (!self || generation != m_searchGeneration) co_return;
    const QString trimmed = m_searchText.trimmed();
    // Typing "ann " after "ann" was applied trims to the same search and sends no request.
    if (trimmed == m_applied) co_return;
    m_applied = trimmed;
    co_await loadFirstPage();
}

void ContactPickerController::clearSearch()
{
    ++m_searchGeneration;
    m_searchText.clear();
    if (m_applied.isEmpty()) return;
    m_applied.clear();
    detach(loadFirstPage(), QStringLiteral("picker"));
}

void ContactPickerController::toggle(int row)
{
    // Row numbers index m_loaded directly, which holds because both page loads fill it and the
    // model in the same order.
    if (row < 0 || row >= m_loaded.size()) return;
    const QString id = m_loaded.at(row).id;
    if (m_selected.contains(id)) m_selected.removeAll(id);
    else m_selected << id;
    m_rows->setChecked(row, m_selected.contains(id));
    Q_EMIT changed();
}
