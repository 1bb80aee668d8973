#pragma once

// The shell's one composer: the text, staged attachments and bars of the composer under every
// shell page, and what a send means there. It follows the app-wide FloatingComposerSession:
// with a literal-send binding of the shown page a send goes to the bound thread ("You") or to
// the reply drafter ("You + AI", "AI"); with a chat attached it is a turn of that chat;
// otherwise it opens a new conversation.

#include "core/artifact_panel/abstract_artifact_panel.h"
#include "features/composer/attachment_staging_controller.h"
#include "state/composer_send_host.h"
#include "features/composer/composer_presentation.h"
#include "features/composer/input_bar_controller.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AbstractArtifactPanel;
class ChatService;
class FloatingComposerSession;
class LiteralSender;
class ReplyDraftApi;

class AppServices;
class FloatingComposerMetrics;
class ModalPresence;

class FloatingComposerHostController : public QObject, public ComposerSendHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell's controller")
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    // The route lets the composer show and no counted overlay is open.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(ComposerPresentation* presentation READ presentation CONSTANT)
    Q_PROPERTY(DesktopInputBarController* desktopBar READ desktopBar CONSTANT)
    Q_PROPERTY(HomeStyleInputBarController* homeBar READ homeBar CONSTANT)
    Q_PROPERTY(QObject* chat READ chat NOTIFY changed)
    Q_PROPERTY(QString conversationId READ conversationId NOTIFY changed)
    Q_PROPERTY(AbstractArtifactPanel* panel READ panel WRITE setPanel NOTIFY changed)
    Q_PROPERTY(bool canPickFromLibrary READ canPickFromLibrary NOTIFY changed)
    Q_PROPERTY(bool autonomousDraftInFlight READ autonomousDraftInFlight NOTIFY changed)
public:
    // Opens a new conversation with the text and attachments; false when it could not.
    using NewConversation = std::function<bool(const QString& text, const std::optional<QList<Attachment>>& attachments)>;

    // Over the root's objects: the session, the messaging, the bars' uploader and dictation, the
    // overlay count, the composer metrics, the router and the screen context of a new
    // conversation. The setters below replace what it took (a test's).
    explicit FloatingComposerHostController(AppServices& services, QObject* parent = nullptr);
    ~FloatingComposerHostController() override;

    // Tests give their own session; the app's is the root's.
    void setSession(FloatingComposerSession* session);
    void setPanel(AbstractArtifactPanel* panel);
    void setNewConversation(NewConversation handler) { m_newConversation = std::move(handler); }
    void setMessaging(std::shared_ptr<LiteralSender> sender, std::shared_ptr<ReplyDraftApi> drafter);

    QString path() const { return m_path; }
    void setPath(const QString& path);
    double windowWidth() const { return m_presentation->windowWidth(); }
    void setWindowWidth(double width);
    bool shown() const;
    ComposerPresentation* presentation() const { return m_presentation; }
    DesktopInputBarController* desktopBar() const { return m_desktopBar; }
    HomeStyleInputBarController* homeBar() const { return m_homeBar; }
    AttachmentStagingController* staging() { return &m_staging; }
    QObject* chat() const;
    QString conversationId() const;
    AbstractArtifactPanel* panel() const { return m_panel.data(); }
    bool canPickFromLibrary() const;
    bool autonomousDraftInFlight() const { return m_autonomousDraftInFlight; }

    // The mode toggle's choice: 0 "You", 1 "You + AI", 2 "AI".
    Q_INVOKABLE void changeMode(int mode);
    QCoro::Task<void> handleModeChange(ComposerMode mode);
    // A tap on a live suggestion: sent at once as a new turn.
    Q_INVOKABLE void tapSuggestion(const QString& prompt);
    QCoro::Task<bool> sendSuggestion(QString prompt);
    Q_INVOKABLE void pickFromLibrary();
    // The laid-out height of the composer surface, published to the pages.
    Q_INVOKABLE void reportHeight(double height);

    // ComposerSendHost: completes true when the text went out, so the bar clears its field.
    QCoro::Task<bool> sendFromComposer(const QString& text, const std::optional<QList<Attachment>>& attachments) override;
    bool composerIsLoading() const override;
    bool composerIsStreaming() const override;
    void stopFromComposer() override;

Q_SIGNALS:
    void pathChanged();
    void changed();
    void focusRequested();
    // A send went out: the field gives up its focus.
    void focusReleased();

private:
    QCoro::Task<bool> sendLiteral(QString text, std::optional<QList<Attachment>> attachments);
    QCoro::Task<bool> dispatch(QString text, std::optional<QList<Attachment>> attachments, bool withGuidance);
    QCoro::Task<bool> sendToChat(QString text, QList<Attachment> attachments);
    void onSessionChanged();
    void onBarTextChanged(InputBarController* bar);
    void followChat();
    void refreshPresentation();
    void setAutonomousDraftInFlight(bool inFlight);
    ChatService* boundChat() const;
    FloatingComposerSession& session() const;
    // A failure told on the root's toasts (none before the root is known).
    void tellError(const QString& title, const QString& message = {});

    QPointer<FloatingComposerSession> m_session;
    mutable std::unique_ptr<FloatingComposerSession> m_ownSession;
    QPointer<ModalPresence> m_modals;
    QPointer<ToastQueue> m_toasts;
    QPointer<FloatingComposerMetrics> m_metrics;
    QPointer<AbstractArtifactPanel> m_panel;
    QPointer<ChatService> m_listenedChat;
    QMetaObject::Connection m_chatConnection;
    QMetaObject::Connection m_artifactsConnection;
    QList<QMetaObject::Connection> m_sessionConnections;
    AttachmentStagingController m_staging;
    ComposerPresentation* m_presentation;
    DesktopInputBarController* m_desktopBar;
    HomeStyleInputBarController* m_homeBar;
    NewConversation m_newConversation;
    std::shared_ptr<LiteralSender> m_literalSender;
    std::shared_ptr<ReplyDraftApi> m_drafter;
    QString m_path;
    std::optional<QString> m_lastPath;
    bool m_autonomousDraftInFlight = false;
};
