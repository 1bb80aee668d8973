#pragma once

#include "theme/view_services.h"

#include "app/toast_queue.h"
#include "ad_budget_section.h"
#include "broadcast_post_section.h"
#include "calendar_section.h"
#include "pending_draft_composer.h"
#include "recipients_section.h"
#include "reply_sections.h"
#include "repositories/pending_action_repository.h"
#include "state/screen_context_mixins.h"

#include "features/pending_actions/detail/pending_outcome.h"

class DecisionDraftContent;
Q_MOC_INCLUDE("features/pending_actions/detail/decision_draft_content.h")

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

// Behind the pending action detail page: loads the record of the route's id, picks the content
// the page shows, and carries out every decision the page offers. One busy flag guards all the
// approve and decline requests, so a decision goes out once; every step after a request checks
// that the page is still there, so a page closed meanwhile gets no toast and no reload.
class PendingActionDetailController : public QObject, public PendingDraftHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY routeArgumentsChanged)
    Q_PROPERTY(QString actionId READ actionId NOTIFY routeArgumentsChanged)
    // What the page shows: the skeleton, the error view or the record's own contents.
    Q_PROPERTY(View view READ view NOTIFY viewChanged)
    // Which of the decision contents a Decision view shows.
    Q_PROPERTY(DecisionForm decisionForm READ decisionForm NOTIFY recordChanged)
    // The component of a Reply view (the reply, calendar and budget contents).
    Q_PROPERTY(QUrl contentUrl READ contentUrl NOTIFY recordChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString status READ status NOTIFY recordChanged)
    Q_PROPERTY(bool processed READ processed NOTIFY recordChanged)
    // The shared processed card: Approved, Rejected, anything else Expired.
    Q_PROPERTY(PendingOutcome::Value outcome READ outcome NOTIFY recordChanged)
    Q_PROPERTY(QString processedText READ processedText NOTIFY recordChanged)
    // The stand-in of the contents that have no view of their own yet.
    Q_PROPERTY(QString standInTitle READ standInTitle NOTIFY recordChanged)
    Q_PROPERTY(QString standInIcon READ standInIcon NOTIFY recordChanged)
    Q_PROPERTY(QString standInSubtitle READ standInSubtitle NOTIFY recordChanged)
    Q_PROPERTY(QString payloadText READ payloadText NOTIFY recordChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY submittingChanged)
    Q_PROPERTY(bool isDownloading READ isDownloading NOTIFY downloadingChanged)
    Q_PROPERTY(QString rejectReason READ rejectReason WRITE setRejectReason NOTIFY rejectReasonChanged)
    Q_PROPERTY(BroadcastPostSection* post READ post CONSTANT)
    Q_PROPERTY(RecipientsSection* recipients READ recipients CONSTANT)
    // The reply, calendar and budget contents, and the composer docked under a reply draft.
    Q_PROPERTY(EmailReplySection* email READ email CONSTANT)
    Q_PROPERTY(ReviewReplySection* review READ review CONSTANT)
    Q_PROPERTY(DmReplySection* dm READ dm CONSTANT)
    Q_PROPERTY(CommentReplySection* comment READ comment CONSTANT)
    Q_PROPERTY(CalendarSection* calendar READ calendar CONSTANT)
    Q_PROPERTY(AdBudgetSection* adBudget READ adBudget CONSTANT)
    Q_PROPERTY(PendingDraftComposer* composer READ composer CONSTANT)
    // The decision draft, paused action and generic proposal contents; the draft's card keeps its
    // state across the page's reloads.
    Q_PROPERTY(DecisionDraftContent* decisionContent READ decisionContent CONSTANT)
    // The editable e-mail reply: filled from the draft once, and again whenever it is empty
    // while the record has a draft.
    Q_PROPERTY(QString emailDraft READ emailDraft WRITE setEmailDraft NOTIFY emailDraftChanged)
