/*
 * Holds the detail page's state and runs its requests. start() sets up the screen context and
 * launches loadPendingAction(), whose result passes through applyRecord() to the sections and
 * then, by signals, to the view; view(), decisionForm() and contentUrl() are computed from that
 * state on each read. Each decision here fills a PendingDecision and goes through runDecision(),
 * which holds m_submitting until the request and the reload after a success are over. Route
 * arguments and the screen environment have to be set before start(), because it reads them.
 * Coroutines recheck a QPointer to the controller after each wait, since the page can close
 * meanwhile.
 */
#include "pending_action_detail_controller.h"

#include "detail_page_files.h"

#include "models/pending_action.h"
#include "repositories/pending_action_repository.h"
#include "state/active_screen_context.h"
#include "routing/app_router.h"
#include "routing/router.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

#include <QPointer>
#include <QStandardPaths>

namespace {

const QString kLoadFailed = QStringLiteral("Failed to load pending action");

// Title and icon point at string literals, which live as long as the program, so entries can be
// handed out without copying or freeing.
struct StandIn {
    pending_action::ContentKind kind;
    const char* title;
    const char* icon;
};

const StandIn* pendingStandInFor(pending_action::ContentKind kind)
{
    using K = pending_action::ContentKind;
    // Static because the function returns a pointer into the table; an automatic array would be
    // gone by the time the caller reads the entry.
    static const StandIn table[] = {
        {K::commentReply, "Comment reply", "messageSquare"},
        {K::dmReply, "Direct message reply", "messageSquare"},
        {K::reviewReply, "Review reply", "star"},
        {K::emailReply, "Email reply", "mail"},
        {K::generic, "Action to approve", "sparkles"},
        {K::agentInterrupt, "Paused action", "info"},
        {K::decisionDraft, "Decision draft", "fileText"},
        {K::adSpendChange, "Ad spend change", "settings"},
        {K::budgetShift, "Budget shift", "settings"},
        {K::calendarRsvp, "Calendar invitation", "bell"},
        {K::calendarConflict, "Calendar conflict", "warning"},
        {K::calendarAction, "Calendar change", "bell"},
    };
    for (const auto& entry : table) {
        if (entry.kind == kind) return &entry;
    }
    return nullptr;
}

} // namespace



// Members are initialized in the header's declaration order, where m_services comes last. The
// composer is built before it and so has to take the toasts and the input bar parts from the
// services parameter; reading m_services there would touch an object not yet constructed.
PendingActionDetailController::PendingActionDetailController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_post(new BroadcastPostSection(this))
    , m_recipients(new RecipientsSection(this))
    , m_email(new EmailReplySection(this))
    , m_review(new ReviewReplySection(this))
    , m_dm(new DmReplySection(this))
    , m_comment(new CommentReplySection(this))
    , m_calendar(new CalendarSection(this))
    , m_adBudget(new AdBudgetSection(this))
    , m_composer(new PendingDraftComposer(this, services.toasts(), InputBarParts::ofRoot(services), this))
    , m_services(services)
{
    // view() depends on the loading and error flags as well as on the record's kind, so either
    // signal can change its answer. One load may therefore emit viewChanged several times.
    connect(this, &PendingActionDetailController::stateChanged, this, &PendingActionDetailController::viewChanged);
    connect(this, &PendingActionDetailController::recordChanged, this, &PendingActionDetailController::viewChanged);
    // Made in the body rather than the initializer list, so the controller it receives already has
    // all its sections, the composer and m_services.
    m_decisionContent = makeDecisionContent(services, this);
}

PendingActionDetailController::~PendingActionDetailController() = default;

// Stores the arguments and takes the id from them without loading anything; start() or retry()
// does that. Arguments without an "id" leave m_id empty, which loadPendingAction() reports as a
// failed load and the decline dialogs and runDecision() silently ignore.
void PendingActionDetailController::setRouteArguments(const QVariantMap& arguments)
{
    if (m_routeArguments == arguments) return;
    m_routeArguments = arguments;
    m_id = arguments.value(QStringLiteral("id")).toString();
    Q_EMIT routeArgumentsChanged();
}

QString PendingActionDetailController::state() const
{
    if (m_loading) return QStringLiteral("loading");
    if (m_error) return QStringLiteral("error");
    return QStringLiteral("ready");
}

// Loading and error come before the record, because m_record keeps its old value during a reload
// and after a failed one. Of the remaining kinds, those with a component are a Reply and the rest
// a StandIn: budgetShift reaches the default, contentUrl() names AdBudgetContent, and the result
// is Reply.
PendingActionDetailController::View PendingActionDetailController::view() const
{
    if (m_loading) return View::Loading;
    if (m_error) return View::Error;
    using K = pending_action::ContentKind;
    switch (pending_action::contentKind(m_record.value_or(Json::object()))) {
    case K::broadcastPost: return View::BroadcastPost;
    case K::recipients: return View::Recipients;
    case K::decisionDraft:
    case K::agentInterrupt:
    case K::generic: return View::Decision;
    default: break;
    }
    return contentUrl().isEmpty() ? View::StandIn : View::Reply;
}

