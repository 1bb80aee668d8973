/*
 * Turns a broadcast batch payload into the texts, icons and media maps that its card shows. The
 * payload is copied once and never changed afterwards, so the getters compute their result from it
 * on each call and the properties can be constant. A batch of one post with a preview fills the
 * channel line, preview text and media; without a preview these come back empty. Control leaves
 * the body only through openSagaReview(), which passes the batch's ids and title to the opener
 * given at construction.
 */
#include "features/chat_cards/interrupt_card/broadcast_batch_body.h"

#include "features/chat/chat_payloads/question_broadcast_story_payloads.h"

#include "theme/ui/kit_enums.h"
#include "utils/log_categories.h"
#include "utils/provider_icons.h"

#include <QUrl>
#include <QVariantMap>

namespace {

// Adds a plain "s" for any count but one: 0 gives "0 items", 1 gives "1 item". It suits only units
// with a regular plural.
QString broadcastCounted(int count, const QString& unit)
{
    return QStringLiteral("%1 %2%3").arg(count).arg(unit, count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// The body holds its own copy of the payload, so the caller's may go away. A shared_ptr fixes its
// deleter here, where the payload type is complete, which lets the header get by with a
// declaration.
BroadcastBatchApprovalBodyState::BroadcastBatchApprovalBodyState(const BroadcastBatchApprovalPayloadV1& payload,
                                                                 QString conversationId, QString proposalId,
                                                                 ReviewOpener reviewOpener,
                                                                 QObject* parent)
    : QObject(parent)
    , m_batch(std::make_shared<const BroadcastBatchApprovalPayloadV1>(payload))
    , m_conversationId(std::move(conversationId))
    , m_proposalId(std::move(proposalId))
    , m_reviewOpener(std::move(reviewOpener))
{
}

// Defined here and not in the header, because reading a member needs the complete payload type.
QString BroadcastBatchApprovalBodyState::title() const { return m_batch->title; }

bool BroadcastBatchApprovalBodyState::showsPreview() const
{
    // Both conditions matter: a preview attached to a batch of several posts is not shown. Flagged
    // posts do not matter here, unlike in isSingleClean().
    return m_batch->totalPosts == 1 && m_batch->singleItemPreview.has_value();
}

QString BroadcastBatchApprovalBodyState::chipLabel() const
{
    // States are matched exactly, including case; any other text gets the last label. A state
    // added here usually needs its tone in chipTone() as well, since the two lists are kept
    // separately.
    const QString& state = m_batch->reviewState;
    if (state == QLatin1String("AWAITING_REVIEW")) return QStringLiteral("Waiting for your review");
    if (state == QLatin1String("PARTIALLY_RELEASED")) return QStringLiteral("Partly sent");
    if (state == QLatin1String("IN_PROGRESS")) return QStringLiteral("Sending");
    if (state == QLatin1String("COMPLETED")) return QStringLiteral("Done");
    if (state == QLatin1String("ABANDONED")) return QStringLiteral("Held back");
    return QStringLiteral("Needs a look");
}

int BroadcastBatchApprovalBodyState::chipTone() const
{
    const QString& state = m_batch->reviewState;
    if (state == QLatin1String("AWAITING_REVIEW")) return ElegantTone::Warning;
    if (state == QLatin1String("PARTIALLY_RELEASED") || state == QLatin1String("IN_PROGRESS")) return ElegantTone::Info;
    if (state == QLatin1String("COMPLETED")) return ElegantTone::Success;
    // Covers abandoned batches as well as unknown states, so these two differ only in their label.
    return ElegantTone::Neutral;
}

QString BroadcastBatchApprovalBodyState::unitFor(const QString& platform)
{
    // Lower-casing makes "Email" and "email" count alike. A platform not listed is counted in the
    // neutral unit "item".
    const QString p = platform.toLower();
    if (p == QLatin1String("voice")) return QStringLiteral("call");
    if (p == QLatin1String("twitter") || p == QLatin1String("x")) return QStringLiteral("post");
    if (p == QLatin1String("whatsapp") || p == QLatin1String("email")) return QStringLiteral("message");
    return QStringLiteral("item");
}

QString BroadcastBatchApprovalBodyState::summaryLine() const
{
    QString line;
    // Without a breakdown by channel, the total is counted in plain items.
    if (m_batch->channelSummary.isEmpty()) {
        line = broadcastCounted(m_batch->totalPosts, QStringLiteral("item"));
    } else {
        QStringList phrases;
        for (const BroadcastChannelSummary& channel : m_batch->channelSummary) {
            // Each channel entry gives its own phrase and nothing is merged. Twitter with 2 and
            // email with 1 give "2 posts · 1 message", and with two flagged posts " — 2 need a
            // fix" follows.
            phrases << broadcastCounted(channel.count, unitFor(channel.platform));
        }
        line = phrases.join(QStringLiteral(" · "));
    }
    if (m_batch->flaggedCount >= 1) line += QStringLiteral(" — %1 need a fix").arg(m_batch->flaggedCount);
    return line;
}

QString BroadcastBatchApprovalBodyState::reviewButtonText() const
{
    return QStringLiteral("Review ") + broadcastCounted(m_batch->totalPosts, QStringLiteral("item")) + QStringLiteral(" →");
}

QString BroadcastBatchApprovalBodyState::platformLabel(const QString& platform)
{
    // The lower-cased copy serves only the comparisons; the fallback at the end works on the
    // platform as received.
    const QString p = platform.toLower();
    if (p == QLatin1String("twitter") || p == QLatin1String("x")) return QStringLiteral("X (Twitter)");
    if (p == QLatin1String("facebook")) return QStringLiteral("Facebook");
    if (p == QLatin1String("instagram")) return QStringLiteral("Instagram");
    if (p == QLatin1String("linkedin")) return QStringLiteral("LinkedIn");
    if (p == QLatin1String("youtube")) return QStringLiteral("YouTube");
    if (p == QLatin1String("whatsapp")) return QStringLiteral("WhatsApp");
    if (p == QLatin1String("email")) return QStringLiteral("Email");
    if (p == QLatin1String("voice")) return QStringLiteral("Voice call");
    if (platform.isEmpty()) return QStringLiteral("This channel");
    // Only the first letter changes, so "sms" becomes "Sms" and capitals further on are kept.
    return platform.left(1).toUpper() + platform.mid(1);
}

QString BroadcastBatchApprovalBodyState::channelLine() const
{
    if (!m_batch->singleItemPreview) return {};
    const BroadcastSingleItemPreview& preview = *m_batch->singleItemPreview;
    QString line = platformLabel(preview.platform);
    // The target is added only when it is set and not empty, so the line never ends in a bare
    // "To".
    if (preview.targetLabel && !preview.targetLabel->isEmpty()) line += QStringLiteral(" · To ") + *preview.targetLabel;
    return line;
}

QString BroadcastBatchApprovalBodyState::channelIcon() const
{
    if (!m_batch->singleItemPreview) return {};
    // A platform without an icon gives the empty text.
    return providerIconAsset(m_batch->singleItemPreview->platform).value_or(QString());
}

QString BroadcastBatchApprovalBodyState::previewText() const
{
    return m_batch->singleItemPreview ? m_batch->singleItemPreview->text : QString();
}

QString BroadcastBatchApprovalBodyState::pictureUrl(const BroadcastSingleItemMedia& media)
{
    const QString type = media.type.toLower();
    // Other media types give the empty text even when they carry a web address, and so are left to
    // their placeholder.
    if (type != QLatin1String("image") && type != QLatin1String("video")) return {};
    // The thumbnail wins; the item's own address is used only when no thumbnail is set. With
    // neither, the text is empty and fails the checks below.
    const QString picture = media.thumbnailUrl.value_or(media.url.value_or(QString()));
    // Strict mode rejects an address with invalid characters instead of repairing it. QUrl
    // lower-cases the scheme, so "HTTPS" passes the comparison below too.
    const QUrl url(picture, QUrl::StrictMode);
    // The picture comes from the assistant's payload: only a web address over TLS is fetched,
    // never a local file or another scheme.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) return {};
    return url.toString(QUrl::FullyEncoded);
}

QString BroadcastBatchApprovalBodyState::placeholderIcon(const QString& type)
{
    const QString t = type.toLower();
    // Images have no case of their own, so an image without a usable picture shows the "file"
    // placeholder.
    if (t == QLatin1String("video")) return QStringLiteral("video");
    if (t == QLatin1String("audio") || t == QLatin1String("voice")) return QStringLiteral("audio");
    if (t == QLatin1String("document") || t == QLatin1String("doc") || t == QLatin1String("pdf"))
        return QStringLiteral("document");
    return QStringLiteral("file");
}

QString BroadcastBatchApprovalBodyState::placeholderIconName(const QString& placeholder)
{
    // Takes a result of placeholderIcon(), not a raw media type: "pdf" must first become
    // "document" to reach "fileText" here.
    if (placeholder == QLatin1String("audio")) return QStringLiteral("music");
    if (placeholder == QLatin1String("document")) return QStringLiteral("fileText");
    if (placeholder == QLatin1String("video")) return QStringLiteral("video");
    return QStringLiteral("file");
}

QVariantList BroadcastBatchApprovalBodyState::media() const
{
    QVariantList out;
    if (!m_batch->singleItemPreview) return out;
    for (const BroadcastSingleItemMedia& item : m_batch->singleItemPreview->media) {
        const QString placeholder = placeholderIcon(item.type);
        // The placeholder is filled in even when there is a picture address, so the view has
        // something to draw if that address is empty.
        out << QVariantMap{{QStringLiteral("pictureUrl"), pictureUrl(item)},
                           {QStringLiteral("isVideo"), item.type.toLower() == QLatin1String("video")},
                           {QStringLiteral("placeholderIcon"), placeholder},
                           {QStringLiteral("placeholderIconName"), placeholderIconName(placeholder)}};
    }
    return out;
}

bool BroadcastBatchApprovalBodyState::isSingleClean(const BroadcastBatchApprovalPayloadV1& payload)
{
    // Static and given the payload, so it can be asked before any body exists. It is stricter than
    // showsPreview(): a single flagged post still shows its preview but is not answered in place.
    return payload.totalPosts == 1 && payload.flaggedCount == 0 && payload.singleItemPreview.has_value();
}

void BroadcastBatchApprovalBodyState::openSagaReview() const
{
    // The opener is optional, and calling an empty std::function would throw. Without one, the
    // request only leaves a debug line.
    if (m_reviewOpener) {
        m_reviewOpener(m_conversationId, m_proposalId, m_batch->sagaId, m_batch->title);
        return;
    }
    qCDebug(lcChat).noquote() << "[BroadcastBatchApprovalCard] no review grid to open for" << m_proposalId;
}