public:
    enum class View { Loading, Error, BroadcastPost, Recipients, Decision, Reply, StandIn };
    Q_ENUM(View)
    enum class DecisionForm { Draft, AgentInterrupt, Generic };
    Q_ENUM(DecisionForm)

    // The route makes it over the root; the composer's bars upload through that root.
    explicit PendingActionDetailController(AppServices& services, QObject* parent = nullptr);
    ~PendingActionDetailController() override;

    QVariantMap routeArguments() const { return m_routeArguments; }
    void setRouteArguments(const QVariantMap& arguments);
    QString actionId() const { return m_id; }
    // "loading", "error" or "ready", for logs and tests.
    QString state() const;
    View view() const;
    DecisionForm decisionForm() const;
    QUrl contentUrl() const;
    QString errorText() const { return m_error.value_or(QString()); }
    bool isLoading() const { return m_loading; }
    // The record's content kind as pending_action::contentKindName writes it.
    QString contentKind() const;
    QString status() const;
    bool processed() const;
    PendingOutcome::Value outcome() const;
    // The outcome's name ("approved", ...), for logs and tests.
    QString processedKind() const { return PendingOutcome::name(outcome()); }
    QString processedText() const;
    QString standInTitle() const;
    QString standInIcon() const;
    QString standInSubtitle() const;
    QString payloadText() const;
    bool isSubmitting() const { return m_submitting; }
    bool isDownloading() const { return m_downloading; }
    QString rejectReason() const { return m_rejectReason; }
    void setRejectReason(const QString& reason);
    BroadcastPostSection* post() const { return m_post; }
    RecipientsSection* recipients() const { return m_recipients; }
    EmailReplySection* email() const { return m_email; }
    ReviewReplySection* review() const { return m_review; }
    DmReplySection* dm() const { return m_dm; }
    CommentReplySection* comment() const { return m_comment; }
    CalendarSection* calendar() const { return m_calendar; }
    AdBudgetSection* adBudget() const { return m_adBudget; }
    PendingDraftComposer* composer() const { return m_composer; }
    DecisionDraftContent* decisionContent() const { return m_decisionContent; }
    QString emailDraft() const { return m_emailDraft; }
    void setEmailDraft(const QString& text);
    const std::optional<Json>& record() const { return m_record; }
    // PendingDraftHost: the revision rises with every load that brings a record, so a
    // regeneration started before it is stale; a regenerated draft replaces the record's
    // status, payload and updatedAt as the reply has them.
    QString draftActionId() const override { return m_id; }
    PendingActionRepository& draftRepository() const override { return repository(); }
    int draftRecordRevision() const override { return m_recordRevision; }
    void applyRegeneratedDraft(const Json& data) override;

    // Whether the user decides calendar actions (the leader): no team is active and the user
    // has a workspace of their own. Read when the record changes; tests give their own.
    void setLeaderProbe(std::function<bool()> probe) { m_leaderProbe = std::move(probe); }
    // Where the calendar buttons go (an app route pushed on top of the page); the app's router
    // unless a test gives its own.
    void setNavigator(std::function<void(const QString&)> navigator) { m_navigator = std::move(navigator); }
    static bool isLeaderForCalendar(const AppServices& services);
    // The root the page takes its services from; null once it has gone.
    AppServices* services() const { return m_services.get(); }

    // Seams, set before start(): where the snapshot is published, and the folder downloads go
    // to (the documents folder when empty).
    void setScreenEnvironment(ScreenContextPublisher::Environment environment);
    void setDocumentsDir(const QString& dir) { m_documentsDir = dir; }
    QString documentsDir() const;
    // What the page tells the assistant; none before the record loaded.
    std::optional<ScreenSnapshot> buildSnapshot() const;
    std::optional<Json> serializeRecord() const;

    // Page opened: schedules the snapshot and loads.
    Q_INVOKABLE void start();
    // "Try Again".
    Q_INVOKABLE void retry();

    // Broadcast post: "Post Now", "Mark as posted", "Decline".
    Q_INVOKABLE void approve();
    Q_INVOKABLE void approveManualPost();
    Q_INVOKABLE void showRejectDialog();
    // Every other content: the approve of the shared decision row, its decline (with the
    // dialog) and the decline without dialog.
    Q_INVOKABLE void approveGeneralized();
    Q_INVOKABLE void showRejectDialogGeneralized();
    Q_INVOKABLE void rejectGeneralized();
    // The e-mail reply's "Send reply": the edited reply goes with the approve.
    Q_INVOKABLE void approveEmailReply();
    // The calendar bars: the calendar page on top of this one; proposing another time says so
    // first. The pending action is not changed.
    Q_INVOKABLE void openCalendarForEdit();
    Q_INVOKABLE void openProposeAlternative();
    // A tap on a calendar bar's button, by the button's action: "decline" asks first, "edit"
    // and "propose" open the calendar, anything else approves.
    Q_INVOKABLE void actOnCalendar(const QString& action);
    // "View the original post" of a comment: only an http or https address leaves the app.
    Q_INVOKABLE void openParentPost();
    // The answer of the decline dialog: true for "Decline"; false for cancel or a tap outside.
    Q_INVOKABLE void answerDecline(bool confirmed);

    // Recipients: approve the ticked ones, approve all (asking first for more than 20), and the
    // answer of that question.
    Q_INVOKABLE void toggleRecipient(int row);
    Q_INVOKABLE void approveSelectedRecipients();
    Q_INVOKABLE void approveAllRecipients();
    Q_INVOKABLE void answerApproveAll(bool confirmed);

    // Manual posting: copy the text, download one kind of media, open the platform.
    Q_INVOKABLE void copyText();
    Q_INVOKABLE void downloadMedia(const QString& kind);
    Q_INVOKABLE void openPlatform();

    // Decision drafts: the approve with the channel the user chose (none or empty sends {}),
    // the answer of the refine prompt, the decline without dialog and an awaitable reload.
    Q_INVOKABLE void approveDecisionDraft(const QString& chosenChannel);
    QCoro::Task<void> approveDecisionDraftTask(std::optional<QString> chosenChannel);
    Q_INVOKABLE void answerDecisionDraftRefine(bool confirmed, const QString& guidance);
    QCoro::Task<void> rejectGeneralizedTask();
    QCoro::Task<void> reload();

    // The largest list that is approved at once, without asking.
    static constexpr int kApproveAllWithoutAsking = 20;

