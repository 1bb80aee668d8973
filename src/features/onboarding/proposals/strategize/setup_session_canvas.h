#pragma once

// One goal's strategy setup session as a compact chat inside the strategize page. The canvas
// owns a chat controller (ChatService) of its own and the transcript's data source over it,
// made for one conversation id and never pointed at another: the host makes a new canvas for a
// new conversation. It opens the conversation, sends the opening message only into an empty
// conversation that reports no error, asks the view to follow the transcript's end (at most
// once per frame) while a reply is sent or streams, and tells its host, each at most once, after
// the frame and only while it is still shown: a finalised strategy draft (ratified()) and a
// conversation the server no longer has (sessionNotFound()).
//
// A failure says what failed where the user looks: while nothing of the conversation is shown
// the transcript's error view, once it is, a band above the composer, in the first person for
// what the user did (a reply that did not go, a lock-in the server did not take). Its retry()
// does again what failed (the send, the lock-in, the answer; a load only when a load failed),
// and a reply the server never took stays in the composer until the retried turn went out.
//
// release() (also run when the canvas goes) stops listening, ends the data source, then the
// chat controller (its stream and polls stop), in that order; nothing it started runs after.

#include "state/composer_send_host.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppServices;
class ChatService;
class ChatServiceConversationDataSource;
class ConversationDataSource;
class ComposerPresentation;
class DesktopInputBarController;
class HomeStyleInputBarController;
struct Message;

namespace setup_canvas {
// A message whose metadata holds "type" "interrupt", a strategy draft "payloadKind" (either
// generation), "interruptStatus" "RESOLVED" and "resolutionKind" "finalized".
bool isFinalizedStrategyDraft(const Message& message);
// The view's maximum height: the larger of 200 and the available height less the keyboard.
double maxHeight(double availableHeight, double keyboardInset);
} // namespace setup_canvas

class SetupSessionCanvasController : public QObject, public ComposerSendHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page's controller")
    Q_PROPERTY(QString conversationId READ conversationId WRITE setConversationId NOTIFY changed)
    Q_PROPERTY(QString initialMessage READ initialMessage WRITE setInitialMessage NOTIFY changed)
    Q_PROPERTY(QObject* chat READ chatObject CONSTANT)
    Q_PROPERTY(ConversationDataSource* source READ source CONSTANT)
    Q_PROPERTY(ComposerPresentation* presentation READ presentation CONSTANT)
    Q_PROPERTY(DesktopInputBarController* desktopBar READ desktopBar CONSTANT)
    Q_PROPERTY(HomeStyleInputBarController* homeBar READ homeBar CONSTANT)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    // The failure's text, and whether it offers "Try again" (not while the session is repaired).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool errorOffersRetry READ errorOffersRetry NOTIFY changed)
    // Whether the failure shows in the band above the composer (the transcript is shown).
    Q_PROPERTY(bool failureBandShown READ failureBandShown NOTIFY changed)
public:
    static constexpr const char* kHint = "Reply to the strategist…";
    static constexpr const char* kNotFound = "session_not_found";
    static constexpr const char* kLoadFailed = "Could not load the session. Please try again.";
    static constexpr const char* kSendFailed = "I couldn't send your reply. Please try again.";
    static constexpr const char* kAnswerFailed = "I couldn't send your answer. Please try again.";
    static constexpr const char* kReplyBroke = "I couldn't finish my reply. Please try again.";

    // Over a root: its frames; the chat controller over the network (its history from the main API).
    explicit SetupSessionCanvasController(AppServices& services, QObject* parent = nullptr);
    ~SetupSessionCanvasController() override;

    QString conversationId() const { return m_conversationId; }
    // Taken once: a canvas serves one conversation.
    void setConversationId(const QString& id);
    QString initialMessage() const { return m_initialMessage; }
    void setInitialMessage(const QString& text);
    QObject* chatObject() const;
    ChatService* chat() const { return m_chat; }
    ConversationDataSource* source() const;
    ComposerPresentation* presentation() const { return m_presentation; }
    DesktopInputBarController* desktopBar() const { return m_desktopBar; }
    HomeStyleInputBarController* homeBar() const { return m_homeBar; }
    double windowWidth() const;
    void setWindowWidth(double width);
    QString errorText() const;
    bool errorOffersRetry() const;
    bool failureBandShown() const;

    // Opens the conversation (once, after the id is known); the view calls it when complete.
    Q_INVOKABLE void start();
    Q_INVOKABLE void release();
    // The band's "Try again": the failed send, lock-in or answer again (a reply that broke, or a
    // load that failed, reloads the conversation). Nothing while a turn runs.
    Q_INVOKABLE void retry();
    bool isReleased() const { return m_released; }
    bool initStarted() const { return m_initStarted; }
    // How many scrolls to the end were asked of the view (tests, benchmarks).
    int scrollRequests() const { return m_scrollRequests; }

    // ComposerSendHost: the trimmed text goes as a turn; attachments are dropped.
    QCoro::Task<bool> sendFromComposer(const QString& text, const std::optional<QList<Attachment>>& attachments) override;
    bool composerIsLoading() const override;
    bool composerIsStreaming() const override;
    void stopFromComposer() override {}

Q_SIGNALS:
    void changed();
    void ratified();
    void sessionNotFound();
    // The view brings the transcript's end into sight: gliding there when a message was added
    // since the last request (the user's turn, the reply's first row), else put there at once,
    // so that a reply growing token by token is followed without an animation per frame.
    void scrollToEndRequested(bool animated);

private:
    void onServiceChanged();
    void scrollToBottom();
    // shown: once the frame has been shown; tick: at the frame tick ahead of the coming frame.
    enum class FrameStep { shown, tick };
    void afterFrame(FrameStep when, std::function<void()> step);
    void refreshComposer();

    AppServices& m_services;
    ChatService* m_chat = nullptr;
    ChatServiceConversationDataSource* m_source = nullptr;
    ComposerPresentation* m_presentation = nullptr;
    DesktopInputBarController* m_desktopBar = nullptr;
    HomeStyleInputBarController* m_homeBar = nullptr;
    QMetaObject::Connection m_listener;
    QMetaObject::Connection m_growthListener;
    QString m_conversationId;
    QString m_initialMessage;
    bool m_ratifiedReported = false;
    bool m_initStarted = false;
    bool m_notFoundReported = false;
    bool m_scrollScheduled = false;
    bool m_released = false;
    int m_scrollRequests = 0;
    int m_scrolledRows = -1;  // the transcript's messages at the last request
    QString m_shownError;     // errorText(), errorOffersRetry() and failureBandShown() as last announced
    bool m_shownRetry = false;
    bool m_shownBand = false;
};
