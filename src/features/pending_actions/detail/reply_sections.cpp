/*
 * Turns a pending action's record into the display strings of the four reply sections. Each
 * setRecord starts with readRecord, which keeps the status and hands back the payload; the two
 * message sections go through readMessageRecord, which adds their shared facts on top. The fields
 * are then rebuilt from that payload, and changed() is emitted once at the end, so views read a
 * finished state. Placeholder texts are either stored during setRecord or added by a getter; the
 * getter form leaves the stored field empty so that a "missing" flag can still be told from it.
 */
#include "reply_sections.h"

#include "pending_contents_format.h"

#include "models/pending_action.h"

#include <QRegularExpression>

using pending_action::text;
using namespace pending_contents;

bool PendingContentSection::processed() const { return pending_action::isProcessed(m_status); }

// Runs first in every setRecord, since processed() judges the status kept here. It emits nothing:
// the calling setRecord does so once its own fields are filled too.
Json PendingContentSection::readRecord(const Json& record)
{
    m_status = pending_action::status(record);
    return pending_action::payload(record);
}

// E-mail -----------------------------------------------------------------------------------

void EmailReplySection::setRecord(const Json& record, const QDateTime& now)
{
    const Json p = readRecord(record);
    // Only an absent subject is "(no subject)": an empty one stays empty.
    m_title = firstText(p, {"subject"}, QStringLiteral("(no subject)"));
    m_platform = firstText(p, {"platform"}, QStringLiteral("GMAIL"));
    const QString name = firstText(p, {"senderDisplayName", "fromName"});
    m_senderLine = composeEmailSenderLine(name, text(p, "senderOrganization"));
    m_senderTitle = text(p, "senderTitle");
    m_fromAddress = text(p, "fromAddress");
    const QString received = text(p, "receivedAt");
    // An absent date stays an empty string instead of being formatted. The received and sent dates
    // are both put into words against the same now from the caller.
    m_receivedText = received.isEmpty() ? QString() : humanizeReviewDate(received, now);
    m_snippet = text(p, "snippet");
    // A count that is absent or can't be read becomes 0, and zero or less gives no line at all. 1
    // has its own singular wording; 3 gives "3 earlier messages in this thread".
    const qint64 earlier = intFromPayload(json::findExact(p, "threadContextCount")).value_or(0);
    m_threadLine = earlier <= 0 ? QString()
        : earlier == 1          ? QStringLiteral("1 earlier message in this thread")
                                : QString::number(earlier) + QStringLiteral(" earlier messages in this thread");
    m_reasoning = text(p, "reasoningSummary");
    // The flag has to be taken before the fallback sentence is filled in; afterwards m_reasoning
    // is no longer empty and the two cases would look alike.
    m_reasoningIsFallback = m_reasoning.isEmpty();
    if (m_reasoningIsFallback) m_reasoning = QStringLiteral("I drafted a reply for this thread — review it below before sending.");
    m_classification = humanizeEmailClassification(text(p, "classification"));
    const std::optional<double> confidence = confidenceFromPayload(json::findExact(p, "classificationConfidence"));
    // The payload holds a fraction: 0.5 is multiplied by 100, rounded and shown as "Confidence
    // 50%". Without a usable value the label is empty, not "0%".
    m_confidence = confidence ? QStringLiteral("Confidence ") + QString::number(roundHalfAway(*confidence * 100)) + QLatin1Char('%')
                              : QString();
    m_responseText = text(p, "responseText");
    const QString responded = text(p, "respondedAt");
    m_sentLine = responded.isEmpty() ? QString() : QStringLiteral("Sent ") + humanizeReviewDate(responded, now);
    m_draft = text(p, "draftReplyText");
    Q_EMIT changed();
}

// Review -----------------------------------------------------------------------------------

namespace {

// Matches the provider exactly, case included. A provider outside the three known ones is shown
// under its own identifier, and only an empty one becomes the generic "Review".
QString reviewProviderLabel(const QString& provider)
{
    if (provider == QLatin1String("google_business_profile")) return QStringLiteral("Google");
    if (provider == QLatin1String("app_store_connect")) return QStringLiteral("App Store");
    if (provider == QLatin1String("google_play_console")) return QStringLiteral("Play Store");
    if (provider.isEmpty()) return QStringLiteral("Review");
    return provider;
}

// Unlike the provider, the surface is matched in any case, and an unknown one gives an empty
// label, which makes setRecord leave its chip out.
QString reviewSurfaceLabel(const QString& surface)
{
    const QString lower = surface.toLower();
    if (lower == QLatin1String("ios")) return QStringLiteral("iOS");
    if (lower == QLatin1String("android")) return QStringLiteral("Android");
    return {};
}

} // namespace

QString ReviewReplySection::starsFor(const Json* rating)
{
    const std::optional<qint64> n = intFromPayload(rating);
    if (!n) return QStringLiteral("—");
    // Both counts are held at zero or more before they serve as string lengths. A rating of 4
    // gives four full stars and 5 - 4 = 1 empty one.
    const qint64 full = std::max<qint64>(0, *n);
    const qint64 empty = std::max<qint64>(0, 5 - *n);
    return QString(full, QChar(0x2605)) + QString(empty, QChar(0x2606));
}

