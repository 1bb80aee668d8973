#include "features/contacts/contact_detail_controller.h"
#include "features/contacts/contact_failure_text.h"

#include "app/toast_queue.h"
#include "features/contacts/contact_detail_rules.h"
#include "features/contacts/contact_list_service.h"
#include "net/error_translator.h"
#include "routing/router.h"
#include "services/contact_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/path_segment.h"
#include "utils/provider_icons.h"

#include <QFile>
#include <QLocale>

namespace {

// The image of a platform key, when the build carries it.
QString socialAssetOf(const QString& key)
{
    if (key.isEmpty()) return {};
    const std::optional<QString> asset = providerIconAsset(key);
    if (!asset || !QFile::exists(QStringLiteral(":/") + *asset)) return {};
    return QStringLiteral("qrc:/") + *asset;
}

} // namespace

ContactDetailController::ContactDetailController(QString id, ContactService& contacts, ContactListService& lists, Clock& clock,
                                                 ToastQueue& toasts, Router* router, ScreenContextPublisher::Environment screen,
                                                 QObject* parent)
    : QObject(parent)
    , m_id(std::move(id))
    , m_contacts(contacts)
    , m_listService(lists)
    , m_clock(clock)
    , m_toasts(toasts)
    , m_router(router)
    , m_infoRows(new ContactDetailRowsModel(this))
    , m_addresses(new ContactDetailRowsModel(this))
    , m_webRows(new ContactDetailRowsModel(this))
    , m_days(new ContactDetailRowsModel(this))
    , m_lists(new ContactDetailRowsModel(this))
    , m_picker(new ContactDetailRowsModel(this))
{
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("contacts.detail");
    host.serializeLoaded = [this]() -> std::optional<Json> {
        if (!m_contact) return std::nullopt;
        return contact_detail::snapshotEnvelope(*m_contact);
    };
    m_screen = std::make_unique<SingleEntityScreenContext>(std::move(screen), std::move(host));
}

ContactDetailController::~ContactDetailController() = default;

ContactDetailController::DetailView ContactDetailController::view() const
{
    if (m_loading) return DetailView::Skeleton;
    if (!m_error.isEmpty()) return DetailView::Error;
    return m_contact ? DetailView::Details : DetailView::Skeleton;
}

QString ContactDetailController::initials() const { return m_contact ? contact_detail::initials(m_contact->name) : QString(); }

void ContactDetailController::start()
{
    m_screen->start();
    detach(load(), QStringLiteral("contact"));
}

void ContactDetailController::reload() { detach(load(), QStringLiteral("contact")); }

