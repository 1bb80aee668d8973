/*
 * Holds one contact's form state, blank or filled from a loaded m_baseline, and writes it with a
 * create or an update. start() has to run first: it sets the router guard at once for a new
 * contact, and after a successful load for an existing one. The guard and the back control meet in
 * back(), which leaves or raises the question; answerLeave() then discards, saves or stays, and
 * leave() does the actual navigation. m_pendingLeave carries a destination across that question.
 * The day sheet keeps its own draft, which reaches m_days only through addSheetDay().
 */
#include "features/contacts/contact_record_form_controller.h"

#include "app/toast_queue.h"
#include "net/error_translator.h"
#include "services/contact_service.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/contact_validation.h"

#include <QLocale>

namespace {

std::optional<QString> formTextOrNone(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

// An edited optional text: as typed when not empty; "" when the stored contact had a value and the
// field was emptied, so the server clears it; left out when it was empty and stays empty.
std::optional<QString> formEdited(const QString& text, const std::optional<QString>& stored)
{
    if (!text.isEmpty()) return text;
    if (stored && !stored->isEmpty()) return QString();
    return std::nullopt;
}

} // namespace

// m_loading starts true in Edit mode, so view() reports Loading even before start() has run.
ContactRecordFormController::ContactRecordFormController(Mode mode, QString id, ContactService& contacts, Clock& clock, ToastQueue& toasts,
                                             Router* router, QString location, QObject* parent)
    : QObject(parent)
    , m_mode(mode)
    , m_id(std::move(id))
    , m_contacts(contacts)
    , m_clock(clock)
    , m_toasts(toasts)
    , m_router(router)
    , m_location(std::move(location))
    , m_dayRows(new ContactDetailRowsModel(this))
    , m_loading(mode == Mode::Edit)
{
}

ContactRecordFormController::~ContactRecordFormController()
{
    // The guard's lambda holds this controller's pointer, so it must not outlast it. m_router is a
    // QPointer and reads null if the router went first.
    if (m_router) m_router->clearLeaveGuard(this);
}

ContactRecordFormController::FormView ContactRecordFormController::view() const
{
    if (m_mode == Mode::New) return FormView::Editing;
    if (m_loading) return FormView::Loading;
    // In Edit mode Editing therefore means m_baseline is set, which saveAndWait() relies on when
    // it dereferences it.
    return m_baseline ? FormView::Editing : FormView::Failed;
}

void ContactRecordFormController::start()
{
    if (m_mode == Mode::Edit) detach(loadContact(), QStringLiteral("contact form"));
    else guard();
}

void ContactRecordFormController::guard()
{
    if (!m_router) return;
    // One guard for every road out: a step back (the back control, the window's back keys) and
    // a go elsewhere (a sidebar entry), which is carried out after the question.
    m_router->setLocationGuard(this, m_location, [this](const Router::LeaveRequest& request) {
        if (!hasChanges()) return true;
        // A step back needs no record, since leave() pops the page by itself. Another destination
        // is kept so that leave() can follow it once the question is answered.
        if (request.kind != Router::LeaveRequest::Kind::stepBack) m_pendingLeave = request;
        // With changes present this raises the question, or does nothing if it is already up.
        // Returning false then holds the move until the answer.
        back();
        return false;
    });
}

QCoro::Task<void> ContactRecordFormController::loadContact()
{
    QPointer<ContactRecordFormController> self(this);
    std::optional<Contact> contact;
    QString error;
    try {
        contact = co_await m_contacts.getContact(m_id);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Closing the page during the load destroys the form, so nothing of it may be touched before
    // this test.
    if (!self) co_return;
    m_loading = false;
    if (contact) {
        m_baseline = contact;
        m_name = contact->name;
        m_description = contact->description;
        m_email = contact->email.value_or(QString());
        m_phone = contact->phone.value_or(QString());
        m_organization = contact->organization.value_or(QString());
        m_title = contact->title.value_or(QString());
        // hasChanges() joins the stored tags in the same way and compares the texts, so a freshly
        // loaded form counts as unchanged. The tags "a" and "b" read "a, b".
        m_tags = contact->tags.join(QStringLiteral(", "));
        m_private = contact->type == ContactType::PRIVATE;
        m_days = contact->specialDays;
        rebuildDays();
        guard();
        Q_EMIT fieldsChanged();
    } else {
        m_loadError = error;
    }
    Q_EMIT loadChanged();
}

void ContactRecordFormController::setText(QString& field, const QString& text)
{
    // Writing the same text back emits nothing, so a field bound both ways doesn't set off another
    // round of updates.
    if (field == text) return;
    field = text;
    Q_EMIT fieldsChanged();
}

void ContactRecordFormController::setPrivate(bool value)
{
    if (m_private == value) return;
    m_private = value;
    Q_EMIT fieldsChanged();
}

void ContactRecordFormController::setFieldFocused(bool focused)
{
    if (m_focused == focused) return;
    m_focused = focused;
    Q_EMIT focusChanged();
}

QString ContactRecordFormController::saveLabel() const
{
    if (m_saving) return QStringLiteral("Saving...");
    return m_mode == Mode::New ? QStringLiteral("Save Contact") : QStringLiteral("Save Changes");
}

QStringList ContactRecordFormController::tagsOf(const QString& text)
{
    QStringList out;
    // "vip, , team " gives "vip" and "team".
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) out << trimmed;
    }
    return out;
}