void ReviewReplySection::setRecord(const Json& record, const QDateTime& now)
{
    const Json p = readRecord(record);
    m_provider = reviewProviderLabel(text(p, "provider"));
    m_stars = starsFor(json::findExact(p, "rating"));
    m_subject = text(p, "subjectName");
    m_author = firstText(p, {"reviewAuthor", "authorName"});
    // The same section takes one record after another, so the chips of the previous one must go
    // before new ones are appended. Their order is fixed as surface, territory, date, with absent
    // parts skipped: "ios" and "us" without a date give "iOS", "US".
    m_chips.clear();
    if (const QString surface = reviewSurfaceLabel(text(p, "surface")); !surface.isEmpty()) m_chips << surface;
    if (const QString territory = text(p, "territory"); !territory.isEmpty()) m_chips << territory.toUpper();
    if (const QString date = firstText(p, {"reviewCreatedAt", "vendorCreatedAt"}); !date.isEmpty()) {
        m_chips << humanizeReviewDate(date, now);
    }
    m_review = firstText(p, {"reviewBody", "body"});
    m_vendorUrl = text(p, "vendorUrl");
    m_draft = firstText(p, {"draftReplyText", "replyText"});
    Q_EMIT changed();
}

QString ReviewReplySection::reviewText() const
{
    return m_review.isEmpty() ? QStringLiteral("(no review text — star rating only)") : m_review;
}

QString ReviewReplySection::draftText() const { return m_draft.isEmpty() ? QStringLiteral("(no draft text)") : m_draft; }

// Direct message and comment ---------------------------------------------------------------

Json MessageReplySection::readMessageRecord(const Json& record)
{
    Json p = readRecord(record);
    m_platform = text(p, "platform");
    // Only "CRITICAL", in any case, counts as time-sensitive; an absent value gives false. The
    // reason is kept whatever the criticality, since either of the two is enough for
    // showsSeeing().
    m_timeSensitive = text(p, "criticality").toUpper() == QLatin1String("CRITICAL");
    m_reason = text(p, "criticalityReason");
    return p;
}

// Modes are compared exactly, and one that isn't listed is returned unchanged, so a new server
// mode shows up as its raw text. An empty mode gives an empty label.
QString DmReplySection::humanizeMessageMode(const QString& mode)
{
    if (mode == QLatin1String("freeform")) return QStringLiteral("Freeform reply (within 24h window)");
    if (mode == QLatin1String("template-required")) return QStringLiteral("Template required (outside 24h window)");
    if (mode == QLatin1String("window-closed")) return QStringLiteral("Window closed");
    return mode;
}

bool DmReplySection::needsTemplate(const Json& payload)
{
    return text(payload, "platform").toLower() == QLatin1String("whatsapp")
        && text(payload, "messageMode") == QLatin1String("template-required");
}

void DmReplySection::setRecord(const Json& record, const QDateTime& now)
{
    const Json p = readMessageRecord(record);
    m_contact = text(p, "contactDisplay");
    m_sendMode = humanizeMessageMode(text(p, "messageMode"));
    m_preview = text(p, "inboundPreview");
    m_rows.clear();
    // A window that is absent or not an array leaves the list empty, with the old rows already
    // cleared.
    if (const Json* window = json::findExact(p, "conversationWindow"); window && window->is_array()) {
        for (const Json& entry : *window) {
            // Malformed entries and entries without text are dropped one at a time, so a bad one
            // doesn't cost the rest of the conversation. The remaining rows keep the payload's
            // order.
            if (!entry.is_object()) continue;
            const QString message = text(entry, "text");
            if (message.isEmpty()) continue;
            // Anything other than "OUTBOUND", a missing direction included, is credited to "Them".
            const bool outbound = text(entry, "direction").toUpper() == QLatin1String("OUTBOUND");
            const QString at = text(entry, "at");
            m_rows << QVariantMap{{QStringLiteral("who"), outbound ? QStringLiteral("You") : QStringLiteral("Them")},
                                  {QStringLiteral("outbound"), outbound},
                                  {QStringLiteral("at"), at.isEmpty() ? QString() : humanizeReviewDate(at, now)},
                                  {QStringLiteral("text"), message}};
        }
    }
    // Worked out from the raw mode in the payload, not from m_sendMode, which already holds the
    // readable wording. primaryLabel() follows this flag.
    m_templateNeeded = needsTemplate(p);
    Q_EMIT changed();
}

QString DmReplySection::contactName() const
{
    return m_contact.isEmpty() ? QStringLiteral("Contact not available") : m_contact;
}

QString DmReplySection::primaryLabel() const
{
    return m_templateNeeded ? QStringLiteral("Send template") : QStringLiteral("Send reply");
}

QString CommentReplySection::authorLineFor(const QString& name, const QString& handle)
{
    static const QRegularExpression allDigits(QStringLiteral("^\\d+$"));
    // A purely numeric handle reads as an identifier, not a name, so it is dropped: "Ana" with
    // "10482" gives "Ana". The name is returned even when empty, so a numeric handle alone gives
    // an empty line.
    if (handle.isEmpty() || handle == name || allDigits.match(handle).hasMatch()) return name;
    return name.isEmpty() ? QLatin1Char('@') + handle : name + QStringLiteral(" · @") + handle;
}

// Takes no current time, unlike its siblings, because a comment shows no dates. The post's text
// and address are stored separately: showsPostLink() offers the address only when the text is
// empty, and postMissing() needs both to be empty.
void CommentReplySection::setRecord(const Json& record)
{
    const Json p = readMessageRecord(record);
    m_authorLine = authorLineFor(text(p, "commentAuthorName"), text(p, "commentAuthorHandle"));
    m_headline = text(p, "commentAuthorHeadline");
    m_comment = text(p, "commentText");
    m_postText = text(p, "parentPostText");
    m_postUrl = text(p, "parentPostUrl");
    Q_EMIT changed();
}

QString CommentReplySection::commentText() const { return m_comment.isEmpty() ? QStringLiteral("(no comment text)") : m_comment; }