QCoro::Task<void> ContactDetailController::load()
{
    const quint64 mine = ++m_generation;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    QPointer<ContactDetailController> self(this);
    std::optional<Contact> contact;
    std::exception_ptr error;
    try {
        contact = co_await m_contacts.getContact(m_id);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;
    Q_EMIT loadAnswered();
    if (mine != m_generation) co_return;
    m_loading = false;
    if (contact) m_contact = std::move(contact);
    else m_error = contactFailureText(error);
    rebuild();
    Q_EMIT changed();
}

void ContactDetailController::rebuild()
{
    if (!m_contact) return;
    const Contact& c = *m_contact;
    QList<ContactDetailRow> info;
    for (const contact_detail::InfoRow& row : contact_detail::infoRows(c)) {
        ContactDetailRow r;
        r.icon = row.icon;
        r.label = row.label;
        r.value = row.value;
        r.accent = row.accent;
        info << r;
    }
    m_infoRows->setRows(info);

    QList<ContactDetailRow> addresses;
    for (const Json& address : c.addresses()) {
        ContactDetailRow r;
        r.icon = QStringLiteral("mapPin");
        r.label = contact_detail::entryText(address, "label", QStringLiteral("Address"));
        r.value = contact_detail::addressLine(address);
        addresses << r;
    }
    m_addresses->setRows(addresses);

    QList<ContactDetailRow> web;
    for (const Json& site : c.websites()) {
        ContactDetailRow r;
        r.icon = QStringLiteral("globe");
        r.label = contact_detail::entryText(site, "label", QStringLiteral("Website"));
        r.value = contact_detail::entryText(site, "url");
        r.accent = QColor(0xFF0078D4u);
        web << r;
    }
    for (const Json& profile : c.socialProfiles()) {
        const QString label = contact_detail::entryText(profile, "label");
        ContactDetailRow r;
        r.icon = QStringLiteral("user");
        r.asset = socialAssetOf(contact_detail::socialGlyphKey(label));
        r.label = label.isEmpty() ? QStringLiteral("Social") : label;
        r.value = contact_detail::entryText(profile, "userName");
        const std::optional<QColor> colour = contact_detail::socialColor(label);
        r.accent = colour.value_or(QColor());
        r.secondaryAccent = !colour;
        web << r;
    }
    m_webRows->setRows(web);

    const QDate today = m_clock.now().toLocalTime().date();
    QList<ContactDetailRow> days;
    for (const SpecialDay& day : c.specialDays) {
        ContactDetailRow r;
        r.icon = contact_detail::specialDayIcon(day.type);
        r.label = day.displayName();
        r.value = QLocale().toString(day.date, QStringLiteral("MMMM d"));
        r.accent = contact_detail::specialDayColor(day.type);
        if (const auto badge = contact_detail::countdown(contact_detail::daysUntilNextOccurrence(day.date, today))) {
            r.badge = badge->text;
            r.badgeSoon = badge->soon;
        }
        days << r;
    }
    m_days->setRows(days);

    QList<ContactDetailRow> lists;
    for (const ContactListInfo& list : c.lists) {
        ContactDetailRow r;
        r.key = list.id;
        r.icon = QStringLiteral("list");
        r.label = list.name;
        lists << r;
    }
    m_lists->setRows(lists);
}

void ContactDetailController::setBusy(const QString& message)
{
    if (m_busy == message) return;
    m_busy = message;
    Q_EMIT busyChanged();
}

void ContactDetailController::edit()
{
    if (!m_contact || !m_router) return;
    detach(editAndReload(), QStringLiteral("contact edit"));
}

QCoro::Task<void> ContactDetailController::editAndReload()
{
    QPointer<ContactDetailController> self(this);
    const QPointer<Router> router = m_router;
    const QVariant result = co_await router->pushForResult(QStringLiteral("/contacts/") + pathSegment(m_id) + QStringLiteral("/edit"));
    if (!self) co_return;
    if (result.typeId() == QMetaType::Bool && result.toBool()) reload();
}

void ContactDetailController::openAddToList()
{
    if (!m_contact || !m_busy.isEmpty() || m_pickerOpen) return;
    detach(fetchListsForPicker(), QStringLiteral("contact lists for the picker"));
}

QCoro::Task<void> ContactDetailController::fetchListsForPicker()
{
    QPointer<ContactDetailController> self(this);
    setBusy(QStringLiteral("Loading lists..."));
    std::optional<PaginatedResponse<ContactList>> page;
    std::exception_ptr error;
    try {
        page = co_await m_listService.getCombinedContactLists(PaginationParams{1, 100});
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;
    setBusy(QString());
    if (!page) {
        m_toasts.show(QStringLiteral("Failed to load contact lists"), friendlyErrorMessage(error), ToastVariant::error);
        co_return;
    }
    if (page->items.isEmpty()) {
        m_toasts.show(QStringLiteral("No contact lists available"), QStringLiteral("Create a list first."), ToastVariant::info);
        co_return;
    }
    m_memberOf.clear();
    if (m_contact)
        for (const ContactListInfo& info : m_contact->lists) m_memberOf << info.id;
    m_pickerLists = page->items;
    QList<ContactDetailRow> rows;
    for (const ContactList& list : m_pickerLists) {
        const bool member = m_memberOf.contains(list.id);
        ContactDetailRow r;
        r.key = list.id;
        r.label = list.name;
        r.value = list.memberCountText() + (member ? QStringLiteral(" - Already added") : QString());
        r.checked = member;
        rows << r;
    }
    m_picker->setRows(rows);
    m_pickerOpen = true;
    Q_EMIT pickerChanged();
}

QString ContactDetailController::pickerButtonText() const
{
    int fresh = 0;
    for (const ContactDetailRow& row : m_picker->rows())
        if (row.checked && !m_memberOf.contains(row.key)) ++fresh;
    return fresh == 0 ? QStringLiteral("Add") : QStringLiteral("Add (%1)").arg(fresh);
}

void ContactDetailController::togglePick(int row)
{
    if (row < 0 || row >= m_picker->count()) return;
    m_picker->setChecked(row, !m_picker->rows().at(row).checked);
    Q_EMIT pickerChanged();
}

void ContactDetailController::dismissPick()
{
    if (!m_pickerOpen) return;
    m_pickerOpen = false;
    Q_EMIT pickerChanged();
}

void ContactDetailController::confirmPick()
{
    if (!m_pickerOpen) return;
    QList<ContactList> chosen;
    for (int i = 0; i < m_picker->count() && i < m_pickerLists.size(); ++i) {
        const ContactDetailRow& row = m_picker->rows().at(i);
        if (row.checked && !m_memberOf.contains(row.key)) chosen << m_pickerLists.at(i);
    }
    dismissPick();
    if (chosen.isEmpty()) return;
    detach(addToLists(chosen), QStringLiteral("add to lists"));
}

QCoro::Task<void> ContactDetailController::addToLists(QList<ContactList> chosen)
{
    QPointer<ContactDetailController> self(this);
    const QString contactId = m_id;
    std::exception_ptr error;
    for (const ContactList& list : chosen) {
        try {
            co_await m_listService.addContactToList(list.id, contactId);
        } catch (...) {
            error = std::current_exception();
        }
        if (!self) co_return;
        if (error) break;
    }
    if (error) {
        m_toasts.show(QStringLiteral("Failed to add to lists"), friendlyErrorMessage(error), ToastVariant::error);
        co_return;
    }
    const int n = static_cast<int>(chosen.size());
    m_toasts.show(QStringLiteral("Added to %1 list%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s")));
    co_await load();
}

void ContactDetailController::askRemove(const QString& listId, const QString& listName)
{
    m_confirm = PendingConfirm{false, listId, listName};
    Q_EMIT confirmRequested(QStringLiteral("Remove from List"),
                            contact_detail::removeQuestion(m_contact ? std::optional<QString>(m_contact->name) : std::nullopt, listName),
                            QStringLiteral("Remove"), true);
}

void ContactDetailController::askDelete()
{
    m_confirm = PendingConfirm{true, {}, {}};
    Q_EMIT confirmRequested(QStringLiteral("Delete Contact?"), QStringLiteral("This action cannot be undone."), QStringLiteral("Delete"), true);
}

void ContactDetailController::answerConfirm(bool confirmed)
{
    const std::optional<PendingConfirm> pending = std::exchange(m_confirm, std::nullopt);
    if (!pending || !confirmed) return;
    if (pending->deleting) detach(deleteContact(), QStringLiteral("contact delete"));
    else detach(removeFromList(pending->listId, pending->listName), QStringLiteral("remove from list"));
}

QCoro::Task<void> ContactDetailController::removeFromList(QString listId, QString listName)
{
    QPointer<ContactDetailController> self(this);
    setBusy(QStringLiteral("Removing from list..."));
    std::exception_ptr error;
    try {
        co_await m_listService.removeContactFromList(listId, m_id);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;
    setBusy(QString());
    if (error) {
        m_toasts.show(QStringLiteral("Failed to remove from list"), friendlyErrorMessage(error), ToastVariant::error);
        co_return;
    }
    m_toasts.show(QStringLiteral("Removed from \"") + listName + QLatin1Char('"'));
    co_await load();
}

QCoro::Task<void> ContactDetailController::deleteContact()
{
    QPointer<ContactDetailController> self(this);
    ToastQueue& toasts = m_toasts;
    const QPointer<Router> router = m_router;
    std::exception_ptr error;
    try {
        co_await m_contacts.deleteContact(m_id);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return;
    if (error) {
        toasts.show(QStringLiteral("Failed to delete"), friendlyErrorMessage(error), ToastVariant::error);
        co_return;
    }
    // The page closes, then the toast: this controller may be gone after the pop.
    if (router) router->closeTop(QVariant());
    toasts.show(QStringLiteral("Contact deleted"));
}
