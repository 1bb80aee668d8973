/*
 * Handles the form for a new contact list, from field edits to the create request and leaving the
 * page. The guard set by start() leads a stopped navigation into back(), which asks before unsaved
 * input is lost; answerLeave then discards, saves or stays. The stopped navigation waits in
 * m_pendingLeave until leave() follows it, or until staying or the outcome of a save drops it.
 */
#include "features/contacts/new_contact_list_controller.h"

#include "app/toast_queue.h"
#include "features/contacts/contact_list_service.h"
#include "features/contacts/contact_record_form_controller.h"
#include "net/error_translator.h"
#include "utils/async.h"

NewContactListController::NewContactListController(ContactListService& lists, ToastQueue& toasts, Router* router, QString location,
                                                   QObject* parent)
    : QObject(parent)
    , m_lists(lists)
    , m_toasts(toasts)
    , m_router(router)
    , m_location(std::move(location))
{
}

NewContactListController::~NewContactListController()
{
    // The guard's lambda captures this, so it must not outlive the controller.
    if (m_router) m_router->clearLeaveGuard(this);
}

void NewContactListController::start()
{
    if (!m_router) return;
    m_router->setLocationGuard(this, m_location, [this](const Router::LeaveRequest& request) {
        if (!hasChanges()) return true;
        // A step back isn't kept, since leave() pops by itself; another kind of request must be
        // held so that Discard can follow it.
        if (request.kind != Router::LeaveRequest::Kind::stepBack) m_pendingLeave = request;
        back();
        return false;
    });
}

void NewContactListController::setPublic(bool value)
{
    if (m_public == value) return;
    m_public = value;
    Q_EMIT fieldsChanged();
}

void NewContactListController::setName(const QString& text)
{
    if (m_name == text) return;
    m_name = text;
    Q_EMIT fieldsChanged();
}

void NewContactListController::setDescription(const QString& text)
{
    if (m_description == text) return;
    m_description = text;
    Q_EMIT fieldsChanged();
}

void NewContactListController::setTagsText(const QString& text)
{
    if (m_tags == text) return;
    m_tags = text;
    Q_EMIT fieldsChanged();
}

void NewContactListController::setFieldFocused(bool focused)
{
    if (m_focused == focused) return;
    m_focused = focused;
    Q_EMIT fieldsChanged();
}

void NewContactListController::save() { detach(saveDetached(), QStringLiteral("list save")); }

QCoro::Task<void> NewContactListController::saveDetached()
{
    QPointer<NewContactListController> self(this);
    const bool saved = co_await saveAndWait();
    // After a failed save the user stays on the form, so the held request must not fire on a later
    // leave.
    if (self && !saved) m_pendingLeave.reset();
}

QCoro::Task<bool> NewContactListController::saveAndWait()
{
    // A second call during a running request ends here, before it could create the list twice.
    if (m_saving) co_return false;
    m_nameError = m_name.trimmed().isEmpty() ? QStringLiteral("Name is required") : QString();
    Q_EMIT fieldsChanged();
    if (!m_nameError.isEmpty()) co_return false;
    m_saving = true;
    Q_EMIT savingChanged();
    QPointer<NewContactListController> self(this);
    const QStringList tags = ContactRecordFormController::tagsOf(m_tags);
    // The arguments stand in locals: no temporary of a conditional inside the awaited call.
    std::optional<QString> description;
    // Blank text is sent as no description; other text goes as typed, outer blanks included.
    if (!m_description.trimmed().isEmpty()) description = m_description;
    std::optional<QStringList> tagList;
    if (!tags.isEmpty()) tagList = tags;
    const QString name = m_name;
    const ContactListType type = m_public ? ContactListType::PUBLIC : ContactListType::PRIVATE;
    std::exception_ptr error;
    try {
        co_await m_lists.createContactList(name, type, description, tagList);
    } catch (...) {
        error = std::current_exception();
    }
    // Tested before any member is used: the controller may have been destroyed during the request.
    if (!self) co_return false;
    if (error) {
        m_toasts.show(QStringLiteral("Failed to create list"), friendlyErrorMessage(error), ToastVariant::error);
        m_saving = false;
        Q_EMIT savingChanged();
        co_return false;
    }
    if (m_router) {
        // The fields are still filled in, so with the guard in place go() could be stopped and the
        // user prompted about a list already saved.
        m_router->clearLeaveGuard(this);
        m_pendingLeave.reset();
        m_router->go(QStringLiteral("/contacts"));
    }
    co_return true;
}

void NewContactListController::back()
{
    setFieldFocused(false);
    // Only one prompt is open at a time; answerLeave clears the flag.
    if (m_prompting) return;
    if (!hasChanges()) return leave();
    m_prompting = true;
    Q_EMIT leavePromptRequested(QStringLiteral("Unsaved Changes"), QStringLiteral("Do you want to save your list before leaving?"));
}

void NewContactListController::answerLeave(LeaveChoice choice)
{
    m_prompting = false;
    if (choice == LeaveChoice::Discard) return leave();
    if (choice == LeaveChoice::Save) return save();
    m_pendingLeave.reset();
}

void NewContactListController::leave()
{
    if (!m_router) return;
    const QPointer<Router> router = m_router;
    // The guard goes first, or it could stop this navigation and prompt again. The exchange then
    // empties m_pendingLeave as it hands the request over, so it is followed only once.
    router->clearLeaveGuard(this);
    if (const std::optional<Router::LeaveRequest> request = std::exchange(m_pendingLeave, std::nullopt)) return router->follow(*request);
    // With no page beneath to return to, the contacts page is the way out.
    if (router->canPop()) router->pop();
    else router->go(QStringLiteral("/contacts"));
}
