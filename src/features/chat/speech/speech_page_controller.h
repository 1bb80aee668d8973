#pragma once

#include "app/toast_queue.h"
#include "services/speech/speech_service.h"
#include "state/composer_send_host.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class AppServices;

#include "features/chat/composer/input_bar_controller.h"

// The speech page's rules over the process-wide speech service: the loading view until the
// microphone check passed, the status and instruction of each state, taps, mute, typed input,
// closing, and the one error toast that closes the page.
class SpeechPageController : public QObject, public QQmlParserStatus, public ComposerSendHost {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool initialised READ initialised NOTIFY changed)
    Q_PROPERTY(QString state READ stateName NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY changed)
    Q_PROPERTY(bool statusUsesSecondaryText READ statusUsesSecondaryText NOTIFY changed)
    Q_PROPERTY(QString instructionText READ instructionText NOTIFY changed)
    Q_PROPERTY(bool waveformActive READ waveformActive NOTIFY changed)
    Q_PROPERTY(bool muted READ muted NOTIFY changed)
    Q_PROPERTY(bool showMuteControl READ showMuteControl NOTIFY changed)
    Q_PROPERTY(QColor muteIconColor READ muteIconColor NOTIFY changed)
    Q_PROPERTY(bool composerLoading READ composerLoading NOTIFY changed)
public:
    static constexpr std::chrono::milliseconds kErrorToastDuration{2000};

    explicit SpeechPageController(QObject* parent = nullptr);
    // The conversation comes from the composition root: the one handed in when C++ makes the
    // page, the one of its engine when QML does (classBegin()).
    explicit SpeechPageController(AppServices& services, QObject* parent = nullptr);
    ~SpeechPageController() override;

    void classBegin() override;
    void componentComplete() override {}

    // Runs the microphone check; the conversation does not start by itself.
    Q_INVOKABLE void open();
    Q_INVOKABLE void tapStage();
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void close();
    Q_INVOKABLE void voicePressed();
    // The bar's sends become typed input and its microphone button restarts the conversation.
    Q_INVOKABLE void attachComposer(InputBarController* bar);

    bool initialised() const { return m_initialised; }
    QString stateName() const;
    QString statusText() const;
    QColor statusColor() const;
    bool statusUsesSecondaryText() const;
    QString instructionText() const;
    bool waveformActive() const;
    bool muted() const;
    bool showMuteControl() const;
    QColor muteIconColor() const { return muted() ? QColor::fromRgba(0xFFFFCA28) : QColor::fromRgba(0xFF42A5F5); }
    bool composerLoading() const;

    QCoro::Task<bool> sendFromComposer(const QString& text, const std::optional<QList<Attachment>>& attachments) override;
    bool composerIsLoading() const override { return composerLoading(); }
    bool composerIsStreaming() const override { return false; }
    void stopFromComposer() override {}

    QCoro::Task<void> handleTextInput(QString text);

Q_SIGNALS:
    void changed();
    // The page leaves the screen.
    void leaveRequested();

private:
    QCoro::Task<void> initialise();
    QCoro::Task<void> startConversation();
    void handleError(const QString& message);
    void onServiceChanged();

    void useService(const AppServices& services);
    QPointer<SpeechService> m_service;
    QPointer<ToastQueue> m_toasts; // the root's, with its service
    QMetaObject::Connection m_serviceChanged;
    bool m_initialised = false;
    bool m_errorShown = false;
    bool m_left = false;
};
