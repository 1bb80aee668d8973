#include "repositories/pending_action_repository.h"

#include "models/pending_action.h"
#include "net/dio_client.h"
#include "utils/log_categories.h"

#include <QPointer>

namespace paths = pending_action::paths;

namespace {

const QString kTryAgain = QStringLiteral("Please try again.");

// Sends on the engine it is given, which it holds until the answer is in.
QCoro::Task<PendingActionReply> sendOn(std::shared_ptr<HttpEngine> engine, RequestOptions request)
{
    PendingActionReply reply;
    try {
        HttpResponse response = co_await engine->fetch(std::move(request));
        reply.outcome = PendingActionReply::Outcome::ok;
        reply.status = response.statusCode;
        reply.bytes = response.bytes.size();
        reply.body = std::move(response.data);
    } catch (const HttpFailure& failure) {
        reply.exception = std::current_exception();
        reply.httpFailure = true;
        reply.error = QString::fromUtf8(failure.what());
        reply.status = failure.statusCode();
        reply.body = failure.body();
        reply.bytes = failure.response() ? failure.response()->bytes.size() : 0;
        // The server cannot carry out this kind of action yet.
        reply.outcome = reply.status == 501 ? PendingActionReply::Outcome::notReady
                                            : PendingActionReply::Outcome::failed;
    } catch (const std::exception& e) {
        reply.exception = std::current_exception();
        reply.error = QString::fromUtf8(e.what());
    } catch (...) {
        reply.exception = std::current_exception();
        reply.error = QStringLiteral("unknown failure");
    }
    co_return reply;
}

RequestOptions postWith(const QString& path, std::optional<Json> body)
{
    return body ? RequestOptions::postJson(path, std::move(*body)) : RequestOptions::post(path);
}

int listLength(const Json& data, const char* key)
{
    const Json* list = json::findExact(data, key);
    return list && list->is_array() ? static_cast<int>(list->size()) : 0;
}

// What a bulk run did: the ids acted on and the ones skipped, refused or failed.
void showBulkOutcome(ToastQueue& toasts, const Json& data, const QString& verb, const char* listKey)
{
    const int acted = listLength(data, listKey);
    const int others = listLength(data, "skippedActionIds") + listLength(data, "permissionDeniedIds")
        + listLength(data, "failedActionIds");
    if (acted == 0 && others == 0) {
        toasts.show(QStringLiteral("Nothing to do"), QStringLiteral("I couldn't find anything to act on."), ToastVariant::warning);
        return;
    }
    QStringList parts;
    if (acted > 0) {
        parts << QString::number(acted) + (acted == 1 ? QStringLiteral(" item ") : QStringLiteral(" items ")) + verb;
    }
    if (others > 0) parts << QString::number(others) + QStringLiteral(" could not be ") + verb;
    const QString text = parts.join(QStringLiteral(", "));
    if (acted > 0 && others == 0) toasts.show(text, {}, ToastVariant::success);
    else if (acted > 0) toasts.show(text, {}, ToastVariant::warning);
    else toasts.show(text, {}, ToastVariant::error);
}

} // namespace

std::optional<QString> PendingActionReply::serverMessage() const
{
    if (ok()) return std::nullopt;
    return pending_action::failureMessage(body);
}

std::optional<Json> PendingActionReply::envelopeData() const
{
    if (!ok() || !isSuccessEnvelope(body)) return std::nullopt;
    const Json* data = json::findExact(body, "data");
    if (!data || !data->is_object()) return std::nullopt;
    return *data;
}

PendingActionRepository::PendingActionRepository(DioClient& client)
    : m_client(&client)
{
}

QCoro::Task<PendingActionReply> PendingActionRepository::list(QList<QPair<QString, QString>> query) const
{
    RequestOptions request = RequestOptions::get(paths::list());
    for (const auto& [key, value] : query) request.withQuery(key, value);
    return sendOn(m_client->sharedEngine(), std::move(request));
}

QCoro::Task<PendingActionReply> PendingActionRepository::get(QString id) const
{
    return sendOn(m_client->sharedEngine(), RequestOptions::get(paths::broadcastRecord(id)));
}

QCoro::Task<PendingActionReply> PendingActionRepository::approve(QString id, std::optional<Json> body) const
{
    return sendOn(m_client->sharedEngine(), postWith(paths::approve(id), std::move(body)));
}

QCoro::Task<PendingActionReply> PendingActionRepository::reject(QString id, std::optional<Json> body) const
{
    return sendOn(m_client->sharedEngine(), postWith(paths::reject(id), std::move(body)));
}

QCoro::Task<PendingActionReply> PendingActionRepository::approveBroadcast(QString id, std::optional<Json> body) const
{
    return sendOn(m_client->sharedEngine(), postWith(paths::broadcastApprove(id), std::move(body)));
}

QCoro::Task<PendingActionReply> PendingActionRepository::rejectBroadcast(QString id, std::optional<Json> body) const
{
    return sendOn(m_client->sharedEngine(), postWith(paths::broadcastReject(id), std::move(body)));
}

QCoro::Task<PendingActionReply> PendingActionRepository::bulk(QStringList ids, bool approving) const
{
    const QString path = approving ? paths::bulkApprove() : paths::bulkReject();
    Json body{{"pendingActionIds", json::fromStringList(ids)}};
    return sendOn(m_client->sharedEngine(), RequestOptions::postJson(path, std::move(body)));
}

