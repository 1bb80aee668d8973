/*
 * Turns a JSON map into an update, writes it back, and derives the values for display: titles,
 * labels, icons, dates and card entries. SocialUpdate::fromJson fills the named fields and gathers
 * the keys outside kConsumedKeys in metadata, which the platform and author getters read later.
 * The development card stays raw JSON, and each card getter parses its part anew on each call. The
 * getters build on one another in chains of fallbacks that end in a fixed word. Text fields accept
 * what they get, but an update or engagement that is no map, or a count that is no number, throws
 * json::TypeError.
 */
#include "features/watch_feed/records/social_update.h"

#include "utils/clock.h"

#include <QRegularExpression>

#include <cmath>

namespace watch_feed_record {

// Treats a null like a missing key and accepts a value that is no map, so callers need neither
// check. The pointer leads into obj and holds only while obj is alive and unchanged.
const Json* presentValue(const Json& obj, const char* key)
{
    if (!obj.is_object()) return nullptr;
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<QString> presentText(const Json& obj, const char* key)
{
    const Json* v = presentValue(obj, key);
    if (!v) return std::nullopt;
    return json::toText(*v);
}

std::optional<QString> firstPresentText(const Json& obj, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        // The first key that is present wins, even with an empty text; later keys are tried only
        // when it is missing or null.
        if (std::optional<QString> text = presentText(obj, key)) return text;
    }
    return std::nullopt;
}

const QRegularExpression& markupPattern()
{
    // Finds an opening tag anywhere in the text. A letter must follow the bracket directly, so
    // "<b>" matches, while "a < b" and "<3" do not.
    static const QRegularExpression pattern(QStringLiteral("<[a-z][^>]*>"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& addressPattern()
{
    // The anchors and the ban on spaces require the whole text to be one address, so a title that
    // merely contains a link does not match.
    static const QRegularExpression pattern(QStringLiteral("^https?://\\S+$"), QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// An ISO-8601 text: a zone designator or offset gives a UTC time, none a local one.
std::optional<QDateTime> readIsoTime(const QString& text)
{
    std::optional<QDateTime> parsed = json::parseIsoTime(text);
    if (!parsed || !parsed->isValid()) return std::nullopt;
    if (parsed->timeSpec() != Qt::LocalTime) return parsed->toUTC();
    return parsed;
}

// A count that must be a number when present; truncated towards zero.
int strictCount(const Json& obj, const char* key, int absent)
{
    const Json* v = presentValue(obj, key);
    if (!v) return absent;
    // A number sent as text, such as "3", is refused here too, unlike relevanceScore, which is
    // parsed from text.
    if (!v->is_number()) throw json::TypeError(std::string("\"") + key + "\" is no number");
    if (v->is_number_integer()) return static_cast<int>(v->get<qint64>());
    // 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(std::trunc(v->get<double>()));
}

// Keys listed here stay out of metadata. "platform", "authorName" and "authorUsername" are not
// listed because their getters read them from metadata; adding one here would leave its getter
// without a value. Keys such as "id" and "siblings" are read into fields and are kept in metadata
// as well.
const char* const kConsumedKeys[] = {"url",      "title",  "story",       "publishedAt",      "published_at", "isFresh",
                                     "contentType", "processingStatus", "relevanceScore", "relevanceReason", "source",
                                     "category", "engagement", "imageUrl", "image_url", "image", "media_url"};

bool isConsumed(const std::string& key)
{
    for (const char* consumed : kConsumedKeys) {
        if (key == consumed) return true;
    }
    return false;
}

} // namespace watch_feed_record

using namespace watch_feed_record;

// ---- card entries

std::optional<SpokenClaim> SpokenClaim::fromJson(const Json& obj)
{
    SpokenClaim claim;
    claim.speaker = presentText(obj, "speaker").value_or(QString()).trimmed();
    claim.text = presentText(obj, "text").value_or(QString()).trimmed();
    // A claim needs both its speaker and its text; if either is blank after trimming, the whole
    // entry is dropped.
    if (claim.speaker.isEmpty() || claim.text.isEmpty()) return std::nullopt;
    return claim;
}

std::optional<KeyMoment> KeyMoment::fromJson(const Json& obj)
{
    const Json* start = presentValue(obj, "startSeconds");
    if (!start) return std::nullopt;
    qint64 seconds = -1;
    if (start->is_number_integer()) {
        seconds = start->get<qint64>();
    } else if (start->is_number()) {
        // A fraction of a second is cut off: 90.7 starts at 90.
        seconds = static_cast<qint64>(std::trunc(start->get<double>()));
    } else {
        bool ok = false;
        // The text must be a whole number of seconds once trimmed: " 90 " is read as 90, while
        // "1:30" drops the moment.
        seconds = json::toText(*start).trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
    }
    // Tested while still in 64 bits, so the cast below cannot change the value. timestampLabel and
    // deepLink can rely on a start that is never negative.
    if (seconds < 0 || seconds > std::numeric_limits<int>::max()) return std::nullopt;
    KeyMoment moment;
    moment.startSeconds = static_cast<int>(seconds);
    moment.title = presentText(obj, "title").value_or(QString()).trimmed();
    moment.summary = presentText(obj, "summary").value_or(QString()).trimmed();
    // One of the two is enough; a moment with neither has nothing to show.
    if (moment.title.isEmpty() && moment.summary.isEmpty()) return std::nullopt;
    const QString speaker = presentText(obj, "speaker").value_or(QString()).trimmed();
    if (!speaker.isEmpty()) moment.speaker = speaker;
    return moment;
}

// For 3725 seconds h is 1, m is 125 / 60 = 2 and s is 5, which gives "1:02:05". Below an hour the
// minutes are not padded, so 65 seconds gives "1:05".
QString KeyMoment::timestampLabel() const
{
    const int h = startSeconds / 3600;
    const int m = (startSeconds % 3600) / 60;
    const int s = startSeconds % 60;
    const QString ss = QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
    if (h == 0) return QStringLiteral("%1:%2").arg(m).arg(ss);
    return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(ss);
}

QString KeyMoment::deepLink(const QString& url) const
{
    // A url that already has a query is extended with "&", as a second "?" would not start a new
    // parameter. A start of 90 adds "t=90".
    return url + (url.contains(QLatin1Char('?')) ? QStringLiteral("&") : QStringLiteral("?")) + QStringLiteral("t=")
           + QString::number(startSeconds);
}

// ---- story developments

StoryDevelopment StoryDevelopment::fromJson(const Json& obj)
{
    StoryDevelopment d;
    d.id = presentText(obj, "id").value_or(QString());
    d.title = presentText(obj, "title").value_or(QString());
    d.contentType = presentText(obj, "contentType").value_or(QString());
    d.source = presentText(obj, "source");
    const QString published = presentText(obj, "publishedAt").value_or(QString());
    // A text that cannot be read leaves the date absent; there is no fallback to the present time
    // as SocialUpdate::fromJson has.
    if (!published.isEmpty()) d.publishedAt = readIsoTime(published);
    return d;
}

Json StoryDevelopment::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["title"] = json::toStd(title);
    out["contentType"] = json::toStd(contentType);
    if (source) out["source"] = json::toStd(*source);
    if (publishedAt) out["publishedAt"] = json::toStd(json::isoString(*publishedAt));
    return out;
}

QString StoryDevelopment::platformLabel() const
{
    // A known word in contentType wins over the source's own name, and "Article" is the last
    // resort.
    if (std::optional<QString> label = SocialUpdate::platformLabelFor(contentType)) return *label;
    if (source) return *source;
    return QStringLiteral("Article");
}

QString StoryDevelopment::displayTitle() const
{
    const QString trimmed = title.trimmed();
    // A title that is nothing but an address counts as missing, and the source or the platform's
    // label stands in for it.
    if (!trimmed.isEmpty() && !SocialUpdate::looksLikeUrl(trimmed)) return trimmed;
    if (source) return *source;
    return platformLabel();
}

// ---- the update

SocialUpdate SocialUpdate::fromJson(const Json& obj, const Clock& clock)
{
    if (!obj.is_object()) throw json::TypeError("an update is no map");
    SocialUpdate u;
    // The first present date key decides, even when its text does not parse.
    const std::optional<QString> date =
        firstPresentText(obj, {"publishedAt", "published_at", "createdAt", "created_at", "timestamp", "date"});
    std::optional<QDateTime> published = date ? readIsoTime(*date) : std::nullopt;
    // publishedAt is not optional, so an update without a readable date takes the clock's present
    // time.
    u.publishedAt = published ? *published : clock.now();

    u.processingStatus = ContentProcessingStatusExtension::fromJson(presentText(obj, "processingStatus"));
    if (const std::optional<QString> score = presentText(obj, "relevanceScore")) {
        bool ok = false;
        const double value = score->trimmed().toDouble(&ok);
        if (ok && std::isfinite(value)) u.relevanceScore = value;
    }
    if (const Json* engagement = presentValue(obj, "engagement")) {
        if (!engagement->is_object()) throw json::TypeError("\"engagement\" is no map");
        u.engagement = *engagement;
    }
    Json metadata = Json::object();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (!isConsumed(it.key())) metadata[it.key()] = it.value();
    }
    // Without leftover keys metadata stays absent, which is the case the getters test for before
    // they read it.
    if (!metadata.empty()) u.metadata = std::move(metadata);

    // Only the first present key is looked at. If its word gives no type, the result is TEXT, even
    // when a later key such as "platform" holds a known one.
    u.contentType = ContentTypeExtension::fromJson(firstPresentText(obj, {"contentType", "type", "platform", "source"}))
                        .value_or(ContentType::TEXT);
    const std::optional<QString> id = firstPresentText(obj, {"id", "_id", "uuid"});
    u.id = id ? *id : QString::number(clock.nowMs());
    u.url = presentText(obj, "url").value_or(QString());
    u.title = presentText(obj, "title").value_or(QString());
    u.story = firstPresentText(obj, {"story", "content", "text"}).value_or(QString());
    const Json* fresh = presentValue(obj, "isFresh");
    // Only a JSON true counts; the text "true" and the number 1 both give false.
    u.isFresh = fresh && fresh->is_boolean() && fresh->get<bool>();
    u.relevanceReason = presentText(obj, "relevanceReason");
    u.source = presentText(obj, "source");
    u.category = presentText(obj, "category");
    u.imageUrl = firstPresentText(obj, {"imageUrl", "image_url", "image", "media_url"});
    u.quotedText = presentText(obj, "quotedText");
    u.quotedAuthorName = presentText(obj, "quotedAuthorName");
    u.quotedAuthorUsername = presentText(obj, "quotedAuthorUsername");
    u.quotedTweetId = presentText(obj, "quotedTweetId");
    if (const Json* card = presentValue(obj, "developmentCard"); card && card->is_object()) u.developmentCard = *card;
    if (const Json* siblings = presentValue(obj, "siblings"); siblings && siblings->is_array()) {
        for (const Json& item : *siblings) {
            // Entries that are no maps are skipped. siblingCount is read from its own key below,
            // so it need not equal the length of this list.
            if (item.is_object()) u.siblings.append(StoryDevelopment::fromJson(item));
        }
    }
    u.siblingCount = strictCount(obj, "siblingCount", 0);
    u.developmentCount = strictCount(obj, "developmentCount", 1);
    return u;
}

Json SocialUpdate::toJson() const
{
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["url"] = json::toStd(url);
    out["title"] = json::toStd(title);
    out["story"] = json::toStd(story);
    out["publishedAt"] = json::toStd(json::isoString(publishedAt));
    out["isFresh"] = isFresh;
    out["contentType"] = json::toStd(ContentTypeExtension::toJson(contentType));
    // This key and the next three are always written, with null for a missing value; the optional
    // keys after them are left out instead.
    out["relevanceScore"] = relevanceScore ? Json(*relevanceScore) : Json(nullptr);
    out["relevanceReason"] = json::textOrNull(relevanceReason);
    out["source"] = json::textOrNull(source);
    out["category"] = json::textOrNull(category);
    if (processingStatus) out["processingStatus"] = json::toStd(ContentProcessingStatusExtension::toJson(*processingStatus));
    if (imageUrl) out["imageUrl"] = json::toStd(*imageUrl);
    if (engagement) out["engagement"] = *engagement;
    if (metadata) {
        // Written last, so a metadata entry replaces a field of the same name set above. The card,
        // the siblings, both counts and the quoted fields are not written by name: after a read
        // they return only through metadata, because kConsumedKeys does not list them.
        for (auto it = metadata->begin(); it != metadata->end(); ++it) out[it.key()] = it.value();
    }
    return out;
}

// ---- getters

std::optional<QString> SocialUpdate::clean(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    // Text with markup is rejected whole and not stripped, so the caller moves on to its next
    // fallback.
    if (trimmed.isEmpty() || markupPattern().match(trimmed).hasMatch()) return std::nullopt;
    return trimmed;
}

bool SocialUpdate::looksLikeUrl(const QString& text) { return addressPattern().match(text.trimmed()).hasMatch(); }

std::optional<QString> SocialUpdate::platform() const
{
    if (!metadata) return std::nullopt;
    return presentText(*metadata, "platform");
}

std::optional<QString> SocialUpdate::platformIconSlug() const
{
    const std::optional<QString> word = platform();
    return word ? platformIconSlugFor(*word) : std::nullopt;
}

QString SocialUpdate::platformDisplayName() const
{
    if (const std::optional<QString> word = platform()) {
        // A platform word without a known label is not shown as it stands; the source's label is
        // tried next.
        if (std::optional<QString> label = platformLabelFor(*word)) return *label;
    }
    if (std::optional<QString> label = sourceLabel()) return *label;
    return QStringLiteral("Article");
}

// Asking for the slug makes "youtube" and "youtube_video" count in any letter case. An update
// without a platform has no slug and compares as unequal.
bool SocialUpdate::isVideo() const { return platformIconSlug() == QStringLiteral("youtube"); }

std::optional<QString> SocialUpdate::authorName() const
{
    if (!metadata) return std::nullopt;
    return clean(presentText(*metadata, "authorName"));
}

std::optional<QString> SocialUpdate::authorHandle() const
{
    if (!metadata) return std::nullopt;
    // clean runs before the "@" is added, so a blank username stays absent and does not become a
    // lone "@". Both "newsdesk" and "@newsdesk" end as "@newsdesk".
    std::optional<QString> handle = clean(presentText(*metadata, "authorUsername"));
    if (handle && !handle->startsWith(QLatin1Char('@'))) handle->prepend(QLatin1Char('@'));
    return handle;
}

std::optional<QString> SocialUpdate::sourceLabel() const
{
    // The order is the source, the author's handle, the author's name, then the card's source.
    // Each goes through clean, so a blank or marked-up value passes the turn to the next.
    if (std::optional<QString> s = clean(source)) return s;
    if (std::optional<QString> h = authorHandle()) return h;
    if (std::optional<QString> n = authorName()) return n;
    if (developmentCard) return clean(presentText(*developmentCard, "sourceName"));
    return std::nullopt;
}

// Tries the title, the card's title, the first usable line of the story, the author's handle and
// last the platform's name. Each step yields only text that is not blank, and platformDisplayName
// ends in a fixed word, so the result is never empty.
QString SocialUpdate::displayTitle() const
{
    if (std::optional<QString> t = clean(title); t && !looksLikeUrl(*t)) return *t;
    if (developmentCard) {
        if (std::optional<QString> t = clean(presentText(*developmentCard, "title")); t && !looksLikeUrl(*t)) return *t;
    }
    const QStringList lines = story.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || looksLikeUrl(line)) continue;
        if (line.size() <= 120) return line;
        // A line of 120 characters is kept whole; one of 121 is cut to 117 and gets the single
        // ellipsis character, 118 in all.
        return line.left(117) + QStringLiteral("…");
    }
    if (std::optional<QString> handle = authorHandle()) return QStringLiteral("Post from ") + *handle;
    return platformDisplayName();
}

QString SocialUpdate::formattedDate() const
{
    // The names are fixed here, so the date does not follow the system's language. A local time of
    // 9:07 on 5 March gives "05 Mar @ 09:07".
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDateTime local = publishedAt.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // Has to come before the month lookup: an invalid date has month 0, which would index before
    // the array.
    if (!d.isValid()) return {};
    return QStringLiteral("%1 %2 @ %3:%4")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

std::optional<QString> SocialUpdate::cardString(std::initializer_list<const char*> keys) const
{
    if (!developmentCard) return std::nullopt;
    for (const char* key : keys) {
        const Json* v = presentValue(*developmentCard, key);
        // A value that is no string is passed over and the next key is tried, as with a blank one
        // below. This differs from firstPresentText, where the first present key decides.
        if (!v || !v->is_string()) continue;
        const QString trimmed = json::toQt(v->get<std::string>()).trimmed();
        if (!trimmed.isEmpty()) return trimmed;
    }
    return std::nullopt;
}

// The pointer returned leads into developmentCard, so it may be used only while this update and
// its card stay unchanged.
const Json* SocialUpdate::cardList(const char* key) const
{
    if (!developmentCard) return nullptr;
    const Json* v = presentValue(*developmentCard, key);
    return v && v->is_array() ? v : nullptr;
}

std::optional<QString> SocialUpdate::cardBriefSummary() const { return cardString({"smartBrevitySummary", "summary"}); }
std::optional<QString> SocialUpdate::cardPersonalSummary() const { return cardString({"principalSummary", "personalSynthesis"}); }

QList<SpokenClaim> SocialUpdate::cardSpokenClaims() const
{
    QList<SpokenClaim> out;
    if (const Json* list = cardList("spokenClaims")) {
        for (const Json& item : *list) {
            if (!item.is_object()) continue;
            // Entries that SpokenClaim::fromJson turns down are left out, and the others keep
            // their order.
            if (std::optional<SpokenClaim> claim = SpokenClaim::fromJson(item)) out.append(*claim);
        }
    }
    return out;
}

QList<KeyMoment> SocialUpdate::cardKeyMoments() const
{
    QList<KeyMoment> out;
    if (const Json* list = cardList("keyMoments")) {
        for (const Json& item : *list) {
            if (!item.is_object()) continue;
            if (std::optional<KeyMoment> moment = KeyMoment::fromJson(item)) out.append(*moment);
        }
    }
    return out;
}

QStringList SocialUpdate::cardSuggestedPrompts() const
{
    QStringList out;
    if (const Json* list = cardList("suggestedPrompts")) {
        for (const Json& item : *list) {
            // A null entry is made empty so that the check below drops it; other values are taken
            // in their text form.
            const QString text = item.is_null() ? QString() : json::toText(item).trimmed();
            if (!text.isEmpty()) out.append(text);
        }
    }
    return out;
}

// Has three answers: true, false, or absent when there is no card or the value is no boolean, so
// callers can tell "no" from "not known".
std::optional<bool> SocialUpdate::cardHasTranscript() const
{
    if (!developmentCard) return std::nullopt;
    const Json* v = presentValue(*developmentCard, "hasTranscript");
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

bool SocialUpdate::hasQuotedContext() const
{
    // A quoted text that is not blank or a quoted id is enough; the quoted author's names alone do
    // not count.
    return (quotedText && !quotedText->trimmed().isEmpty()) || (quotedTweetId && !quotedTweetId->isEmpty());
}

// Letter case does not matter. An unknown word gives no label, which is what lets callers go on to
// their own fallback.
std::optional<QString> SocialUpdate::platformLabelFor(const QString& word)
{
    const QString w = word.toLower();
    if (w == u"tweet" || w == u"twitter" || w == u"x") return QStringLiteral("X (Twitter)");
    if (w == u"twitter-trend" || w == u"twitter_trend") return QStringLiteral("X Trends");
    if (w == u"post" || w == u"facebook" || w == u"facebook_post") return QStringLiteral("Facebook");
    if (w == u"instagram" || w == u"instagram_post") return QStringLiteral("Instagram");
    if (w == u"linkedin" || w == u"linkedin_post") return QStringLiteral("LinkedIn");
    if (w == u"youtube" || w == u"youtube_video") return QStringLiteral("YouTube");
    if (w == u"reddit" || w == u"reddit_post") return QStringLiteral("Reddit");
    if (w == u"meta_ad") return QStringLiteral("Meta Ads");
    if (w == u"news" || w == u"newspaper") return QStringLiteral("News");
    return std::nullopt;
}

// Knows the same words as platformLabelFor but groups them more coarsely: the trend words share
// the "twitter" slug and "meta_ad" shares "facebook". A word added to only one of the two
// functions would have a label without an icon, or an icon without a label.
std::optional<QString> SocialUpdate::platformIconSlugFor(const QString& word)
{
    const QString w = word.toLower();
    if (w == u"tweet" || w == u"twitter" || w == u"twitter-trend" || w == u"twitter_trend" || w == u"x") return QStringLiteral("twitter");
    if (w == u"post" || w == u"facebook" || w == u"facebook_post" || w == u"meta_ad") return QStringLiteral("facebook");
    if (w == u"instagram" || w == u"instagram_post") return QStringLiteral("instagram");
    if (w == u"linkedin" || w == u"linkedin_post") return QStringLiteral("linkedin");
    if (w == u"youtube" || w == u"youtube_video") return QStringLiteral("youtube");
    if (w == u"reddit" || w == u"reddit_post") return QStringLiteral("reddit");
    if (w == u"news" || w == u"newspaper") return QStringLiteral("newspaper");
    return std::nullopt;
}