Q_SIGNALS:
    void routeArgumentsChanged();
    void stateChanged();
    void recordChanged();
    void viewChanged();
    void submittingChanged();
    void downloadingChanged();
    void rejectReasonChanged();
    void emailDraftChanged();
    // The view opens the decline dialog ("Decline this draft").
    void declineDialogRequested();
    // The view asks before sending to every recipient.
    void approveAllConfirmRequested(const QString& title, const QString& body, const QString& channelMix);

private:
    enum class DeclineTarget { broadcast, general };

    // The decision contents over this controller; defined with them, in decision_draft_content.cpp.
    static DecisionDraftContent* makeDecisionContent(AppServices& services, PendingActionDetailController* controller);
    QCoro::Task<void> loadPendingAction();
    PendingActionRepository& repository() const;
    QCoro::Task<void> runDecision(PendingDecision decision);
    QCoro::Task<void> approveSelectedTask();
    QCoro::Task<void> approveAllWithFriction(int count);
    QCoro::Task<void> doApproveAll(std::optional<QString> recipientsHash, bool skipConfirm);
    QCoro::Task<void> downloadAll(QList<pending_action::PostMedia> items, QString kind);
    // A decision of this page on its action: the call, the id and the page's log tag.
    PendingDecision newDecision(PendingDecision::Call call) const;
    PendingDecision rejectDecision(bool broadcast) const;
    Json reasonBody() const;
    void setSubmitting(bool submitting);
    void setDownloading(bool downloading);
    void applyRecord(Json record);
    // The reply, calendar and budget contents and the docked composer follow the record.
    void applyContentRecord();

    QVariantMap m_routeArguments;
    QString m_id;
    std::optional<Json> m_record;
    bool m_loading = true;
    std::optional<QString> m_error;
    int m_loadGeneration = 0;
    bool m_submitting = false;
    bool m_downloading = false;
    QString m_rejectReason;
    int m_recordRevision = 0;
    QString m_emailDraft;
    bool m_emailDraftInitialized = false;
    std::function<bool()> m_leaderProbe;
    std::function<void(const QString&)> m_navigator;
    DeclineTarget m_declineTarget = DeclineTarget::general;
    std::optional<QString> m_confirmedHash; // the summary's hash while the approve-all question is open
    QString m_documentsDir;
    BroadcastPostSection* m_post;
    RecipientsSection* m_recipients;
    EmailReplySection* m_email;
    ReviewReplySection* m_review;
    DmReplySection* m_dm;
    CommentReplySection* m_comment;
    CalendarSection* m_calendar;
    AdBudgetSection* m_adBudget;
    PendingDraftComposer* m_composer;
    DecisionDraftContent* m_decisionContent = nullptr;
    ScreenContextPublisher::Environment m_screenEnvironment;
    bool m_screenEnvironmentSet = false;
    std::unique_ptr<SingleEntityScreenContext> m_screenContext;
    bool m_started = false;
    ViewServices m_services;
};