bool ContactRecordFormController::hasChanges() const
{
    if (m_mode == Mode::New) {
        // m_private isn't looked at here: switching the type alone on a new form doesn't bring up
        // the question.
        for (const QString* field : {&m_name, &m_description, &m_email, &m_phone, &m_organization, &m_title, &m_tags})
            if (!field->isEmpty()) return true;
        return !m_days.isEmpty();
    }
    if (!m_baseline) return false;
    const Contact& b = *m_baseline;
    return m_name != b.name || m_description != b.description || m_email != b.email.value_or(QString())
        || m_phone != b.phone.value_or(QString()) || m_organization != b.organization.value_or(QString())
        || m_title != b.title.value_or(QString()) || m_tags != b.tags.join(QStringLiteral(", "))
        || m_private != (b.type == ContactType::PRIVATE) || m_days != b.specialDays;
}

bool ContactRecordFormController::validate()
{
    // All three messages are worked out anew on each attempt, so a corrected field loses its old
    // one. The email is optional and is checked only when something was typed.
    m_nameError = m_name.trimmed().isEmpty() ? QStringLiteral("Name is required") : QString();
    m_descriptionError = m_description.trimmed().isEmpty() ? QStringLiteral("Description is required") : QString();
    m_emailError = !m_email.isEmpty() && !isValidRecipientEmail(m_email) ? QStringLiteral("Invalid email format") : QString();
    Q_EMIT errorsChanged();
    return m_nameError.isEmpty() && m_descriptionError.isEmpty() && m_emailError.isEmpty();
}

void ContactRecordFormController::save() { detach(saveFromPrompt(), QStringLiteral("contact save")); }