// Draft is also the answer for kinds that are no decision at all and while no record is loaded, so
// the value matters just when view() is Decision.
PendingActionDetailController::DecisionForm PendingActionDetailController::decisionForm() const
{
    using K = pending_action::ContentKind;
    switch (pending_action::contentKind(m_record.value_or(Json::object()))) {
    case K::agentInterrupt: return DecisionForm::AgentInterrupt;
    case K::generic: return DecisionForm::Generic;
    default: break;
    }
    return DecisionForm::Draft;
}

QUrl PendingActionDetailController::contentUrl() const
{
    using K = pending_action::ContentKind;
    const char* file = nullptr;
    switch (pending_action::contentKind(m_record.value_or(Json::object()))) {
    case K::emailReply: file = "EmailReplyContent"; break;
    case K::reviewReply: file = "ReviewReplyContent"; break;
    case K::dmReply: file = "DmReplyContent"; break;
    case K::commentReply: file = "CommentReplyContent"; break;
    case K::calendarAction:
    case K::calendarRsvp:
    case K::calendarConflict: file = "CalendarContent"; break;
    case K::adSpendChange:
    case K::budgetShift: file = "AdBudgetContent"; break;
    default: return {};
    }
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/PendingActions/detail/%1.qml").arg(QLatin1String(file)));
}

QString PendingActionDetailController::contentKind() const
{
    return pending_action::contentKindName(pending_action::contentKind(m_record.value_or(Json::object())));
}

QString PendingActionDetailController::status() const { return m_record ? pending_action::status(*m_record) : QString(); }

bool PendingActionDetailController::processed() const { return pending_action::isProcessed(status()); }

// None is folded into Expired so that the processed card has something to show for a status
// without an outcome. The same happens with no record loaded, so check processed() before relying
// on this value.
PendingOutcome::Value PendingActionDetailController::outcome() const
{
    const PendingOutcome::Value outcome = PendingOutcome::fromStatus(status());
    return outcome == PendingOutcome::None ? PendingOutcome::Expired : outcome;
}

QString PendingActionDetailController::processedText() const
{
    const QString kind = processedKind();
    if (kind == QLatin1String("approved")) return QStringLiteral("This action has been approved");
    if (kind == QLatin1String("rejected")) return QStringLiteral("This action was declined");
    return QStringLiteral("This action has expired");
}

QString PendingActionDetailController::standInTitle() const
{
    const StandIn* entry = pendingStandInFor(pending_action::contentKind(m_record.value_or(Json::object())));
    return entry ? QString::fromLatin1(entry->title) : QString();
}

QString PendingActionDetailController::standInIcon() const
{
    const StandIn* entry = pendingStandInFor(pending_action::contentKind(m_record.value_or(Json::object())));
    return entry ? QString::fromLatin1(entry->icon) : QString();
}

QString PendingActionDetailController::standInSubtitle() const
{
    return m_record ? pending_action::text(*m_record, "platform") : QString();
}

// Indents by two spaces and keeps non-ASCII characters readable. The replace handler matters: with
// the library's default, dump() throws on invalid UTF-8, while here the bad bytes become
// replacement characters.
QString PendingActionDetailController::payloadText() const
{
    if (!m_record) return {};
    return QString::fromStdString(pending_action::payload(*m_record).dump(2, ' ', false, Json::error_handler_t::replace));
}

void PendingActionDetailController::setRejectReason(const QString& reason)
{
    if (m_rejectReason == reason) return;
    m_rejectReason = reason;
    Q_EMIT rejectReasonChanged();
}

// The separate flag tells start() that an environment was given, even one with empty fields;
// without the flag start() would overwrite it with the app's own.
void PendingActionDetailController::setScreenEnvironment(ScreenContextPublisher::Environment environment)
{
    m_screenEnvironment = std::move(environment);
    m_screenEnvironmentSet = true;
}

