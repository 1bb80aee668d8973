/*
 * Decides how one chat message is shown, using only the values passed in: its row kind and
 * margins, time label, edit permission, and whether it has content or a reasoning box.
 * decideBubbleRow tests its cases in a fixed order and the first match wins: settled interrupts,
 * other interrupts, progress messages, then user and assistant rows. bubbleIsUser serves both that
 * choice and bubbleContentIsEmpty, so the two agree on which rows count as the user's.
 */
#include "features/chat/bubble_row.h"

#include <QLocale>
#include <QStringList>

namespace {
const QStringList& bubbleCardKeys() {
    static const QStringList keys = {QStringLiteral("mandateId"), QStringLiteral("matchedMandateIds"),
                                     QStringLiteral("relevanceScore"), QStringLiteral("smartBrevitySummary"),
                                     QStringLiteral("tweet"), QStringLiteral("newsItem"), QStringLiteral("video")};
    return keys;
}
}  // namespace

// One card key is enough to make a message with role "user" an assistant row. Presence alone
// counts: an empty matchedMandateIds list matches here, while bubbleHasCardData ignores it.
bool bubbleIsUser(const BubbleMessageInput& m) {
    if (m.role != QLatin1String("user")) return false;
    for (const QString& k : bubbleCardKeys())
        if (m.metadata.contains(k)) return false;
    return true;
}

BubbleRowDecision decideBubbleRow(const BubbleMessageInput& m, int index, int total) {
    BubbleRowDecision d;
    d.interruptId = m.interruptId.isEmpty() ? m.id : m.interruptId;
    const auto status = m.metadata.value(QStringLiteral("interruptStatus"));
    // Tested before messageType, or a settled interrupt would be drawn as a card again. An absent
    // status does not count as settled.
    if (m.metadata.value(QStringLiteral("type")).toString() == QLatin1String("interrupt") && status.isValid()
        && status.toString() != QLatin1String("PENDING")) {
        d.kind = BubbleRowDecision::resolvedBar;
        return d;
    }
    if (m.messageType == QLatin1String("interrupt")) {
        const QString kind = m.metadata.value(QStringLiteral("payloadKind")).toString();
        static const QStringList known = {QStringLiteral("question-card-v1"), QStringLiteral("strategy-draft-v1"),
                                          QStringLiteral("strategy-draft-v2")};
        if (kind == QLatin1String("question-card-v1")) {
            d.kind = BubbleRowDecision::questionCard;
        } else if (kind.startsWith(QLatin1String("strategy-draft-v")) && known.contains(kind)) {
            // A version outside the list, such as strategy-draft-v3, falls through to hitlCard.
            d.kind = BubbleRowDecision::strategyDraftCard;
        } else if (!kind.isEmpty()) {
            d.kind = BubbleRowDecision::hitlCard;
            d.withReasoning = m.hasReasoning;
        } else {
            d.kind = m.multiItem ? BubbleRowDecision::multiItemCard : BubbleRowDecision::interruptCard;
            d.withReasoning = m.hasReasoning;
        }
        return d;
    }
    if (m.isProgress) return d;  // no row, no space
    const bool user = bubbleIsUser(m);
    d.kind = user ? BubbleRowDecision::user : BubbleRowDecision::assistant;
    const bool first = index == 0;
    const bool last = index == total - 1;
    // A user row in the middle gets 48, 24, 16, 24 and an assistant row there 0, 0, 0, 16. A lone
    // user message is both first and last, so it gets 48, 8, 16, 20.
    d.spacing = QMarginsF(user ? 48 : 0, first ? 8 : (user ? 24 : 0), user ? 16 : 0, last ? 20 : (user ? 24 : 16));
    return d;
}

bool bubbleCanEdit(const BubbleMessageInput& m, const BubbleHostState& host) {
    // The role is read from metadata, not from m.role, so a message without that entry is not
    // editable.
    return !host.streaming && !host.sending && !m.id.startsWith(QLatin1String("temp-")) && !m.content.trimmed().isEmpty()
           && m.metadata.value(QStringLiteral("role")).toString() == QLatin1String("user");
}

QString bubbleTimeText(const QDateTime& at) {
    return QLocale(QLocale::English).toString(at.toLocalTime(), QStringLiteral("h:mm AP"));
}

QString bubbleUserTimeLabel(const BubbleMessageInput& m, const BubbleHostState& host) {
    const QString time = bubbleTimeText(m.createdAt);
    // An empty sentBy counts as not own, so a sender name is still shown when there is one.
    const bool own = !m.sentBy.isEmpty() && m.sentBy == host.currentUserId;
    const QString name = m.senderName.trimmed();
    return (!own && !name.isEmpty()) ? name + QStringLiteral(" · ") + time : time;
}

bool bubbleHasCardData(const QVariantMap& md) {
    if (md.contains(QStringLiteral("sourceName")) || md.contains(QStringLiteral("relevanceScore"))
        || md.contains(QStringLiteral("mandateId")) || md.contains(QStringLiteral("mandateDescription")))
        return true;
    for (const char* key : {"smartBrevitySummary", "principalSummary"}) {
        const QVariant v = md.value(QString::fromLatin1(key));
        if (v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty()) return true;
    }
    return !md.value(QStringLiteral("matchedMandateIds")).toList().isEmpty();
}

bool bubbleContentIsEmpty(const BubbleMessageInput& m, const QString& statusMessage) {
    return m.content.isEmpty() && !m.hasReasoning && statusMessage.isEmpty() && !m.hasArtifacts
           && (bubbleIsUser(m) || !bubbleHasCardData(m.metadata));
}

bool bubbleShowsReasoning(const BubbleMessageInput& m, const QString& statusMessage) {
    return m.hasReasoning || m.hasToolSources || (m.pending && !statusMessage.isEmpty()) || m.hasDurationLabel;
}
