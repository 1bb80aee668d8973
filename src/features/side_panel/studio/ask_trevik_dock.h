#pragma once

// The studio's assistant dock: the shared composer across the bottom of the studio, through
// which the user asks the assistant to change the work. A message goes, as one ordinary turn,
// into the conversation of the chat the floating composer is bound to, carrying the document's
// backend id and the fingerprint of its text at the moment of sending. The dock is offered only
// while a chat is bound and the document has a backend id; a blank message sends nothing and a
// second send while one runs is ignored.

#include "state/composer_send_host.h"
#include "features/composer/composer_presentation.h"
#include "features/composer/input_bar_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

class FloatingComposerSession;
class ToastQueue;
class TranscriptionService;
class MarkdownBuffer;

class AskTrevikDockModel : public QObject, public ComposerSendHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the studio page's controller")
    Q_PROPERTY(QString backendArtifactId READ backendArtifactId NOTIFY changed)
    Q_PROPERTY(QObject* buffer READ bufferObject NOTIFY changed)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(bool sending READ sending NOTIFY changed)
    Q_PROPERTY(ComposerPresentation* presentation READ presentation CONSTANT)
    Q_PROPERTY(DesktopInputBarController* desktopBar READ desktopBar CONSTANT)
    Q_PROPERTY(HomeStyleInputBarController* homeBar READ homeBar CONSTANT)
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
public:
    static constexpr const char* kHint = "Ask Trevik to change something in this work…";
    using Sender = std::function<QCoro::Task<bool>(QObject* chat, QString text, QString artifactId, QString fingerprint)>;

    // session: the floating composer whose bound chat a message goes to (the root's); its bars
    // dictate through `dictation` (none: no dictation) and tell their failures to toasts.
    AskTrevikDockModel(ToastQueue& toasts, FloatingComposerSession* session, TranscriptionService* dictation,
                       Sender sender = {}, QObject* parent = nullptr);
    ~AskTrevikDockModel() override;

    const QString& backendArtifactId() const { return m_backendArtifactId; }
    void setBackendArtifactId(const QString& id);
    QObject* bufferObject() const;
    void setBuffer(QObject* buffer);
    void setSession(FloatingComposerSession* session);
    bool available() const;
    bool sending() const { return m_sending; }
    ComposerPresentation* presentation() const { return m_presentation; }
    DesktopInputBarController* desktopBar() const { return m_desktopBar; }
    HomeStyleInputBarController* homeBar() const { return m_homeBar; }
    double windowWidth() const;
    void setWindowWidth(double width);

    // True when the turn went out; false for a blank text, a send already running or a refusal.
    QCoro::Task<bool> send(QString text);

    // ComposerSendHost
    QCoro::Task<bool> sendFromComposer(const QString& text, const std::optional<QList<Attachment>>& attachments) override;
    bool composerIsLoading() const override { return m_sending; }
    bool composerIsStreaming() const override { return false; }
    void stopFromComposer() override {}

Q_SIGNALS:
    void changed();

private:
    void refresh();

    QPointer<FloatingComposerSession> m_session;
    ToastQueue& m_toasts;
    Sender m_sender;
    QString m_backendArtifactId;
    QPointer<MarkdownBuffer> m_buffer;
    ComposerPresentation* m_presentation;
    DesktopInputBarController* m_desktopBar;
    HomeStyleInputBarController* m_homeBar;
    QMetaObject::Connection m_sessionSub;
    bool m_sending = false;
};
