/*
 * Turns a pending-action snapshot into what a reply card shows, and carries the card's answer to
 * its data source. For display, describe reads the map from QML back into a snapshot and lets the
 * status choose the mark and sentence. For an answer, act starts a detached coroutine that awaits
 * handleHitlAction and turns a failure into a toast. A success shows nothing from here.
 */
#include "features/chat/conversation/dm_reply_card.h"

#include "app/toast_queue.h"
#include "widgets/app/app_services_foreign.h"
#include "services/pending_actions_for_thread_service.h"
#include "utils/async.h"
#include "utils/json.h"
#include "features/chat/conversation/conversation_data_source.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace dm_reply {

StatusVisual statusVisual(const QString& status, const QString& recipient, const QString& channel)
{
    if (status == QLatin1String("APPROVED")) {
        return {QStringLiteral("✅"), QStringLiteral("Approved — sent to ") + recipient + QStringLiteral(" on ") + channel};
    }
    if (status == QLatin1String("REJECTED")) return {QStringLiteral("—"), QStringLiteral("Declined")};
    if (status == QLatin1String("EXPIRED")) return {QStringLiteral("⏰"), QStringLiteral("Expired — window closed")};
    if (status == QLatin1String("SUPERSEDED")) return {QStringLiteral("↻"), QStringLiteral("Updated by a fresher draft")};
    // Any other status, PENDING included, is shown by its raw name. describe reports pending as a
    // flag of its own, so a card need not compare this sentence.
    return {QStringLiteral("ℹ\uFE0F"), status};
}

// Rethrows the stored failure to learn its type. An API error supplies its own message as the
// title and its outcome picks the advice. Other failures, and a null pointer, fall through to the
// general title, the one place where approving matters.
FailureToast failureToast(const std::exception_ptr& failure, bool approving)
{
    const QString retry = QStringLiteral("Please try again in a moment.");
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const PendingActionApiError& error) {
        // A missing outcome becomes an empty string, matches none of the cases and ends at the
        // retry advice.
        const QString outcome = error.outcome().value_or(QString());
        if (outcome == QLatin1String("requires_template_picker")) {
            return {error.message(), QStringLiteral("Send a WhatsApp template to reopen the conversation.")};
        }
        if (outcome == QLatin1String("window_closed")) {
            return {error.message(), QStringLiteral("The 24-hour reply window has closed on this thread.")};
        }
        if (outcome == QLatin1String("pa_not_pending")) {
            return {error.message(), QStringLiteral("This draft was already handled — refresh to see the latest.")};
        }
        return {error.message(), retry};
    } catch (...) {
    }
    return {approving ? QStringLiteral("Could not approve the draft") : QStringLiteral("Could not decline the draft"), retry};
}

QVariantMap snapshotVariant(const PendingActionSnapshot& snapshot)
{
    // The payload passes through JSON text because the snapshot and Qt use different JSON types.
    // One that is not an object comes out as an empty map.
    const QJsonDocument payload = QJsonDocument::fromJson(QByteArray::fromStdString(json::dump(snapshot.payload)));
    return {{QStringLiteral("id"), snapshot.id},
            {QStringLiteral("status"), snapshot.status},
            {QStringLiteral("payload"), payload.object().toVariantMap()}};
}

// Takes the way back: map, Qt JSON, text, then the parser the snapshot is read with. A value that
// is null or no map gives an empty map and so only valid = false; the other keys are then absent,
// and a reader must test valid first.
QVariantMap describe(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    if (map.isEmpty()) return {{QStringLiteral("valid"), false}};
    const QByteArray bytes = QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
    const std::optional<Json> parsed = json::parse(bytes);
    if (!parsed || !parsed->is_object()) return {{QStringLiteral("valid"), false}};
    // The card tells no time, so the snapshot is read without one.
    const PendingActionSnapshot snapshot = PendingActionSnapshot::fromJson(*parsed, QDateTime());
    const QString recipient = snapshot.recipientDisplay();
    const QString channel = snapshot.channelDisplay();
    const StatusVisual visual = statusVisual(snapshot.status, recipient, channel);
    return {{QStringLiteral("valid"), true},
            {QStringLiteral("id"), snapshot.id},
            {QStringLiteral("pending"), snapshot.status == QLatin1String("PENDING")},
            {QStringLiteral("recipient"), recipient},
            {QStringLiteral("channel"), channel},
            {QStringLiteral("draftText"), snapshot.draftText().value_or(QString()).trimmed()},
            {QStringLiteral("mark"), visual.mark},
            {QStringLiteral("sentence"), visual.sentence}};
}

} // namespace dm_reply

namespace {
// The pointers are guarded and passed by value, so they live in the coroutine's frame and turn
// null if the card or the toasts go during the wait.
QCoro::Task<void> answerDmReply(QPointer<ConversationDataSource> source, QString cellId, bool approve, QPointer<QObject> shown,
                                QPointer<ToastQueue> toasts)
{
    std::exception_ptr failure;
    try {
        // QCoro tasks start running at once, so the source is still the one act has just tested.
        QCoro::Task<void> answer = source->handleHitlAction(cellId, approve ? HitlAction::approve : HitlAction::reject);
        co_await std::move(answer);
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure is told only while the card's item and the toast queue both still exist; otherwise
    // it is dropped here.
    if (!failure || !shown || !toasts) co_return;
    const dm_reply::FailureToast toast = dm_reply::failureToast(failure, approve);
    toasts->show(toast.title, toast.message, ToastVariant::error);
}
} // namespace

void DmReplyCards::act(QObject* source, const QString& cellId, bool approve, QObject* shown)
{
    auto* dataSource = qobject_cast<ConversationDataSource*>(source);
    // A null source, or an object of another type, makes the whole call do nothing.
    if (!dataSource) return;
    // The failure is told on the toasts of the root behind the view the card is shown in.
    AppServices* root = appServicesOf(shown);
    // Without a root the answer is still sent; only a failure would go untold.
    QPointer<ToastQueue> toasts = root ? &root->toasts() : nullptr;
    detach(answerDmReply(QPointer<ConversationDataSource>(dataSource), cellId, approve, QPointer<QObject>(shown), toasts),
           QStringLiteral("[DmReplyHitlCard] answer"));
}
