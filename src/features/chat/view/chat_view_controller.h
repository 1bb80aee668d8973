#pragma once
// The chat view's state: it owns the chat controller of one conversation and the transcript's
// data source over it, and while it is on screen joins the controller to the app: the
// floating composer talks to it, the side panel knows its conversation and opens the
// artifacts the assistant makes, the history stays fresh (a 30 s chain while idle, and after
// more than 30 s away), and a conversation opened with a question sends it by itself.
#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "models/screen_snapshot.h"
#include "utils/clock.h"
#include "features/chat/view/transcript_follow.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppServices;
class AbstractArtifactPanel;
class ChatService;
class ChatServiceConversationDataSource;
class ChatSendHost;
class ConversationDataSource;
class FloatingComposerSession;
class FrameScheduler;

// The app's objects (clock, frames, foreground changes, router, history, composer session) come
// from the composition root it is made over. Its host makes it (a page's controller, or the
// host's ChatViewMaker for a chat shown anew) and hands it to the view.
class ChatViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its host")
    // "conversationId", "query" (or "initialQuery"), "prefilledText", "attachments", "snapshot".
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments NOTIFY routeArgumentsChanged)
    // Starting prompts: maps of "label" and "prompt".
    Q_PROPERTY(QVariantList presets READ presets NOTIFY stateChanged)
    // The presets an empty chat offers: the first three.
    Q_PROPERTY(QVariantList startingPrompts READ startingPrompts NOTIFY stateChanged)
    // False for a host with its own input bar over the shell (a modal): the floating composer
    // is not bound to this chat.
    Q_PROPERTY(bool usesComposer READ usesComposer NOTIFY stateChanged)
    Q_PROPERTY(QObject* artifactPanel READ artifactPanelObject WRITE setArtifactPanelObject NOTIFY stateChanged)
    Q_PROPERTY(QObject* chat READ chatObject CONSTANT)
    Q_PROPERTY(ConversationDataSource* source READ source CONSTANT)
    Q_PROPERTY(QString conversationId READ conversationIdText NOTIFY stateChanged)
    Q_PROPERTY(bool showWarningBanner READ showWarningBanner NOTIFY stateChanged)
    Q_PROPERTY(bool hasDraftText READ hasDraftText NOTIFY stateChanged)
    Q_PROPERTY(bool showScrollToBottom READ showScrollToBottom NOTIFY stateChanged)
    Q_PROPERTY(bool composerBound READ composerBound NOTIFY stateChanged)
    // Presets (the grid of an empty chat), Suggestions (the strip) or NoPrompts.
    Q_PROPERTY(Prompts prompts READ prompts NOTIFY stateChanged)
    Q_PROPERTY(QVariantList promptChips READ promptChips NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool historyEmpty READ historyEmpty NOTIFY stateChanged)
    Q_PROPERTY(QString warningBannerText READ warningBannerText CONSTANT)
    // The library picker while it is open (an existing conversation's composer offers it).
    Q_PROPERTY(QObject* documentPicker READ documentPicker NOTIFY documentPickerChanged)
    // The picker's sheet, from the feature that brings the library.
    Q_PROPERTY(QUrl documentPickerSheet READ documentPickerSheet CONSTANT)