QString PendingActionDetailController::documentsDir() const
{
    if (!m_documentsDir.isEmpty()) return m_documentsDir;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Copies just the id and four named fields, so the payload and the rest of the record stay out of
// the snapshot. The id is the route's, not the record's, and a field the record lacks is left out
// rather than written as null.
std::optional<Json> PendingActionDetailController::serializeRecord() const
{
    if (!m_record) return std::nullopt;
    Json envelope{{"id", m_id.toStdString()}};
    for (const char* key : {"actionType", "platform", "status", "title"}) {
        if (const Json* value = json::findExact(*m_record, key)) envelope[key] = *value;
    }
    return envelope;
}

// The context is made in start(), so before that there is no snapshot.
std::optional<ScreenSnapshot> PendingActionDetailController::buildSnapshot() const
{
    return m_screenContext ? m_screenContext->buildSnapshot() : std::nullopt;
}

// Works once: a second call neither rebuilds the screen context nor loads again, so a later load
// has to go through retry() or the reload after a decision.
void PendingActionDetailController::start()
{
    if (m_started) return;
    m_started = true;
    if (!m_screenEnvironmentSet) {
        m_screenEnvironment.context = &m_services->activeScreen();
        // The closure holds the services by QPointer because it may be asked for the location
        // after they have gone; it then answers with an empty string.
        m_screenEnvironment.currentLocation = [services = QPointer<AppServices>(m_services.get())] {
            Router* router = services ? services->held<Router>() : nullptr;
            return router ? router->currentLocation() : QString();
        };
    }
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("pending_actions.detail");
    host.contextTitle = QStringLiteral("This approval");
    host.serializeLoaded = [this] { return serializeRecord(); };
    m_screenContext = std::make_unique<SingleEntityScreenContext>(m_screenEnvironment, std::move(host));
    m_screenContext->start();
    detach(loadPendingAction(), QStringLiteral("[PendingActionDetail] load"));
}

void PendingActionDetailController::retry() { detach(loadPendingAction(), QStringLiteral("[PendingActionDetail] load")); }

// The record is stored first, then passed to the sections, and the signal comes last. A binding
// that runs on recordChanged thus finds the sections already filled from the same record.
void PendingActionDetailController::applyRecord(Json record)
{
    m_record = std::move(record);
    m_post->setRecord(*m_record);
    m_recipients->setRecord(*m_record);
    applyContentRecord();
    Q_EMIT recordChanged();
}

QCoro::Task<void> PendingActionDetailController::loadPendingAction()
{
    QPointer<PendingActionDetailController> self(this);
    // Each load takes a new number, and just the latest may write its result. If a first load
    // holds 1 and a retry takes 2, the first reply finds 1 != 2 and is dropped, whichever arrives
    // first. The number rises before the empty-id check, so that path also outdates a load still
    // under way.
    const int generation = ++m_loadGeneration;
    const QString id = m_id;
    if (id.isEmpty()) {
        // Nothing to ask the server for.
        m_loading = false;
        m_error = kLoadFailed;
        Q_EMIT stateChanged();
        co_return;
    }
    m_loading = true;
    m_error.reset();
    Q_EMIT stateChanged();

    const PendingActionReply reply = co_await repository().get(id);
    // Stays empty both when the request fails and when successData() finds nothing in the reply,
    // so the two cases end in the same error text.
    std::optional<Json> data;
    if (reply.ok()) data = pending_action::successData(reply.body);
    else qCDebug(lcUi).noquote() << "[PendingActionDetail] load failed:" << reply.error;
    // A closed page, or an older load overtaken by a newer one, changes nothing.
    if (!self || generation != m_loadGeneration) co_return;
    if (data) {
        // Raised before applyRecord(), so anything that asks for draftRecordRevision() while the
        // record is being applied already gets the new number.
        ++m_recordRevision;
        applyRecord(pending_action::recordFromData(*data));
    } else {
        // The previous record is kept. The view shows the error because view() checks m_error
        // first, yet status() and the other record getters still answer from the old data.
        m_error = kLoadFailed;
    }
    // Cleared after the record is in place: during recordChanged view() still says Loading, so the
    // content appears with the stateChanged below, when everything is filled.
    m_loading = false;
    Q_EMIT stateChanged();
}

void PendingActionDetailController::setSubmitting(bool submitting)
{
    if (m_submitting == submitting) return;
    m_submitting = submitting;
    m_composer->setSubmitting(submitting);
    Q_EMIT submittingChanged();
}

void PendingActionDetailController::setDownloading(bool downloading)
{
    if (m_downloading == downloading) return;
    m_downloading = downloading;
    Q_EMIT downloadingChanged();
}

// Trims first, so a reason of blanks sends {} instead of an empty text, while "  too late " sends
// {"reason": "too late"}.
Json PendingActionDetailController::reasonBody() const
{
    const QString reason = m_rejectReason.trimmed();
    return reason.isEmpty() ? Json::object() : Json{{"reason", reason.toStdString()}};
}

PendingActionRepository& PendingActionDetailController::repository() const { return m_services->pendingActions(); }

PendingDecision PendingActionDetailController::newDecision(PendingDecision::Call call) const
{
    PendingDecision d;
    d.call = call;
    d.id = m_id;
    d.logTag = QStringLiteral("[PendingActionDetail]");
    return d;
}

// Both declines share the reason and the toasts and differ just in the call. Id and reason are
// read when this runs, which for the dialog is after the user's answer, so a reason typed there is
// included.
PendingDecision PendingActionDetailController::rejectDecision(bool broadcast) const
{
    PendingDecision d = newDecision(broadcast ? PendingDecision::Call::broadcastReject : PendingDecision::Call::reject);
    d.body = reasonBody();
    d.successTitle = QStringLiteral("Declined");
    d.successVariant = ToastVariant::warning;
    d.failureTitle = QStringLiteral("Couldn't decline this");
    return d;
}

void PendingActionDetailController::approve()
{
    PendingDecision d = newDecision(PendingDecision::Call::broadcastApprove);
    d.successTitle = QStringLiteral("Approved");
    d.failureTitle = QStringLiteral("Couldn't approve this");
    detach(runDecision(std::move(d)), QStringLiteral("[PendingActionDetail] approve"));
}

// Uses the same call as approve(); the body is what tells the server that the user posted by hand,
// and when.
void PendingActionDetailController::approveManualPost()
{
    PendingDecision d = newDecision(PendingDecision::Call::broadcastApprove);
    d.body = Json{{"manuallyPosted", true},
                  {"postedAt", pending_action_detail::localIsoWithOffset(m_services->clock().now()).toStdString()}};
    d.successTitle = QStringLiteral("Marked as posted");
    d.failureTitle = QStringLiteral("Failed to mark as posted");
    d.failureMessage = false;
    detach(runDecision(std::move(d)), QStringLiteral("[PendingActionDetail] mark as posted"));
}

void PendingActionDetailController::approveGeneralized()
{
    // On WhatsApp outside its reply window only an approved template may go, and none can be
    // chosen yet: free text is never sent there.
    if (m_record && pending_action::contentKind(*m_record) == pending_action::ContentKind::dmReply
        && DmReplySection::needsTemplate(pending_action::payload(*m_record))) {
        return;
    }
    PendingDecision d = newDecision(PendingDecision::Call::approve);
    // The draft on screen at this moment, also while a regeneration runs.
    const QString draft = m_composer->draftText().trimmed();
    // A draft of blanks counts as none and sends {}, so the request carries no draftText.
    d.body = draft.isEmpty() ? Json::object() : Json{{"draftText", draft.toStdString()}};
    d.successTitle = QStringLiteral("Approved");
    d.failureTitle = QStringLiteral("Couldn't approve this");
    d.notReadyOn501 = true;
    detach(runDecision(std::move(d)), QStringLiteral("[PendingActionDetail] approve"));
}

void PendingActionDetailController::rejectGeneralized()
{
    detach(runDecision(rejectDecision(false)), QStringLiteral("[PendingActionDetail] decline"));
}

// The dialog answers later with a plain bool, so the kind of decline is remembered here for
// answerDecline() to choose the matching call.
void PendingActionDetailController::showRejectDialog()
{
    if (m_submitting || m_id.isEmpty()) return;
    m_declineTarget = DeclineTarget::broadcast;
    Q_EMIT declineDialogRequested();
}

void PendingActionDetailController::showRejectDialogGeneralized()
{
    if (m_submitting || m_id.isEmpty()) return;
    m_declineTarget = DeclineTarget::general;
    Q_EMIT declineDialogRequested();
}

// A cancel changes nothing. No busy check is needed here, because runDecision() makes its own when
// the answer arrives.
void PendingActionDetailController::answerDecline(bool confirmed)
{
    if (!confirmed) return;
    detach(runDecision(rejectDecision(m_declineTarget == DeclineTarget::broadcast)),
           QStringLiteral("[PendingActionDetail] decline"));
}

// The flag is tested and set with no co_await in between, so on a double tap the second call
// already finds m_submitting true and returns. The decision is taken by value because the
// coroutine outlives its caller and needs its own copy.
QCoro::Task<void> PendingActionDetailController::runDecision(PendingDecision decision)
{
    if (m_submitting || m_id.isEmpty()) co_return;
    QPointer<PendingActionDetailController> self(this);
    setSubmitting(true);
    const PendingActionReply::Outcome outcome = co_await repository().decide(std::move(decision), &m_services->toasts(), this);
    if (!self) co_return; // the page went: the request completed, nobody to tell
    if (outcome == PendingActionReply::Outcome::ok) {
        // Still busy during the reload, so no second decision can start against the old status.
        // After a failed request the reload is skipped, and the record stays as it was for another
        // try.
        co_await loadPendingAction();
        if (!self) co_return;
    }
    setSubmitting(false);
}
