/*
 * Turns one message into the values a content card shows and keeps them current for the UI. Each
 * setter of ContentCardModel that sees a new value reruns the whole chain: the metadata JSON is
 * parsed, contentCardInput merges it over what the text's labelled lines gave, computeContentCard
 * derives a fresh ContentCardData, and changed() goes out. The small helpers on top decide which
 * loosely typed metadata values count, and the fallbacks between fields rest on their different
 * ideas of "missing". Formatting of dates, scores and colours sits in free functions that use no
 * model state.
 */
#include "features/chat/content/content_card.h"

#include "utils/url_opener.h"
#include "features/chat/content/content_extraction.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace {
// A missing key gives an invalid variant and a JSON null gives a Nullptr one; both count as
// absent. An empty string is present.
bool ccPresent(const QVariant& v) { return v.isValid() && v.typeId() != QMetaType::Nullptr; }
bool ccIsText(const QVariant& v) { return v.typeId() == QMetaType::QString; }

// Strict about type: a number or a boolean under the key yields nothing rather than its text form.
// An empty string is still returned, which matters to callers that only test the optional.
std::optional<QString> ccText(const QVariantMap& m, const QString& key)
{
    const QVariant v = m.value(key);
    if (!ccIsText(v)) return std::nullopt;
    return v.toString();
}

// Blank text counts as missing here, so a caller's next fallback gets its turn.
std::optional<QString> ccTrimmed(const QVariantMap& m, const QString& key)
{
    std::optional<QString> t = ccText(m, key);
    if (!t) return std::nullopt;
    const QString trimmed = t->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

// Unlike ccTrimmed, this keeps surrounding white space, and a text of only spaces counts as a
// value.
std::optional<QString> ccNonEmpty(const QVariantMap& m, const QString& key)
{
    std::optional<QString> t = ccText(m, key);
    if (!t || t->isEmpty()) return std::nullopt;
    return t;
}

// Any value's text form, as the server's value would print.
QString ccTextForm(const QVariant& v)
{
    if (ccIsText(v)) return v.toString();
    if (v.typeId() == QMetaType::QVariantMap || v.typeId() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(v).toJson(QJsonDocument::Compact));
    // Whole doubles print without fraction or exponent, so 42.0 gives "42", while 2.5 goes on to
    // toString(). The 1e15 bound keeps the cast within qint64 and inside the range where a double
    // holds whole numbers exactly.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15) return QString::number(qint64(d));
    }
    return v.toString();
}

// The first key that is present decides, even with an empty value: for {"text": "", "body": "hi"}
// and the keys text, body the result is "", not "hi".
std::optional<QString> ccFirstPresent(const QVariantMap& m, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QVariant v = m.value(QString::fromLatin1(key));
        if (ccPresent(v)) return ccTextForm(v);
    }
    return std::nullopt;
}

// Takes a number or text that reads fully as one, such as "7.5". Other types, booleans included,
// give no score. The range is not checked here.
std::optional<double> ccScore(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        if (ok) return d;
        return std::nullopt;
    }
    default: break;
    }
    return std::nullopt;
}