QCoro::Task<bool> ContactRecordFormController::saveAndWait()
{
    // m_saving is set before the first wait, so a second call made while the request runs ends
    // here.
    if (m_saving || view() != FormView::Editing) co_return false;
    if (!validate()) co_return false;
    m_saving = true;
    Q_EMIT savingChanged();
    QPointer<ContactRecordFormController> self(this);
    const ContactType type = m_private ? ContactType::PRIVATE : ContactType::PUBLIC;
    // The exception is carried out of the catch block so that self can be tested before the toast
    // queue or a flag is reached through this object.
    std::exception_ptr error;
    try {
        if (m_mode == Mode::New) {
            ContactCreate fields;
            fields.name = m_name;
            fields.description = m_description;
            fields.type = type;
            fields.tags = tagsOf(m_tags);
            fields.email = formTextOrNone(m_email);
            fields.phone = formTextOrNone(m_phone);
            fields.organization = formTextOrNone(m_organization);
            fields.title = formTextOrNone(m_title);
            fields.specialDays = m_days;
            co_await m_contacts.createContact(std::move(fields));
        } else {
            ContactUpdate update;
            update.type = type;
            update.name = m_name;
            update.description = m_description;
            update.email = formEdited(m_email, m_baseline->email);
            update.phone = formEdited(m_phone, m_baseline->phone);
            update.organization = formEdited(m_organization, m_baseline->organization);
            update.title = formEdited(m_title, m_baseline->title);
            update.tags = tagsOf(m_tags);
            update.specialDays = m_days;
            co_await m_contacts.updateContact(m_id, std::move(update));
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (!self) co_return false;
    if (error) {
        m_toasts.show(m_mode == Mode::New ? QStringLiteral("Failed to create contact") : QStringLiteral("Failed to update contact"),
                      friendlyErrorMessage(error), ToastVariant::error);
        // Lowered only on failure, which lets the user try again. After a success it stays set, so
        // no second save can start while the page closes.
        m_saving = false;
        Q_EMIT savingChanged();
        co_return false;
    }
    m_toasts.show(m_mode == Mode::New ? QStringLiteral("Contact created") : QStringLiteral("Contact updated"));
    // Leaving may destroy the form, so no member is read after this call.
    leave(true);
    co_return true;
}

void ContactRecordFormController::back()
{
    setFieldFocused(false);
    // A second back while the question is up doesn't ask again.
    if (m_prompting) return;
    if (view() != FormView::Editing || !hasChanges()) return leave(false);
    m_prompting = true;
    Q_EMIT leavePromptRequested(QStringLiteral("Unsaved Changes"), m_mode == Mode::New ? QStringLiteral("Do you want to save your contact before leaving?")
                                                                                         : QStringLiteral("Do you want to save your changes before leaving?"));
}

void ContactRecordFormController::answerLeave(LeaveChoice choice)
{
    // Lowered for each answer, so that after Cancel the next back can ask again.
    m_prompting = false;
    if (choice == LeaveChoice::Discard) return leave(false);
    if (choice == LeaveChoice::Save) return detach(saveFromPrompt(), QStringLiteral("contact save from the prompt"));
    // Cancel keeps the user here, so the held destination is dropped; otherwise a later back and
    // Discard would lead to it.
    m_pendingLeave.reset();
}

QCoro::Task<void> ContactRecordFormController::saveFromPrompt()
{
    QPointer<ContactRecordFormController> self(this);
    const bool saved = co_await saveAndWait();
    // A refused, invalid or failed save leaves the form open, and the destination is forgotten as
    // with Cancel. The plain save() runs through here too.
    if (self && !saved) m_pendingLeave.reset();
}

void ContactRecordFormController::leave(bool saved)
{
    if (!m_router) return;
    const QPointer<Router> router = m_router;
    // The guard goes first, since following or closing with it still set would ask about the same
    // changes again.
    router->clearLeaveGuard(this);
    // The exchange empties m_pendingLeave as it reads it, so one request is followed at most once.
    if (const std::optional<Router::LeaveRequest> request = std::exchange(m_pendingLeave, std::nullopt)) {
        router->follow(*request);
        return;
    }
    // An edit page hands its opener true or false for saved; a new page hands back an empty value.
    // With nothing beneath to pop to, the contacts list is opened instead.
    const QVariant result = m_mode == Mode::Edit ? QVariant(saved) : QVariant();
    if (router->canPop()) router->closeTop(result);
    else router->go(QStringLiteral("/contacts"));
}

void ContactRecordFormController::openDaySheet()
{
    if (m_sheetOpen) return;
    m_sheetOpen = true;
    m_sheetType = int(SpecialDayType::BIRTHDAY);
    m_sheetCustomName.clear();
    // Converted to local time before the date is taken: 23:30 UTC on May 3 is already May 4 in a
    // zone one hour ahead.
    m_sheetDate = m_clock.now().toLocalTime().date();
    Q_EMIT daySheetChanged();
}

void ContactRecordFormController::closeDaySheet()
{
    if (!m_sheetOpen) return;
    m_sheetOpen = false;
    Q_EMIT daySheetChanged();
}

void ContactRecordFormController::setSheetType(int index)
{
    // This range check is what allows addSheetDay() to cast the number straight to SpecialDayType.
    if (index < 0 || index > int(SpecialDayType::OTHER) || index == m_sheetType) return;
    m_sheetType = index;
    Q_EMIT daySheetChanged();
}

void ContactRecordFormController::setSheetCustomName(const QString& text)
{
    if (m_sheetCustomName == text) return;
    m_sheetCustomName = text;
    Q_EMIT daySheetChanged();
}

void ContactRecordFormController::setSheetDate(const QDate& date)
{
    // Both limits are themselves accepted: January 1, 1900 passes and December 31, 1899 is
    // ignored.
    if (!date.isValid() || date < firstDate() || date > lastDate() || date == m_sheetDate) return;
    m_sheetDate = date;
    Q_EMIT daySheetChanged();
}

QString ContactRecordFormController::sheetDateText() const { return QLocale().toString(m_sheetDate, QStringLiteral("MMMM d, yyyy")); }

void ContactRecordFormController::addSheetDay()
{
    if (!m_sheetOpen) return;
    SpecialDay day;
    day.type = static_cast<SpecialDayType>(m_sheetType);
    const QString custom = m_sheetCustomName.trimmed();
    // A custom name typed under OTHER stays in the sheet when the type is switched, but it isn't
    // stored with a day of another type.
    if (day.type == SpecialDayType::OTHER && !custom.isEmpty()) day.customLabel = custom;
    day.date = m_sheetDate;
    m_days << day;
    rebuildDays();
    closeDaySheet();
    Q_EMIT fieldsChanged();
}

void ContactRecordFormController::removeDay(int index)
{
    // The index is also the row shown, because rebuildDays() makes one row per day in the order of
    // m_days. Each change to m_days needs that call.
    if (index < 0 || index >= m_days.size()) return;
    m_days.removeAt(index);
    rebuildDays();
    Q_EMIT fieldsChanged();
}

void ContactRecordFormController::rebuildDays()
{
    QList<ContactDetailRow> rows;
    for (const SpecialDay& day : m_days) {
        ContactDetailRow r;
        // Types not named here fall through to "heartHandshake".
        r.icon = day.type == SpecialDayType::WORK_ANNIVERSARY ? QStringLiteral("briefcase")
                 : day.type == SpecialDayType::OTHER          ? QStringLiteral("calendar")
                 : day.type == SpecialDayType::BIRTHDAY       ? QStringLiteral("partyPopper")
                                                              : QStringLiteral("heartHandshake");
        r.label = day.displayName();
        r.value = QLocale().toString(day.date, QStringLiteral("MMM d, yyyy"));
        rows << r;
    }
    m_dayRows->setRows(rows);
}
