#pragma once

// What the saga review grid does for the user, one per view: the bar's busy flag, the rework
// row, the confirmations of "Send the rest" and "Hold the rest", the canary release of a big
// channel, saving and holding single items, and the toasts of each. Sending the rest and
// holding the rest also answer the chat's interrupt, so the conversation goes on: through the
// chat the floating composer is bound to when it shows the review's conversation, else through
// a chat controller made here for that conversation.
//
// After every request the controller checks that it still exists (the view is still shown)
// before it changes a flag or shows a toast; only the busy flag of an interrupt answer is
// cleared in any case, as it lives here.

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/saga_review/saga_review_artifact.h"
#include "utils/frame_scheduler.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <memory>
#include <optional>

class Clock;
class DioClient;
class FloatingComposerSession;
class InterruptDecisions;
class ToastQueue;
class ChatResumeEvent;
class ChatService;
class EntityRefreshBus;

class SagaReviewViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel's frame for its view")
    Q_PROPERTY(SagaReviewGridArtifact* artifact READ artifact NOTIFY artifactChanged)
    Q_PROPERTY(ArtifactPanelController* panel READ panel NOTIFY artifactChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool reworkOpen READ reworkOpen NOTIFY changed)
    Q_PROPERTY(QString reworkText READ reworkText NOTIFY changed)
    Q_PROPERTY(QString selectionLine READ selectionLine NOTIFY changed)
    Q_PROPERTY(QString sendSelectedText READ sendSelectedText NOTIFY changed)
    Q_PROPERTY(bool bulkEnabled READ bulkEnabled NOTIFY changed)
    Q_PROPERTY(Confirm confirming READ confirming NOTIFY changed)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY changed)
    Q_PROPERTY(QString confirmBody READ confirmBody NOTIFY changed)
    Q_PROPERTY(QString confirmLabel READ confirmLabel NOTIFY changed)
public:
    // The question waiting for the user's answer.
    enum class Confirm { None, SendRest, HoldRest };
    Q_ENUM(Confirm)

    // Reviews the artifact that panel shows; the toasts tell the outcome, and the answers go
    // through the composer's chat when it is the saga's own (else through a chat of its own,
    // made over the root's interrupt answers, clock, HTTP client and frames, whose entity changes
    // go to entities).
    SagaReviewViewController(ToastQueue& toasts, FloatingComposerSession& composer, EntityRefreshBus& entities,
                             InterruptDecisions& decisions, Clock& clock, DioClient& http, FrameSchedulerSource frames,
                             SagaReviewGridArtifact* artifact, ArtifactPanelController* panel, QObject* parent = nullptr);
    ~SagaReviewViewController() override;

    SagaReviewGridArtifact* artifact() const { return m_artifact; }
    void setArtifact(SagaReviewGridArtifact* artifact);
    ArtifactPanelController* panel() const { return m_panel; }
    void setPanel(ArtifactPanelController* panel);

    bool busy() const { return m_busy; }
    bool reworkOpen() const { return m_reworkOpen; }
    QString reworkText() const { return m_reworkText; }
    QString selectionLine() const;
    QString sendSelectedText() const;
    // "Send the rest" and "Hold the rest": an open saga and no bulk action running.
    bool bulkEnabled() const;
    Confirm confirming() const { return m_confirming; }
    QString confirmTitle() const;
    QString confirmBody() const;
    QString confirmLabel() const;

    Q_INVOKABLE void toggleRework();
    Q_INVOKABLE void setReworkText(const QString& text);
    // "Send " + n: the selection, in the order picked.
    Q_INVOKABLE void sendSelected();
    // The rework row's "Send": nothing for blank text.
    Q_INVOKABLE void submitRework();
    Q_INVOKABLE void askSendRest();
    Q_INVOKABLE void askHoldRest();
    // The confirmation's answer: only true goes on.
    Q_INVOKABLE void answerConfirm(bool confirmed);
    // The banner of a big channel: its first few ready items.
    Q_INVOKABLE void releaseCanary(int section);
    Q_INVOKABLE void saveRow(const QString& postId);
    Q_INVOKABLE void holdRow(const QString& postId);
    // Only says what is coming; nothing is downloaded.
    Q_INVOKABLE void exportReview();
    // The script with its placeholders in the given colour (the theme's accent).
    Q_INVOKABLE static QString highlightedScript(const QString& script, const QColor& accent);

    // The steps, awaitable for tests.
    QCoro::Task<void> sendSelectedNow();
    QCoro::Task<void> submitReworkNow();
    QCoro::Task<void> sendRestNow();
    QCoro::Task<void> holdRestNow();
    QCoro::Task<void> releaseCanaryNow(int section);
    QCoro::Task<void> saveRowNow(QString postId);
    QCoro::Task<void> holdRowNow(QString postId);

Q_SIGNALS:
    void artifactChanged();
    void changed();

private:
    void setBusy(bool busy);
    enum class Tone { Success, Info, Error };
    void toast(Tone tone, const QString& title, const QString& message = {}) const;
    // The chat that answers the review's interrupt; none when nothing can.
    QCoro::Task<ChatService*> chatForAnswer();
    // Answers the interrupt through that chat: true when the answer went out.
    QCoro::Task<bool> answerInterrupt(QString action, std::shared_ptr<const ChatResumeEvent> event);
    std::optional<QString> originConversation() const;

    ToastQueue& m_toasts;
    QPointer<FloatingComposerSession> m_composer;
    EntityRefreshBus& m_entities;
    InterruptDecisions& m_decisions;
    Clock& m_clock;
    DioClient& m_http;
    FrameSchedulerSource m_frames;
    QPointer<SagaReviewGridArtifact> m_artifact;
    QPointer<ArtifactPanelController> m_panel;
    QPointer<ChatService> m_ownChat;
    bool m_busy = false;
    bool m_reworkOpen = false;
    QString m_reworkText;
    Confirm m_confirming = Confirm::None;
};