// Gets the post out of a text that opens with a bold "Tweet from @handle" line, optionally
// followed by a bracketed note. "**Tweet from @some_id** (2h)\n\nHello" gives "Hello". At least
// one line feed must separate the heading from the post, otherwise nothing matches.
std::optional<QString> ccLegacyPostText(const QString& content)
{
    // With the dot also matching line feeds, the capture runs over all remaining lines, so a post
    // of several paragraphs stays whole.
    static const QRegularExpression re(content_patterns::ecma(R"(^\*\*Tweet from @[\w_.-]+\*\*(?:\s*\([^)]*\))?\s*\n+(.+)\z)"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(content);
    if (!m.hasMatch()) return std::nullopt;
    const QString rest = m.captured(1).trimmed();
    if (rest.isEmpty()) return std::nullopt;
    return rest;
}

// Reads two metadata shapes. A list of ids wins and gives one row per id, in list order with
// duplicates kept; the single mandateId fields are read only when that list yields no text id.
QList<ContentMandateRow> ccMandates(const QVariantMap& m)
{
    QStringList ids;
    const QVariant idList = m.value(QStringLiteral("matchedMandateIds"));
    if (idList.typeId() == QMetaType::QVariantList) {
        for (const QVariant& id : idList.toList())
            if (ccIsText(id)) ids.append(id.toString());
    }
    QList<ContentMandateRow> rows;
    if (!ids.isEmpty()) {
        // Conditions and reasonings come as separate lists keyed by id, so they are indexed first
        // and joined below. When an id occurs twice in one of them, the later entry wins.
        QHash<QString, QString> conditions;
        QHash<QString, QString> reasonings;
        for (const QVariant& entry : m.value(QStringLiteral("matchedMandateConditions")).toList()) {
            if (entry.typeId() != QMetaType::QVariantMap) continue;
            const QVariantMap e = entry.toMap();
            const QVariant id = e.value(QStringLiteral("id"));
            const QVariant condition = e.value(QStringLiteral("condition"));
            if (ccIsText(id) && ccIsText(condition)) conditions.insert(id.toString(), condition.toString());
        }
        for (const QVariant& entry : m.value(QStringLiteral("mandateReasonings")).toList()) {
            if (entry.typeId() != QMetaType::QVariantMap) continue;
            const QVariantMap e = entry.toMap();
            const QVariant id = e.value(QStringLiteral("id"));
            const QVariant reasoning = e.value(QStringLiteral("reasoning"));
            // Blank reasonings are left out of the index, so that their rows carry no reasoning
            // instead of an empty one.
            if (ccIsText(id) && ccIsText(reasoning) && !reasoning.toString().trimmed().isEmpty())
                reasonings.insert(id.toString(), reasoning.toString().trimmed());
        }
        for (const QString& id : ids) {
            // An id without a condition shows as itself: with ids "a" and "b" and a condition
            // "Price over 5" only for "a", the rows read "Price over 5" and "b".
            ContentMandateRow row{conditions.value(id, id), std::nullopt};
            if (reasonings.contains(id)) row.reasoning = reasonings.value(id);
            rows.append(row);
        }
        return rows;
    }
    if (const std::optional<QString> id = ccNonEmpty(m, QStringLiteral("mandateId"))) {
        rows.append({ccNonEmpty(m, QStringLiteral("mandateDescription")).value_or(*id), ccTrimmed(m, QStringLiteral("mandateReasoning"))});
    }
    return rows;
}

// Fixed English names, so the card's date does not vary with the system locale. The order matters,
// as contentCardDate indexes by month minus one.
const QString kMonthsShort[] = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
                                QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
                                QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
} // namespace

// The platform picks the block, but only if its material exists. A "tweet" without post text, a
// platform with no block of its own such as "linkedin", and no platform at all drop to the
// fallback line, or to None without one.
ContentSourceBlock::Value ContentCardData::sourceBlock() const
{
    const QString p = effectivePlatform.value_or(QString());
    if (p == QLatin1String("tweet") && postText) return ContentSourceBlock::Tweet;
    if (p == QLatin1String("news") && headline) return ContentSourceBlock::News;
    if (p == QLatin1String("youtube") && videoTitle) return ContentSourceBlock::Youtube;
    return fallbackLine ? ContentSourceBlock::Fallback : ContentSourceBlock::None;
}

QString contentCardDate(const QString& iso)
{
    QDateTime at = QDateTime::fromString(iso.trimmed(), Qt::ISODateWithMs);
    if (!at.isValid()) return {};
    // A text with an offset reads as the UTC moment; one with "Z" as UTC; one without a zone
    // as its own wall-clock time. Nothing is converted to the local zone.
    if (at.timeSpec() == Qt::OffsetFromUTC) at = at.toUTC();
    const QDate d = at.date();
    const QTime t = at.time();
    // Maps the 24-hour clock to 12 hours: 0 and 12 both give 12, and 13 gives 1. So
    // "2025-01-05T15:07:00+02:00" becomes 13:07 UTC and prints as "Jan 5, 2025, 1:07 PM".
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1 %2, %3, %4:%5 %6")
        .arg(kMonthsShort[d.month() - 1])
        .arg(d.day())
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(hour12)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString contentScoreText(double score)
{
    // The finite test guards the integer cast. Wholeness is tested before rounding, so 7 prints as
    // "7 / 10" but 6.96 as "7.0 / 10".
    const QString number = std::isfinite(score) && score == std::floor(score) ? QString::number(qint64(score))
                                                                               : QString::number(score, 'f', 1);
    return number + QStringLiteral(" / 10");
}

// Compares the unrounded score, so 7.96 is in band 1 although contentScoreText prints it as "8.0 /
// 10".
int contentScoreBand(std::optional<double> score)
{
    if (!score || std::isnan(*score)) return 0;
    if (*score >= 8) return 2;
    if (*score >= 5) return 1;
    return 0;
}

// Any band other than 1 and 2 gets the green pair. The cases must stay in step with
// contentScoreFillColor, since text and fill are chosen separately from the same band.
QColor contentScoreTextColor(int band, bool dark)
{
    switch (band) {
    case 2: return dark ? QColor(0xFC, 0xA5, 0xA5) : QColor(0xB9, 0x1C, 0x1C);
    case 1: return dark ? QColor(0xFC, 0xD3, 0x4D) : QColor(0xB4, 0x53, 0x09);
    default: break;
    }
    return dark ? QColor(0x6E, 0xE7, 0xB7) : QColor(0x04, 0x78, 0x57);
}

QColor contentScoreFillColor(int band, bool dark)
{
    switch (band) {
    case 2: return dark ? QColor(0x45, 0x0A, 0x0A) : QColor(0xFE, 0xE2, 0xE2);
    case 1: return dark ? QColor(0x45, 0x1A, 0x03) : QColor(0xFE, 0xF3, 0xC7);
    default: break;
    }
    return dark ? QColor(0x05, 0x2E, 0x16) : QColor(0xD1, 0xFA, 0xE5);
}

ContentCardInput contentCardInput(const QString& messageText, const QVariantMap& messageMetadata)
{
    const ExtractedContentData extracted = extractContentFromText(messageText);
    ContentCardInput input;
    if (extracted.sourceName) input.metadata.insert(QStringLiteral("sourceName"), *extracted.sourceName);
    if (extracted.sourceUrl) input.metadata.insert(QStringLiteral("sourceUrl"), *extracted.sourceUrl);
    if (extracted.relevanceReason) input.metadata.insert(QStringLiteral("relevanceReason"), *extracted.relevanceReason);
    // Inserted last, so the message's own metadata replaces extracted values under the same key. A
    // null there replaces them too, and the field then reads as missing.
    for (auto it = messageMetadata.cbegin(); it != messageMetadata.cend(); ++it) input.metadata.insert(it.key(), it.value());
    // A URL alone does not count: it still lands in the metadata, but the content stays the full
    // message text with the URL line in it.
    input.hasCardData = extracted.sourceName || extracted.relevanceReason;
    input.content = input.hasCardData ? extracted.content : messageText;
    return input;
}

// Fills the card from top to bottom, and some steps read earlier ones: the platform comes before
// the icon and story flag, and brevitySummary before fallbackLine, which in turn feeds headline.
ContentCardData computeContentCard(const QString& content, const QVariantMap& m, const QDateTime& createdAt)
{
    ContentCardData d;
    d.content = content;
    d.platform = ccText(m, QStringLiteral("platform"));
    if (!d.platform) d.platform = ccText(m, QStringLiteral("consolidatedFrom"));

    auto present = [&m](const char* key) { return ccPresent(m.value(QString::fromLatin1(key))); };
    // A platform given as text is taken as it stands, even when empty. Only without one is it
    // inferred from which fields are present, with tweet fields tested before video fields.
    if (d.platform) d.effectivePlatform = d.platform;
    else if (present("tweet") || present("tweetText") || present("tweetAuthorHandle") || present("tweet_author_username"))
        d.effectivePlatform = QStringLiteral("tweet");
    else if (present("videoTitle") || present("videoThumbnailUrl")) d.effectivePlatform = QStringLiteral("youtube");
    static const QStringList storyWords = {QStringLiteral("tweet"), QStringLiteral("news"), QStringLiteral("youtube"),
                                           QStringLiteral("linkedin")};
    d.storyUpdate = d.effectivePlatform && storyWords.contains(*d.effectivePlatform);
    static const QHash<QString, QString> icons = {{QStringLiteral("news"), QStringLiteral("assets/icons/news.svg")},
                                                  {QStringLiteral("tweet"), QStringLiteral("assets/icons/x.svg")},
                                                  {QStringLiteral("youtube"), QStringLiteral("assets/icons/youtube.svg")},
                                                  {QStringLiteral("linkedin"), QStringLiteral("assets/icons/linkedin.svg")}};
    // Looks up the stated platform, not the effective one, so a card whose platform was only
    // inferred has no icon.
    d.platformIcon = icons.value(d.platform.value_or(QString()));

    d.sourceName = ccText(m, QStringLiteral("sourceName"));
    d.sourceUrl = ccText(m, QStringLiteral("sourceUrl"));
    d.score = ccScore(m.value(QStringLiteral("relevanceScore")));
    const std::optional<QString> published = ccText(m, QStringLiteral("publishedAt"));
    // The creation time is used only when publishedAt is not text. A publishedAt that does not
    // parse leaves the date empty instead of falling back.
    d.dateText = contentCardDate(published ? *published : createdAt.toString(Qt::ISODateWithMs));

    d.principalSummary = ccTrimmed(m, QStringLiteral("principalSummary"));
    d.brevitySummary = ccTrimmed(m, QStringLiteral("smartBrevitySummary"));
    d.personalSynthesis = ccTrimmed(m, QStringLiteral("personalSynthesis"));
    // This key may hold the reason that contentCardInput read out of the message text, which is
    // how a labelled reason reaches the card.
    if (!d.personalSynthesis) d.personalSynthesis = ccTrimmed(m, QStringLiteral("relevanceReason"));
    d.mandates = ccMandates(m);

    // Sources in falling priority: the flat tweetText field, then text and story of the nested
    // tweet object, then the post inside the content itself.
    d.postText = ccTrimmed(m, QStringLiteral("tweetText"));
    if (!d.postText) {
        const QVariant tweet = m.value(QStringLiteral("tweet"));
        if (tweet.typeId() == QMetaType::QVariantMap) {
            const QVariantMap t = tweet.toMap();
            d.postText = ccTrimmed(t, QStringLiteral("text"));
            if (!d.postText) d.postText = ccTrimmed(t, QStringLiteral("story"));
        }
    }
    if (!d.postText) d.postText = ccLegacyPostText(content);

    const QVariant handleValue = m.value(QStringLiteral("tweetAuthorHandle"));
    // Presence, not content, picks the key: a blank tweetAuthorHandle gives no author and does not
    // fall through to the other key. A missing "@" is added, so "news_desk" becomes "@news_desk".
    std::optional<QString> handle = ccPresent(handleValue) ? ccTrimmed(m, QStringLiteral("tweetAuthorHandle"))
                                                           : ccTrimmed(m, QStringLiteral("tweet_author_username"));
    if (handle && !handle->startsWith(QLatin1Char('@'))) handle = QLatin1Char('@') + *handle;
    d.postAuthor = handle;

    const QVariant reply = m.value(QStringLiteral("replyContext"));
    if (reply.typeId() == QMetaType::QVariantMap) {
        const QVariantMap r = reply.toMap();
        const std::optional<QString> text = ccFirstPresent(r, {"text", "body"});
        // The author is worked out only once there is reply text, so replyAuthor is never set
        // without replyText.
        if (text && !text->trimmed().isEmpty()) {
            d.replyText = text->trimmed();
            std::optional<QString> author = ccFirstPresent(r, {"authorHandle", "author_handle", "author"});
            if (author && !author->isEmpty())
                d.replyAuthor = author->startsWith(QLatin1Char('@')) ? *author : QLatin1Char('@') + *author;
        }
    }
    for (const QVariant& item : m.value(QStringLiteral("mediaItems")).toList()) {
        if (item.typeId() != QMetaType::QVariantMap) continue;
        const QVariantMap media = item.toMap();
        // The type is compared without regard to case. An item with no type has an empty text form
        // and is skipped.
        if (ccTextForm(media.value(QStringLiteral("type"))).toUpper() != QLatin1String("IMAGE")) continue;
        const QVariant url = media.value(QStringLiteral("url"));
        if (!ccPresent(url)) continue;
        const QString text = ccTextForm(url);
        if (!text.isEmpty()) d.pictures.append(text);
    }

    // Must precede the headline, which borrows this line when the article has none of its own.
    d.fallbackLine = firstMeaningfulLine(d.brevitySummary);
    d.headline = ccTrimmed(m, QStringLiteral("articleHeadline"));
    if (!d.headline) d.headline = d.fallbackLine;
    d.videoTitle = ccTrimmed(m, QStringLiteral("videoTitle"));
    // Falls back to the content, not the summary, so a "youtube" card without a stated title still
    // gets its video block if any line of the content has text.
    if (!d.videoTitle) d.videoTitle = firstMeaningfulLine(content);
    d.videoThumbnailUrl = ccTrimmed(m, QStringLiteral("videoThumbnailUrl"));
    return d;
}

// The opener is borrowed: nothing here deletes it, so it has to outlive every call to launch().
ContentCardModel::ContentCardModel(UrlOpener* urls, QObject* parent)
    : QObject(parent)
    , m_urls(urls)
{
}

void ContentCardModel::setMessageText(const QString& text)
{
    // Setting the same value again stops here, which spares the bindings a recompute and a
    // changed() signal.
    if (text == m_messageText) return;
    m_messageText = text;
    recompute();
}

void ContentCardModel::setMetadataJson(const QString& json)
{
    // Compares the raw JSON text, so the same data with different spacing counts as a change.
    if (json == m_metadataJson) return;
    m_metadataJson = json;
    recompute();
}

void ContentCardModel::setCreatedAt(const QDateTime& at)
{
    if (at == m_createdAt) return;
    m_createdAt = at;
    recompute();
}

// JSON that is empty, broken or not an object gives an empty map, and the card is then built from
// the text and creation time alone. m_data is replaced before the signal, because all properties
// share changed() and are read again from it.
void ContentCardModel::recompute()
{
    const QVariantMap metadata = QJsonDocument::fromJson(m_metadataJson.toUtf8()).object().toVariantMap();
    const ContentCardInput input = contentCardInput(m_messageText, metadata);
    m_data = computeContentCard(input.content, input.metadata, m_createdAt);
    Q_EMIT changed();
}

QVariantList ContentCardModel::mandates() const
{
    QVariantList out;
    // Each row carries both keys; a missing reasoning becomes an empty string, so the view needs
    // no test for undefined.
    for (const ContentMandateRow& row : m_data.mandates)
        out.append(QVariantMap{{QStringLiteral("text"), row.text}, {QStringLiteral("reasoning"), row.reasoning.value_or(QString())}});
    return out;
}

void ContentCardModel::launch(const QString& url) const
{
    // fromUserInput also accepts a bare host name and gives it an http scheme, so the openable
    // test has to run on the parsed URL and not on the raw text.
    const QUrl parsed = QUrl::fromUserInput(url.trimmed());
    if (parsed.isValid() && UrlOpener::isOpenable(parsed) && m_urls) m_urls->openExternal(parsed);
}