public:
    // How a chat offers the document library: the feature that has the library brings the
    // sheet and a maker of the sheet's model (the root's one, made<DocumentPicking>()). Without
    // a maker no chat offers the picker. The model reports a pick through `picked` once its
    // dialog has closed (its invokable dialogClosed()).
    struct DocumentPicking {
        QUrl sheet;
        std::function<QObject*(const Clock& clock, std::function<void(const BoundArtifact&)> picked, QObject* parent)> make;
    };

    static constexpr int kRefreshIntervalMs = 30000;
    static constexpr int kRefreshMinGapMs = 10000;
    // How far from its end (px) the transcript still counts as being there.
    static constexpr int kScrolledUpPx = 200;
    static constexpr int kOlderPageReachPx = 100;
    static constexpr int kAwaySeconds = 30;
    static constexpr int kAutoSendDelayMs = 100;

    // Over a root; the composer session and the chat controller may be given (tests).
    explicit ChatViewController(AppServices& services, ChatService* chat = nullptr,
                                FloatingComposerSession* session = nullptr, QObject* parent = nullptr);
    ~ChatViewController() override;

    QVariantMap routeArguments() const { return m_routeArguments; }
    void setRouteArguments(const QVariantMap& args);
    QVariantList presets() const { return m_presets; }
    QVariantList startingPrompts() const { return m_presets.mid(0, 3); }
    bool usesComposer() const { return m_usesComposer; }
    void setUsesComposer(bool uses)
    {
        if (uses == m_usesComposer) return;
        m_usesComposer = uses;
        Q_EMIT stateChanged();
    }
    void setPresets(const QVariantList& presets);
    QObject* artifactPanelObject() const;
    void setArtifactPanelObject(QObject* panel);
    QObject* chatObject() const;
    ChatService* chat() const { return m_chat; }
    ConversationDataSource* source() const;
    const std::optional<QString>& conversationId() const { return m_conversationId; }
    QString conversationIdText() const { return m_conversationId.value_or(QString()); }
    bool showWarningBanner() const;
    bool hasDraftText() const { return m_hasDraftText; }
    bool showScrollToBottom() const { return m_showScrollToBottom; }
    bool composerBound() const;
    enum class Prompts { NoPrompts, Presets, Suggestions };
    Q_ENUM(Prompts)
    Prompts prompts() const
    {
        const QString area = promptArea();
        if (area == QLatin1String("presets")) return Prompts::Presets;
        return area == QLatin1String("suggestions") ? Prompts::Suggestions : Prompts::NoPrompts;
    }
    // "presets", "suggestions" or "", for logs and tests.
    QString promptArea() const;
    QVariantList promptChips() const;
    QString errorText() const;
    bool historyEmpty() const;
    int refreshGeneration() const { return m_refreshGeneration; }
    // The product name of the brand, then the reminder to review what the assistant does.
    static QString warningBannerText();

    // Creation: opens the conversation; the app's objects are taken after the first frame.
    Q_INVOKABLE void start();
    // After the first frame: the panel and the composer session.
    Q_INVOKABLE void attachToApp();
    Q_INVOKABLE void deactivate();
    Q_INVOKABLE void activate();
    Q_INVOKABLE void dispose();

    Q_INVOKABLE void presetTapped(const QString& prompt);
    Q_INVOKABLE void userStartedTyping();
    // Retry of the error views: the failed turn again, else the history.
    Q_INVOKABLE void retry();
    // The transcript list's scroll position: the distance of the view's end from the list's.
    Q_INVOKABLE void setScrollMetrics(double distanceFromEnd, double contentExtent, bool laidOut);
    // What changed in the transcript list's geometry, as the view reports it.
    enum class TranscriptChange {
        Content,  // its content's height, origin or bottom margin
        Position, // its position (contentY)
        Size,     // its own height
        State,    // rows held, dragging, shown or its row count
    };
    Q_ENUM(TranscriptChange)
    // The view reports every change of the list's geometry; the controller decides whether the
    // end is followed (endPositionRequested after the frame), reads the user's distance from the
    // end (setScrollMetrics) and their distance from the top (setScrollTopOffset).
    Q_INVOKABLE void reportTranscript(TranscriptChange change, double contentY, double originY, double contentHeight,
                                      double topMargin, double bottomMargin, double height, bool laidOut, bool moving,
                                      bool holdsRows);
    // A follow of the end is due after the frame (for tests).
    bool followDue() const { return m_follow.followDue(); }
    // The transcript's one step after a change (what the view reported, a jump asked for), run
    // once the list's own handling of the change is over: the end is shown when a jump was
    // asked for, followed when that is due, and the user's place is read.
    void settleTranscript();
    // How the step is asked for: by default a zero timer of the controller's own (a child, so
    // a test that waits for the window to settle sees it pending); a test gives its own and
    // runs settleTranscript() as the frame after the change.
    void setTranscriptStepAsker(std::function<void()> ask) { m_askStep = std::move(ask); }
    // The transcript's distance from its top, on every change of its position: within 100 px
    // the next older page loads, when there is one and none is loading. Rows arrive as inserts
    // above; olderPageRequested() comes first, so the view can hold the rows on screen.
    Q_INVOKABLE void setScrollTopOffset(double offsetFromTop);
    // Qt::ApplicationState of the app.
    Q_INVOKABLE void applicationStateChanged(int state);
    // The fallback input bar at the bottom of the view sends through this view's controller.
    Q_INVOKABLE void bindInputBar(QObject* inputBarController);

    // One step of the refresh chain (what the 30 s delay runs).
    QCoro::Task<void> refreshMessages();
    QCoro::Task<bool> handleSendMessage(QString text, QList<Attachment> attachments, std::optional<ScreenSnapshot> snapshot);
    // Artifacts the reply announced: the first one opens in the panel (or, over unsaved edits
    // of its previous version, waits in the file list).
    void handleArtifactsArrived(const QList<BoundArtifact>& artifacts);
    // The error views' text for the controller's error.
    static QString errorTextFor(const QString& error, bool hasError);

    QObject* documentPicker() const { return m_documentPicker; }
    QUrl documentPickerSheet() const;
    // Opens the picker over this conversation (what the composer's "Pick from your library"
    // runs); nothing without a conversation id or while one is open.
    void openDocumentPicker();
    // The picker's dialog has closed: a pick goes to the conversation (bound, then opened in
    // the panel), and the picker goes.
    Q_INVOKABLE void closeDocumentPicker();

