/*
 * Runs the spoken conversation's page between a speech service, an input bar and the toasts. The
 * service must be initialised through open() before a conversation can start; after that a tap,
 * the bar's voice button or typed text may start one. Each change of the service is passed on as
 * the page's own, which also refreshes the bar. Failures end in one place that shows a toast,
 * stops the conversation and asks to leave, and a shared flag keeps that request from being made
 * twice.
 */
#include "features/composer/speech/speech_page_controller.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "config/env_config.h"
#include "features/composer/speech/speech_page_rules.h"
#include "features/composer/dictation/dictation_log.h"
#include "utils/async.h"
#include "features/composer/input_bar_controller.h"
#include "features/composer/voice_services.h"

#include <QTimer>

SpeechPageController::SpeechPageController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_service(&rootSpeech(services))
    , m_toasts(&services.toasts())
    , m_inputBar(new DesktopInputBarController(services, this))
{
    m_serviceChanged = connect(m_service, &SpeechService::changed, this, &SpeechPageController::onServiceChanged);
    attachComposer(m_inputBar);
    // The bar shows the conversation's loading as its own.
    connect(this, &SpeechPageController::changed, m_inputBar, &InputBarController::sendHostChanged);
}

SpeechPageController::~SpeechPageController() = default;

void SpeechPageController::open() { detach(initialise(), QStringLiteral("SpeechPage open")); }

QCoro::Task<void> SpeechPageController::initialise()
{
    // The page may be destroyed while the coroutine is suspended, so members are touched only
    // after this pointer has been checked.
    QPointer<SpeechPageController> self(this);
    // The outcome is only recorded in the try block, so that the one liveness check below covers
    // both success and failure.
    bool ok = false;
    try {
        co_await m_service->initialize();
        ok = true;
    } catch (...) {
        qCDebug(lcVoice).noquote() << QStringLiteral("SpeechPage: ") + describeException(std::current_exception());
    }
    if (!self) co_return;
    if (!ok) {
        handleError(QStringLiteral("Unable to start voice service"));
        co_return;
    }
    m_initialised = true;
    Q_EMIT changed();
}

void SpeechPageController::onServiceChanged()
{
    Q_EMIT changed();
    if (m_service && m_service->state() == SpeechState::error) {
        QPointer<SpeechPageController> self(this);
        // Waiting for the next turn of the event loop keeps handleError from stopping the service
        // inside the service's own signal. The state is read again because it may have left error
        // by then. If several changes queue several of these calls, m_errorShown lets only the
        // first one act.
        QTimer::singleShot(0, this, [self] {
            if (self && self->m_service && self->m_service->state() == SpeechState::error)
                self->handleError(QStringLiteral("Voice service encountered an error"));
        });
    }
}

QCoro::Task<void> SpeechPageController::startConversation()
{
    // Until initialise() has succeeded, a tap or a voice press ends here without effect.
    if (!m_initialised) co_return;
    QPointer<SpeechPageController> self(this);
    QPointer<SpeechService> service = m_service;
    const bool ok = co_await service->startConversation();
    if (!self || !service) co_return;
    // The mute call is a toggle, so it is made only when the service is muted; a new conversation
    // then starts unmuted.
    if (ok && service->isMuted()) service->toggleMute();
    if (!ok) handleError(QStringLiteral("Connection failed"));
}

void SpeechPageController::tapStage()
{
    if (!m_service) return;
    switch (speech_page::tapActionFor(m_service->state())) {
    case speech_page::TapAction::start: detach(startConversation(), QStringLiteral("SpeechPage start")); break;
    case speech_page::TapAction::interrupt:
        if (m_service->isConnected()) m_service->sendInterrupt();
        break;
    case speech_page::TapAction::none: break;
    }
}

void SpeechPageController::toggleMute()
{
    if (m_service) m_service->toggleMute();
}

void SpeechPageController::voicePressed()
{
    if (m_initialised) detach(startConversation(), QStringLiteral("SpeechPage voice"));
}

// The text is taken by value because it must outlive the wait for a conversation to start.
QCoro::Task<void> SpeechPageController::handleTextInput(QString text)
{
    QPointer<SpeechService> service = m_service;
    if (!service) co_return;
    if (service->isConnected()) {
        service->sendTextInput(text);
        co_return;
    }
    QPointer<SpeechPageController> self(this);
    co_await startConversation();
    // startConversation() returns no result, so the connection itself is checked; after a failed
    // start the text is not sent.
    if (self && service && service->isConnected()) service->sendTextInput(text);
}

QCoro::Task<bool> SpeechPageController::sendFromComposer(const QString& text, const std::optional<QList<Attachment>>&)
{
    QPointer<SpeechPageController> self(this);
    co_await handleTextInput(text);
    // The turn counts as taken if the service is connected once the attempt is over; a page
    // destroyed meanwhile gives false.
    co_return self && self->m_service && self->m_service->isConnected();
}

void SpeechPageController::attachComposer(InputBarController* bar)
{
    if (!bar) return;
    bar->setSendHost(this);
    // A unique connection keeps a bar that is attached twice from starting two conversations on
    // one press.
    connect(bar, &InputBarController::voicePressed, this, &SpeechPageController::voicePressed, Qt::UniqueConnection);
}

void SpeechPageController::close()
{
    qCDebug(lcVoice).noquote() << QStringLiteral("Close button pressed in speech page");
    qCDebug(lcVoice).noquote() << QStringLiteral("SpeechPage: Starting conversation cancellation...");
    // Stopping is immediate here (nothing is awaited), so the 5 s limit on it can never be hit.
    if (m_service) m_service->stopConversation();
    // The stop above runs on every call, but leaving is requested once. An error that the stop
    // itself raises reaches handleError later, when m_left is already set, and so shows no toast.
    if (m_left) return;
    m_left = true;
    qCDebug(lcVoice).noquote() << QStringLiteral("SpeechPage: Navigating back...");
    Q_EMIT leaveRequested();
}

void SpeechPageController::handleError(const QString& message)
{
    // The first error wins, and errors that come after the page has been left are dropped.
    if (m_errorShown || m_left) return;
    m_errorShown = true;
    if (m_toasts) m_toasts->show(message, {}, ToastVariant::error, {}, static_cast<int>(kErrorToastDuration.count()));
    if (m_service) m_service->stopConversation();
    m_left = true;
    Q_EMIT leaveRequested();
}

// Without a service the page reads as idle, here and in the status texts below.
QString SpeechPageController::stateName() const { return m_service ? speechStateName(m_service->state()) : QStringLiteral("idle"); }

QString SpeechPageController::statusText() const
{
    return speech_page::statusFor(m_service ? m_service->state() : SpeechState::idle, BrandConfig::appName()).status;
}

QColor SpeechPageController::statusColor() const
{
    return speech_page::statusFor(m_service ? m_service->state() : SpeechState::idle, BrandConfig::appName()).colour;
}

// The colour is invalid when idle, in error or without a service.
bool SpeechPageController::statusUsesSecondaryText() const { return !statusColor().isValid(); }

QString SpeechPageController::instructionText() const
{
    return speech_page::statusFor(m_service ? m_service->state() : SpeechState::idle, BrandConfig::appName()).instruction;
}

bool SpeechPageController::waveformActive() const { return m_service && speech_page::waveformActive(m_service->state()); }

bool SpeechPageController::muted() const { return m_service && m_service->isMuted(); }

// Shown in the error state too, as only idle hides it.
bool SpeechPageController::showMuteControl() const { return m_service && m_service->state() != SpeechState::idle; }

bool SpeechPageController::composerLoading() const { return m_service && m_service->state() == SpeechState::processing; }
