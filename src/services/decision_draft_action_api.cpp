/*
 * Sends the compose, approve and reopen requests through the pending-action repository and sorts
 * out their replies. A reply carries its failure as an exception pointer, which is rethrown here
 * to find its type: an HTTP failure becomes the error of its action, with texts taken from the
 * server's body where it has them, and anything else leaves unchanged. Only compose() reads the
 * body of a successful reply.
 */
#include "services/decision_draft_action_api.h"

#include "net/http_types.h"
#include "repositories/pending_action_repository.h"
#include "utils/json.h"

namespace {

const QString kSendFallback = QStringLiteral("Could not send — please try again.");
const QString kReopenFallback = QStringLiteral("Could not bring this back. Please try again.");

// The server's "message" of a failed approve or reopen, else the fallback sentence.
DecisionApproveError decisionApproveFailure(const HttpFailure& failure, const QString& fallback)
{
    const Json body = failure.body();
    if (body.is_object()) {
        // A message that is missing, not a string or empty falls back: {"message": ""} gives the
        // fallback sentence, which keeps the error's text from being empty.
        if (const Json* message = json::findExact(body, "message"); message && message->is_string()) {
            const QString text = json::toQt(message->get<std::string>());
            if (!text.isEmpty()) return DecisionApproveError(text);
        }
    }
    return DecisionApproveError(fallback);
}

// An HTTP failure as the approve error; any other failure passes through as it is.
[[noreturn]] void throwApproveFailure(const std::exception_ptr& failure, const QString& fallback)
{
    // std::rethrow_exception needs a non-null pointer; both callers come here only after
    // reply.ok() was false.
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& f) {
        throw decisionApproveFailure(f, fallback);
    }
}

DecisionComposeError decisionComposeFailure(const HttpFailure& failure)
{
    const Json body = failure.body();
    if (body.is_object()) {
        const Json* code = json::findExact(body, "error");
        // Only a non-empty "error" makes the body a coded failure. {"error": "busy",
        // "fallbackChannel": "email"} gives the code "busy", the reason "" and the channel
        // "email".
        if (code && code->is_string() && !code->get<std::string>().empty()) {
            const Json* reason = json::findExact(body, "reason");
            const Json* fallback = json::findExact(body, "fallbackChannel");
            return DecisionComposeError(json::toQt(code->get<std::string>()),
                                        reason && reason->is_string() ? json::toQt(reason->get<std::string>()) : QString(),
                                        fallback && fallback->is_string() ? std::optional<QString>(json::toQt(fallback->get<std::string>())) : std::nullopt);
        }
    }
    // Without a code in the body the failure is reported as "network_error", whatever the HTTP
    // status was, with the failure's own message if there is one.
    const QString message = failure.message();
    return DecisionComposeError(QStringLiteral("network_error"), message.isEmpty() ? QStringLiteral("Could not reach the server") : message,
                                std::nullopt);
}

} // namespace

// The base class is initialised first, so its text is formatted from error_ and reason_ before the
// members move them away.
DecisionComposeError::DecisionComposeError(QString error_, QString reason_, std::optional<QString> fallbackChannel_)
    : std::runtime_error(QStringLiteral("DecisionComposeError(%1: %2)").arg(error_, reason_).toStdString())
    , error(std::move(error_))
    , reason(std::move(reason_))
    , fallbackChannel(std::move(fallbackChannel_))
{
}

QString DecisionComposeError::toString() const { return QStringLiteral("DecisionComposeError(%1: %2)").arg(error, reason); }

DecisionApproveError::DecisionApproveError(QString message_)
    : std::runtime_error(QStringLiteral("DecisionApproveError(%1)").arg(message_).toStdString())
    , message(std::move(message_))
{
}

QString DecisionApproveError::toString() const { return QStringLiteral("DecisionApproveError(%1)").arg(message); }

QCoro::Task<Json> DecisionDraftActionApi::compose(QString id, QString channel) const
{
    const PendingActionReply reply = co_await repository().compose(id, channel);
    if (!reply.ok()) {
        // Failures outside the HTTP client pass through as they are.
        try {
            std::rethrow_exception(reply.exception);
        } catch (const HttpFailure& failure) {
            throw decisionComposeFailure(failure);
        }
    }
    // The server reports success as "success" or "ok".
    if (const std::optional<Json> data = reply.envelopeData()) {
        const Json* payload = json::findExact(*data, "payload");
        if (payload && payload->is_object()) co_return *payload;
    }
    // Reached when a successful reply has no envelope data or its "payload" is missing or not an
    // object, so a caller never gets such a reply as a result.
    throw DecisionComposeError(QStringLiteral("unexpected_response"), QStringLiteral("Compose endpoint returned an unexpected body shape"),
                               std::nullopt);
}

QCoro::Task<void> DecisionDraftActionApi::approve(QString id, QString chosenChannel, std::optional<QString> draftText) const
{
    Json body = Json::object();
    json::put(body, "chosenChannel", chosenChannel);
    // A blank draft leaves the key out altogether rather than sending an empty text.
    if (draftText && !draftText->trimmed().isEmpty()) json::put(body, "draftText", draftText->trimmed());
    const PendingActionReply reply = co_await repository().approve(id, std::move(body));
    if (!reply.ok()) throwApproveFailure(reply.exception, kSendFallback);
}

QCoro::Task<void> DecisionDraftActionApi::reopen(QString id) const
{
    const PendingActionReply reply = co_await repository().reopen(id);
    if (!reply.ok()) throwApproveFailure(reply.exception, kReopenFallback);
}

