// The connect answer of an interrupt card: an account prerequisite offers to connect the
// account right here and, once it is connected, saves the plan without a second tap.

#include "features/chat_cards/interrupt_card/interrupt_card_view_model.h"

#include "app/app_services.h"
#include "features/chat/service/chat_service.h"
#include "services/connections/oauth_connect_launcher.h"
#include "utils/async.h"
#include "utils/json_read.h"
#include "features/chat_cards/interrupt_card/prerequisite_card_states.h"

namespace {

using PK = ChatPayloadKind;

const QString kConnectedNotSaved = QStringLiteral("Connected. Tap 'Save for later' to lock this plan in.");
const QString kConnectFailedSaveLater = QStringLiteral("Couldn't connect. Try again, or save this plan for later.");

} // namespace

bool InterruptCardViewModel::connectMode() const
{
    if (!m_kind) return false;
    if (*m_kind == PK::connectionPrerequisiteV1) return true;
    if (*m_kind != PK::sourceAdapterPrerequisiteV1) return false;
    const Json payload = payload_kinds::payloadOf(m_message);
    if (!payload.is_object()) return false;
    return json::exact::textIf(payload, "adapterKind").value_or(QString()).toLower() == QLatin1String("connection");
}

QString InterruptCardViewModel::rawConnectIdentifier() const
{
    const Json payload = payload_kinds::payloadOf(m_message);
    if (!m_kind || !payload.is_object()) return {};
    const char* key = *m_kind == PK::connectionPrerequisiteV1 ? "provider" : "channelLabel";
    return json::exact::textIf(payload, key).value_or(QString());
}

QString InterruptCardViewModel::connectStatusLine() const
{
    if (m_connecting) return QStringLiteral("Finishing the connection in your browser. Come back when done.");
    if (m_routedToSettings) return QStringLiteral("I'll save this plan once you're back.");
    return {};
}

bool InterruptCardViewModel::interruptStillOpen() const
{
    if (!m_chat) return true;
    if (m_chat->isInterruptAnswered(proposalId())) return false;
    const QList<Message> history = m_chat->messages();
    for (const Message& message : history) {
        if (message.id != m_message.id) continue;
        if (!message.metadata || !message.metadata->is_object()) return true;
        const std::optional<QString> status = json::exact::textIf(*message.metadata, "interruptStatus");
        return !status || *status == QLatin1String("PENDING");
    }
    return true;
}

void InterruptCardViewModel::connectNow()
{
    detach(handleConnectNow(), QStringLiteral("[HITLInterruptCard] connect"));
}

QCoro::Task<void> InterruptCardViewModel::handleConnectNow()
{
    // The row takes no taps while an answer or a connection is under way; a second call from
    // anywhere else starts nothing either.
    if (!canConnect()) co_return;
    const QString word = rawConnectIdentifier();
    const std::optional<OAuthConnectTarget> target =
        word.isEmpty() ? std::nullopt : resolveOAuthConnectTarget(word);
    if (!target) {
        m_routedToSettings = true;
        Q_EMIT changed();
        prerequisite_links::pushRoute(m_services, prerequisite_links::accountsRoute());
        co_return;
    }
    QPointer<InterruptCardViewModel> self(this);
    m_connecting = true;
    Q_EMIT changed();
    QPointer<QObject> context(this);
    const OAuthConnectTarget connectTarget = *target;
    std::function<void()> noPendingSelection;
    const InPlaceConnectResult result = co_await runInPlaceConnect(m_services, context, connectTarget, noPendingSelection);
    if (!self) co_return;
    m_connecting = false;
    Q_EMIT changed();
    // Answered meanwhile (here or in another window) or superseded by a new message: the card
    // is gone from the transcript and nothing follows the connection.
    if (!interruptStillOpen()) co_return;
    switch (result) {
    case InPlaceConnectResult::success: {
        const bool saved = co_await handleApprove();
        if (!saved && self && interruptStillOpen()) {
            prerequisite_links::showMessage(m_services, m_services ? &m_services->toasts() : nullptr, kConnectedNotSaved, prerequisite_links::MessageTone::info);
        }
        break;
    }
    case InPlaceConnectResult::failed: prerequisite_links::showMessage(m_services, m_services ? &m_services->toasts() : nullptr, kConnectFailedSaveLater); break;
    case InPlaceConnectResult::cancelled: break;
    }
}
