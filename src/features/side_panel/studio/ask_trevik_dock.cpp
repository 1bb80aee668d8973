/*
 * Passes a message from either input bar to the bound chat and reflects the running send back into
 * both bars. The bars reach sendFromComposer, which awaits send; send raises m_sending, awaits the
 * sender, lowers the flag and shows a toast. After each flip of the flag, refresh copies it to the
 * bars and changed() notifies QML, whose changing properties share that one signal.
 */
#include "features/side_panel/studio/ask_trevik_dock.h"

#include "app/toast_queue.h"
#include "features/side_panel/grids/convert_action.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "state/floating_composer_session.h"
#include "features/composer/composer_presentation.h"
#include "features/composer/input_bar_controller.h"


AskTrevikDockModel::AskTrevikDockModel(ToastQueue& toasts, FloatingComposerSession* session, TranscriptionService* dictation,
                                       Sender sender, QObject* parent)
    : QObject(parent)
    , m_toasts(toasts)
    , m_sender(sender ? std::move(sender) : Sender(artifact_chat::sendThroughChat))
    , m_presentation(new ComposerPresentation(this))
    , m_desktopBar(new DesktopInputBarController(InputBarParts{.dictation = dictation, .toasts = &toasts}, this))
    , m_homeBar(new HomeStyleInputBarController(InputBarParts{.dictation = dictation, .toasts = &toasts}, this))
{
    m_desktopBar->setSendHost(this);
    m_homeBar->setSendHost(this);
    setSession(session);
    refresh();
}

AskTrevikDockModel::~AskTrevikDockModel()
{
    // The bars are children, deleted by the QObject base after this class's own members are gone,
    // so they are detached here while the host is still whole.
    m_desktopBar->setSendHost(nullptr);
    m_homeBar->setSendHost(nullptr);
}

void AskTrevikDockModel::setSession(FloatingComposerSession* session)
{
    if (session == m_session) return;
    // The handle is about to be overwritten; without this the previous session would go on raising
    // changed().
    QObject::disconnect(m_sessionSub);
    m_session = session;
    if (session) m_sessionSub = connect(session, &FloatingComposerSession::changed, this, &AskTrevikDockModel::changed);
    Q_EMIT changed();
}

void AskTrevikDockModel::setBackendArtifactId(const QString& id)
{
    if (id == m_backendArtifactId) return;
    m_backendArtifactId = id;
    Q_EMIT changed();
}

QObject* AskTrevikDockModel::bufferObject() const { return m_buffer.data(); }

void AskTrevikDockModel::setBuffer(QObject* buffer)
{
    // An object of another type casts to null and so clears the buffer.
    auto* typed = qobject_cast<MarkdownBuffer*>(buffer);
    if (typed == m_buffer) return;
    m_buffer = typed;
    Q_EMIT changed();
}

bool AskTrevikDockModel::available() const
{
    return !m_backendArtifactId.isEmpty() && m_session && m_session->hasChatService();
}

double AskTrevikDockModel::windowWidth() const { return m_presentation->windowWidth(); }

void AskTrevikDockModel::setWindowWidth(double width)
{
    if (width == m_presentation->windowWidth()) return;
    m_presentation->setWindowWidth(width);
    Q_EMIT changed();
}

void AskTrevikDockModel::refresh()
{
    ComposerInputs inputs;
    // The width is kept only in the presentation, so it is read back here or rebuilding the inputs
    // would reset it.
    inputs.windowWidth = m_presentation->windowWidth();
    inputs.mode = ComposerMode::youPlusAiRefine;
    inputs.hintText = QString::fromUtf8(kHint);
    inputs.showDisclaimer = false;
    inputs.aiStatus = AiStatusRowState::idle;
    m_presentation->setInputs(std::move(inputs));
    for (InputBarController* bar : {static_cast<InputBarController*>(m_desktopBar), static_cast<InputBarController*>(m_homeBar)}) {
        bar->setEnabled(!m_sending);
        bar->setLoading(m_sending);
    }
}

QCoro::Task<bool> AskTrevikDockModel::sendFromComposer(const QString& text, const std::optional<QList<Attachment>>&)
{
    auto sending = send(text);
    co_return co_await sending;
}

QCoro::Task<bool> AskTrevikDockModel::send(QString text)
{
    const QString trimmed = text.trimmed();
    // Spaces alone trim to nothing and end here without a toast, as does a call made during a
    // running send.
    if (trimmed.isEmpty() || m_sending) co_return false;
    QObject* chat = m_session ? m_session->chatService() : nullptr;
    if (!chat || m_backendArtifactId.isEmpty()) co_return false;
    QPointer self(this);
    // Set before the first suspension, so a second call finds it already true.
    m_sending = true;
    refresh();
    Q_EMIT changed();
    // The fingerprint of the text as it stands now.
    const QString fingerprint = m_buffer ? m_buffer->fingerprint() : QString();
    bool sent = false;
    try {
        auto sendingTurn = m_sender(chat, trimmed, m_backendArtifactId, fingerprint);
        sent = co_await sendingTurn;
    } catch (const std::exception&) {
        sent = false;
    }
    // The model may have been destroyed during the await; sent lives in the coroutine frame and
    // can still be returned, but no member may be touched.
    if (!self) co_return sent;
    m_sending = false;
    refresh();
    Q_EMIT changed();
    if (sent)
        m_toasts.show(QStringLiteral("Sent"), QStringLiteral("Check the conversation, I'll bring changes back for you to review."), ToastVariant::success);
    else
        m_toasts.show(QStringLiteral("Couldn't send that"), QStringLiteral("Try again in a moment."), ToastVariant::error);
    co_return sent;
}
