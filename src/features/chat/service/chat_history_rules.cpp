/*
 * Reorders, rewrites and merges lists of chat messages according to their metadata, and keeps no
 * message state between calls. Ordering and interrupt processing work on a list taken by value and
 * return it changed, while expiry edits the caller's list in place. What outlives a call is the
 * overlay map the caller owns: interrupt processing lays its entries over metadata, adds answers
 * known from elsewhere and removes settled ones. Expiry goes by the message type that this
 * processing sets on open interrupts.
 */
#include "features/chat/service/chat_history_rules.h"

#include "utils/json_read.h"

#include <QDateTime>
#include <QSet>

namespace chat_history {

namespace {
const Json* historyMetaKey(const Message& message, const char* key)
{
    if (!message.metadata || !message.metadata->is_object()) return nullptr;
    return json::exact::at(*message.metadata, key);
}

// True only past historyMetaKey's object check, which is why processInterrupts can dereference the
// metadata without testing it again.
bool isInterruptMessage(const Message& message)
{
    const Json* type = historyMetaKey(message, "type");
    return type && type->is_string() && type->get<std::string>() == "interrupt";
}
// Whether every entry of the overlay stands in the metadata as it is.
bool carriesOverlay(const Json& meta, const Json& overlay)
{
    if (!overlay.is_object()) return false;
    // Entries the metadata has beyond the overlay don't matter: {a: 1} is carried by {a: 1, b: 2}.
    for (const auto& [key, value] : overlay.items()) {
        const Json* own = json::exact::at(meta, key);
        if (!own || *own != value) return false;
    }
    return true;
}
} // namespace

bool isBroadcastProgress(const Message& message)
{
    const Json* flag = historyMetaKey(message, "broadcastProgress");
    if (flag && flag->is_boolean() && flag->get<bool>()) return true;
    const Json* source = historyMetaKey(message, "source");
    return source && source->is_string() && source->get<std::string>() == "broadcast_service";
}

bool isSynthesisAck(const Message& message)
{
    if (isInterruptMessage(message)) return false;
    return message.role() == QLatin1String("assistant") && !isBroadcastProgress(message)
           && message.messageType != QStringLiteral("interrupt");
}

QList<Message> applyBroadcastOrdering(QList<Message> messages)
{
    if (messages.size() < 2) return messages;
    bool swapped = true;
    // A pair is swapped one way only, since an acknowledgement is never progress, so the passes
    // come to an end. With progress P1, P2 and acknowledgement A, [P1, P2, A] becomes [P1, A, P2],
    // then [A, P1, P2], and a third pass finds nothing to swap.
    while (swapped) {
        swapped = false;
        for (qsizetype i = 0; i + 1 < messages.size(); ++i) {
            if (isBroadcastProgress(messages[i]) && isSynthesisAck(messages[i + 1])) {
                messages.swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }
    return messages;
}

const QRegularExpression& completionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("Completed|Failed|Partial"));
    return pattern;
}

QList<Message> processInterrupts(QList<Message> messages, InterruptOverlays& overlays, qint64 nowMs, const Json* decided,
                                 QStringList* settledIds)
{
    for (Message& message : messages) {
        if (!isInterruptMessage(message)) continue;
        const Json& meta = *message.metadata;
        const QString interruptId = json::exact::textIf(meta, "interruptId").value_or(message.id);
        const std::optional<QString> status = json::exact::textIf(meta, "interruptStatus");
        const bool pending = status == QStringLiteral("PENDING");
        // An answer taken elsewhere is copied into the caller's map, so the branch below handles
        // both sources and later calls find it there.
        if ((!status || pending) && !overlays.contains(interruptId) && decided) {
            const Json* elsewhere = json::exact::objectIf(*decided, json::toStd(interruptId));
            if (elsewhere) overlays.insert(interruptId, *elsewhere);
        }
        if ((!status || pending) && overlays.contains(interruptId)) {
            Json merged = meta;
            // The value needs a name: items() only refers to it, and a temporary could be gone
            // while the loop runs.
            const Json overlay = overlays.value(interruptId);
            for (const auto& [key, value] : overlay.items()) merged[key] = value;
            // This replaces the metadata that meta refers to, so meta must not be read past this
            // point.
            message = message.copyWith({.metadata = std::move(merged)});
            continue;
        }
        if (status && !pending) {
            // The history's own copy carries the overlay laid over it at the answer: that is
            // still no word from the server.
            if (overlays.contains(interruptId) && carriesOverlay(meta, overlays.value(interruptId))) continue;
            overlays.remove(interruptId);
            if (settledIds) settledIds->append(interruptId);
            continue;
        }
        if (!status) continue;
        // Without a valid creation time the age counts as zero and the card stays open. An age
        // equal to the lifetime is still open too.
        const qint64 created = message.createdAt.isValid() ? message.createdAt.toMSecsSinceEpoch() : nowMs;
        if (nowMs - created > interruptLifetimeMs) {
            message = message.copyWith({.content = QString::fromUtf8(expiredInterruptText)});
        } else {
            message = message.copyWith({.interruptId = json::exact::textIf(meta, "interruptId").value_or(message.id),
                                        .messageType = QStringLiteral("interrupt")});
        }
    }
    return messages;
}

OptimisticResolution optimisticResolution(const QString& action, const std::optional<QString>& payloadKind,
                                          const ChatResumeEvent* resumeEvent)
{
    const bool approve = action == QLatin1String("APPROVE");
    if (!resumeEvent && !approve && action != QLatin1String("REJECT")) {
        return {ChatInterruptResolutionKind(ChatInterruptResolutionKind::answered).wire(), std::nullopt};
    }
    const ChatInterruptResolution resolution =
        ChatInterruptResolution::afterAnswer(resumeEvent, ChatPayloadKind::fromWire(payloadKind), approve);
    return {resolution.kind.wire(), resolution.payload};
}

QList<int> expireOpenInterrupts(QList<Message>& messages, const QString& resolvedAtIso)
{
    QList<int> changed;
    for (qsizetype row = 0; row < messages.size(); ++row) {
        Message& message = messages[row];
        if (message.messageType != QStringLiteral("interrupt")) continue;
        Json meta = message.metadata && message.metadata->is_object() ? *message.metadata : Json::object();
        const Json* status = json::exact::at(meta, "interruptStatus");
        // A status that is not text counts as settled here and is left alone, like any text other
        // than PENDING.
        if (status && !(status->is_string() && status->get<std::string>() == "PENDING")) continue;
        meta["interruptStatus"] = "EXPIRED";
        meta["resolution"] = "superseded_by_new_message";
        meta["resolvedAt"] = json::toStd(resolvedAtIso);
        message = message.copyWith({.metadata = std::move(meta)});
        changed.append(int(row));
    }
    return changed;
}

std::optional<QList<Message>> mergeNewestPage(const QList<Message>& held, const QList<Message>& page)
{
    QHash<QString, qsizetype> heldRow;
    for (qsizetype row = 0; row < held.size(); ++row) heldRow.insert(held.at(row).id, row);
    qsizetype cut = -1;
    // The first page message that is held sets the cut. Held [a, b, tmp, c] with page [b, c, d]
    // gives cut 1 and the result [a, b, c, d], without tmp. A cut of 0 is a match too and yields
    // the page alone.
    for (const Message& message : page) {
        if (const auto it = heldRow.constFind(message.id); it != heldRow.constEnd()) {
            cut = *it;
            break;
        }
    }
    if (cut < 0) return std::nullopt;
    QSet<QString> inPage;
    for (const Message& message : page) inPage.insert(message.id);
    QList<Message> merged;
    merged.reserve(cut + page.size());
    for (qsizetype row = 0; row < cut; ++row) {
        // A later page message may sit above the cut in the held list; skipping it keeps its id
        // from appearing twice.
        if (!inPage.contains(held.at(row).id)) merged.append(held.at(row));
    }
    merged.append(page);
    return merged;
}

} // namespace chat_history