QCoro::Task<PendingActionReply> PendingActionRepository::approveAll(QString id, QString recipientsHash) const
{
    Json body = recipientsHash.isEmpty() ? Json::object() : Json{{"recipientsHash", recipientsHash.toStdString()}};
    return sendOn(m_client->sharedEngine(), RequestOptions::postJson(paths::approveAll(id), std::move(body)));
}

QCoro::Task<PendingActionReply> PendingActionRepository::approveRecipients(QString id, QStringList recipientIds) const
{
    Json body{{"recipientIds", json::fromStringList(recipientIds)}};
    return sendOn(m_client->sharedEngine(), RequestOptions::postJson(paths::approveRecipients(id), std::move(body)));
}

QCoro::Task<PendingActionReply> PendingActionRepository::recipientsSummary(QString id) const
{
    return sendOn(m_client->sharedEngine(), RequestOptions::get(paths::recipientsSummary(id)));
}

QCoro::Task<PendingActionReply> PendingActionRepository::compose(QString id, QString channel) const
{
    Json body = Json::object();
    json::put(body, "channel", channel);
    return sendOn(m_client->sharedEngine(), RequestOptions::postJson(paths::compose(id), std::move(body)));
}

QCoro::Task<PendingActionReply> PendingActionRepository::regenerate(QString id, QString guidance) const
{
    const QString trimmed = guidance.trimmed();
    Json body = trimmed.isEmpty() ? Json::object() : Json{{"guidance", trimmed.toStdString()}};
    return sendOn(m_client->sharedEngine(), RequestOptions::postJson(paths::regenerateDraft(id), std::move(body)));
}

QCoro::Task<PendingActionReply> PendingActionRepository::reopen(QString id) const
{
    return sendOn(m_client->sharedEngine(), RequestOptions::post(paths::reopen(id)));
}

QCoro::Task<PendingActionReply::Outcome> PendingActionRepository::decide(PendingDecision decision,
                                                                         QPointer<ToastQueue> toasts,
                                                                         const QObject* context) const
{
    using Call = PendingDecision::Call;
    using Outcome = PendingActionReply::Outcome;
    // Started before the first wait: nothing of the repository is touched after it.
    QCoro::Task<PendingActionReply> sending = [&]() {
        switch (decision.call) {
        case Call::approve: return approve(decision.id, decision.body);
        case Call::reject: return reject(decision.id, decision.body);
        case Call::broadcastApprove: return approveBroadcast(decision.id, decision.body);
        case Call::broadcastReject: return rejectBroadcast(decision.id, decision.body);
        }
        return approve(decision.id, decision.body);
    }();
    const QPointer<const QObject> guard(context);
    const PendingActionReply reply = co_await std::move(sending);
    if (!reply.ok() && !reply.httpFailure) {
        qCDebug(lcUi).noquote() << decision.logTag + QStringLiteral(" decision failed:") << reply.error;
    }
    if (context && !guard) co_return reply.outcome; // the asker went: nobody to tell
    auto tell = [&toasts](const QString& title, const QString& message, ToastVariant variant) {
        if (toasts) toasts->show(title, message, variant);
    };

    if (reply.ok()) {
        tell(decision.successTitle, {}, decision.successVariant);
        co_return Outcome::ok;
    }
    if (reply.notReady() && decision.notReadyOn501) {
        // The body may carry the user's draft back: only its size goes to the log.
        qCDebug(lcUi).noquote() << decision.notReadyLogTag + QStringLiteral(" status=501 bytes=")
                + QString::number(reply.bytes);
        tell(QStringLiteral("Not ready to send yet"), QStringLiteral("We are still wiring this up. Your draft is saved."),
             ToastVariant::warning);
        co_return Outcome::notReady;
    }
    tell(decision.failureTitle, decision.failureMessage ? reply.serverMessage().value_or(kTryAgain) : QString(),
         ToastVariant::error);
    co_return Outcome::failed;
}

QCoro::Task<bool> PendingActionRepository::decideMany(QStringList ids, bool approving, QPointer<ToastQueue> toasts,
                                                     const QObject* context) const
{
    QCoro::Task<PendingActionReply> sending = bulk(ids, approving);
    const QPointer<const QObject> guard(context);
    const PendingActionReply reply = co_await std::move(sending);
    if (!reply.ok()) qCDebug(lcUi).noquote() << "[PendingReview] bulk run failed:" << reply.error;
    if (context && !guard) co_return false;
    if (!reply.ok()) {
        if (toasts) {
            toasts->show(approving ? QStringLiteral("Could not approve those items")
                                   : QStringLiteral("Could not decline those items"),
                         kTryAgain, ToastVariant::error);
        }
        co_return false;
    }
    const Json* data = reply.body.is_object() ? json::findExact(reply.body, "data") : nullptr;
    if (!toasts) co_return true;
    showBulkOutcome(*toasts, data && data->is_object() ? *data : Json::object(),
                    approving ? QStringLiteral("sent") : QStringLiteral("declined"),
                    approving ? "approvedActionIds" : "rejectedActionIds");
    co_return true;
}

QCoro::Task<void> PendingActionRepository::downloadMedia(QString url, QString path) const
{
    const std::shared_ptr<HttpEngine> engine = m_client->sharedEngine();
    co_await engine->download(std::move(url), std::move(path));
}