Q_SIGNALS:
    void documentPickerChanged();
    void routeArgumentsChanged();
    void stateChanged();
    // A short note for the user, shown as the app's toast for 4 s.
    void snackRequested(const QString& text);
    // The transcript scrolls to its end (animated) after the frame.
    void scrollToBottomRequested();
    // The view shows the transcript's end now (a jump asked for, or the end followed).
    void endPositionRequested();
    // An older page is about to be asked for.
    void olderPageRequested();

private:
    // Tells the user through the app's toasts (and snackRequested).
    void showSnack(const QString& text);
    void init(AppServices& services, ChatService* chat, FloatingComposerSession* session);
    void takeServices(AppServices& services);
    std::shared_ptr<FrameScheduler> frames();
    QCoro::Task<void> initializeChat();
    QCoro::Task<void> autoSend(bool withSnapshot);
    QCoro::Task<void> refreshChain(int generation);
    void startMessageRefreshTimer();
    void attachSession();
    void onSessionChanged();
    void onChatChanged();
    void onArtifactPreOpen();
    void onArtifactsArrived();
    bool hasAutoTurn() const;
    AbstractArtifactPanel* panel() const;

    QPointer<AppServices> m_services;
    QPointer<QObject> m_documentPicker;
    Clock* m_clock;
    std::shared_ptr<FrameScheduler> m_ownFrames; // without a root
    ChatService* m_chat = nullptr;
    ChatServiceConversationDataSource* m_source = nullptr;
    QPointer<FloatingComposerSession> m_session;
    FloatingComposerSession* m_givenSession = nullptr;
    QPointer<QObject> m_panel;
    std::unique_ptr<ChatSendHost> m_inputBarHost;
    QMetaObject::Connection m_inputBarChanges;
    QVariantMap m_routeArguments;
    QString m_newChatLocation; // the history entry of a new chat page, until it has its id
    QVariantList m_presets;
    bool m_usesComposer = true;
    std::optional<QString> m_conversationId;
    QString m_initialQuery;
    QString m_prefilledText;
    QList<Attachment> m_initialAttachments;
    std::optional<ScreenSnapshot> m_snapshot;
    bool m_started = false;
    bool m_attached = false;
    bool m_disposed = false;
    bool m_deactivated = false;
    bool m_showWarningBanner = true;
    bool m_hasDraftText = false;
    bool m_showScrollToBottom = false;
    bool m_scrolledUp = false;
    bool m_shownAtEnd = false; // the laid-out transcript has been at its end once
    bool m_hadPollStatus = false;
    qint64 m_lastRefreshAtMs = 0;
    std::optional<qint64> m_backgroundedAtMs;
    std::optional<int> m_appState;
    int m_refreshGeneration = 0;
    QMetaObject::Connection m_sessionConnection;
    // Following the transcript's end: the rule over the reported geometry, and the one step
    // after a change that carries out what it decided.
    TranscriptFollow m_follow{kScrolledUpPx};
    bool m_jumpDue = false; // a jump to the end asked for, shown at the next step
    QTimer m_stepTimer{this};
    std::function<void()> m_askStep;
    void askTranscriptStep();
    void readTranscriptPlace();
};
