// The reply, calendar and budget contents of the detail page: the record they follow, the
// e-mail reply's own approve, the calendar buttons and the link to a commented post.

#include "pending_action_detail_controller.h"

#include "models/pending_action.h"
#include "routing/app_router.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "services/team_context_access.h"
#include "utils/async.h"
#include "utils/url_opener.h"

bool PendingActionDetailController::isLeaderForCalendar(const AppServices& services)
{
    // Acting in another leader's team, the calendar is that leader's even for a user who has a
    // workspace of their own.
    const TeamContextAccess* team = services.teamContext();
    if (team && team->hasCurrentTeam()) return false;
    const std::optional<SessionContext>& session = services.auth().sessionContext();
    return session && session->hasOwnWorkspace;
}

void PendingActionDetailController::applyContentRecord()
{
    const Json& record = *m_record;
    const pending_action::ContentKind kind = pending_action::contentKind(record);
    using K = pending_action::ContentKind;
    // Only the content on screen reads the record; the others keep what they had.
    switch (kind) {
    case K::emailReply: m_email->setRecord(record, m_services->clock().now()); break;
    case K::reviewReply: m_review->setRecord(record, m_services->clock().now()); break;
    case K::dmReply: m_dm->setRecord(record, m_services->clock().now()); break;
    case K::commentReply: m_comment->setRecord(record); break;
    case K::calendarAction:
    case K::calendarRsvp:
    case K::calendarConflict:
        m_calendar->setRecord(record);
        m_calendar->setLeader(m_leaderProbe ? m_leaderProbe() : isLeaderForCalendar(*m_services));
        break;
    case K::adSpendChange:
    case K::budgetShift: m_adBudget->setRecord(record); break;
    default: break;
    }
    m_composer->followRecord(record);
    if (kind == K::emailReply) {
        const QString draft = m_email->draftReplyText();
        if (!m_emailDraftInitialized || (m_emailDraft.isEmpty() && !draft.isEmpty())) {
            m_emailDraftInitialized = true;
            setEmailDraft(draft);
        }
    }
}

void PendingActionDetailController::setEmailDraft(const QString& text)
{
    if (m_emailDraft == text) return;
    m_emailDraft = text;
    Q_EMIT emailDraftChanged();
}

void PendingActionDetailController::applyRegeneratedDraft(const Json& data)
{
    if (!m_record) return;
    Json next = *m_record;
    for (const char* key : {"status", "payload", "updatedAt"}) {
        const Json* value = json::findExact(data, key);
        if (value && !value->is_null()) next[key] = *value;
    }
    applyRecord(std::move(next));
}

void PendingActionDetailController::approveEmailReply()
{
    PendingDecision d = newDecision(PendingDecision::Call::approve);
    const QString reply = m_emailDraft.trimmed();
    d.body = reply.isEmpty() ? Json::object() : Json{{"draftText", reply.toStdString()}};
    d.successTitle = QStringLiteral("Reply sent");
    d.failureTitle = QStringLiteral("Failed to send");
    d.notReadyOn501 = true;
    d.notReadyLogTag = QStringLiteral("email-reply approve 501:");
    detach(runDecision(std::move(d)), QStringLiteral("[PendingActionDetail] send reply"));
}

void PendingActionDetailController::openCalendarForEdit()
{
    static const QString kCalendarToday = QStringLiteral("/calendar/today");
    if (m_navigator) {
        m_navigator(kCalendarToday);
    } else if (Router* router = m_services->held<Router>()) {
        router->push(kCalendarToday);
    }
}

void PendingActionDetailController::openProposeAlternative()
{
    m_services->toasts().show(QStringLiteral("Open the calendar to propose a different time."), {}, ToastVariant::info);
    openCalendarForEdit();
}

void PendingActionDetailController::actOnCalendar(const QString& action)
{
    if (action == QLatin1String("decline")) showRejectDialogGeneralized();
    else if (action == QLatin1String("edit")) openCalendarForEdit();
    else if (action == QLatin1String("propose")) openProposeAlternative();
    else approveGeneralized();
}

void PendingActionDetailController::openParentPost()
{
    const QUrl url(m_comment->parentPostUrl(), QUrl::StrictMode);
    // Anything but a web address (a file, a script, an app scheme) stays where it is.
    if (!url.isValid() || !UrlOpener::isOpenable(url) || !m_services) return;
    m_services->urls().openExternal(url);
}
