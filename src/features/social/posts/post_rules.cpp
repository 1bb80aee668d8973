/*
 * Brings posts from three sources into one NormalizedPost and decides what a card shows from it.
 * normalize picks the converter by the variant's type; the two account records are copied field by
 * field, while fromMap tries several spellings of a field in a raw object. The display functions
 * keep no state and take the current time or the view's sizes as arguments, and mediaOf builds on
 * cardImages, so both agree on whether a card has pictures.
 */
#include "features/social/posts/post_rules.h"

#include <QTimeZone>

#include <algorithm>

namespace {

// Turns an empty string into no value, so a caller can test has_value() alone.
std::optional<QString> postRulesNonEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? text : std::nullopt;
}

// Key order is priority. A null value falls through to the next key, but an empty string is taken
// as found. The pointer leads into obj and is valid only while obj lives unchanged.
const Json* postRulesFirst(const Json& obj, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const auto it = obj.find(key);
        if (it != obj.end() && !it->is_null()) return &*it;
    }
    return nullptr;
}

std::optional<QString> postRulesText(const Json* value)
{
    if (!value) return std::nullopt;
    const QString text = json::toText(*value);
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A list, a text or a fractional number counts as 0, so a "comments" field holding the comments
// themselves gives no count.
qint64 postRulesCount(const Json* value)
{
    return value && (value->is_number_integer() || value->is_number_unsigned()) ? value->get<qint64>() : 0;
}

// "10_77" gives "77", "77" stays whole, and "10_" gives an empty string.
QString postRulesTail(const QString& id)
{
    const qsizetype at = id.lastIndexOf(QLatin1Char('_'));
    return at < 0 ? id : id.mid(at + 1);
}

} // namespace

namespace post_rules {

NormalizedPost fromFacebook(const FacebookPost& post)
{
    NormalizedPost n;
    n.id = post.id;
    n.text = post.message;
    n.imageUrl = postRulesNonEmpty(post.imageUrl);
    n.imageUrls = post.imageUrls;
    n.videoUrl = post.videoUrl;
    n.isVideo = post.isVideo();
    n.contentType = post.type;
    n.timestamp = post.createdTime;
    n.likeCount = post.likeCount;
    n.commentCount = post.commentCount;
    n.shareCount = post.shareCount;
    return n;
}

NormalizedPost fromInstagram(const InstagramPost& post)
{
    NormalizedPost n;
    n.id = post.id;
    n.isVideo = post.mediaType && (*post.mediaType == QLatin1String("VIDEO") || *post.mediaType == QLatin1String("REEL"));
    // For a video, mediaUrl is the film, so the thumbnail is preferred as the picture; without
    // one, imageUrl and videoUrl hold the same address.
    n.imageUrl = n.isVideo ? (post.thumbnailUrl ? post.thumbnailUrl : post.mediaUrl) : post.mediaUrl;
    if (n.isVideo) n.videoUrl = post.mediaUrl;
    n.text = post.caption;
    n.timestamp = post.timestamp;
    n.likeCount = post.likeCount;
    n.commentCount = post.commentCount;
    return n;
}

NormalizedPost fromMap(const Json& post, int index)
{
    NormalizedPost n;
    if (!post.is_object()) {
        n.id = QStringLiteral("unknown_") + QString::number(index);
        return n;
    }
    const auto id = post.find("id");
    // A null id counts as missing. The index keeps items without an id apart within one list.
    n.id = id != post.end() && !id->is_null() ? json::toText(*id) : QStringLiteral("scraped_") + QString::number(index);
    n.text = postRulesText(postRulesFirst(post, {"text", "caption", "message"}));
    n.imageUrl = postRulesText(postRulesFirst(post, {"imageUrl", "displayUrl", "mediaUrl"}));
    n.videoUrl = postRulesText(postRulesFirst(post, {"videoUrl"}));
    const auto isVideo = post.find("isVideo");
    const auto postType = post.find("postType");
    // One sign is enough, and a false "isVideo" does not outweigh a video address. This must
    // follow the reading of videoUrl, which it tests.
    n.isVideo = (isVideo != post.end() && isVideo->is_boolean() && isVideo->get<bool>())
                || (postType != post.end() && postType->is_string() && postType->get<std::string>() == "video") || n.videoUrl.has_value();
    if (const auto urls = post.find("imageUrls"); urls != post.end() && urls->is_array()) {
        for (const Json& url : *urls) {
            if (url.is_string() && !url.get<std::string>().empty()) n.imageUrls << QString::fromStdString(url.get<std::string>());
        }
    }
    if (const Json* time = postRulesFirst(post, {"timestamp", "created_time", "takenAtTimestamp", "createdTime"})) {
        // A whole number is read as seconds since 1970 and gives a local time; a fraction or
        // another type leaves the timestamp unset.
        if (time->is_string()) n.timestamp = sm_read::parseTime(QString::fromStdString(time->get<std::string>()));
        else if (time->is_number_integer() || time->is_number_unsigned()) n.timestamp = QDateTime::fromSecsSinceEpoch(time->get<qint64>());
    }
    n.likeCount = postRulesCount(postRulesFirst(post, {"likeCount", "likes"}));
    n.commentCount = postRulesCount(postRulesFirst(post, {"commentCount", "comments"}));
    n.shareCount = postRulesCount(postRulesFirst(post, {"shareCount", "shares"}));
    if (const Json* metrics = postRulesFirst(post, {"public_metrics", "publicMetrics"})) {
        if (metrics->is_object()) n.metrics = *metrics;
    }
    // Tried when the metrics found above were absent or not an object. An empty object there still
    // counts as metrics and keeps "statistics" out.
    if (!n.metrics) {
        if (const auto statistics = post.find("statistics"); statistics != post.end() && statistics->is_object()) n.metrics = *statistics;
    }
    return n;
}

NormalizedPost normalize(const PostInput& post, int index)
{
    if (const auto* fb = std::get_if<FacebookPost>(&post)) return fromFacebook(*fb);
    if (const auto* ig = std::get_if<InstagramPost>(&post)) return fromInstagram(*ig);
    // Only Json is left at this point; a further type in PostInput needs its own branch above, or
    // std::get would throw.
    return fromMap(std::get<Json>(post), index);
}

bool postIdMatches(const QString& postId, const QString& focusId)
{
    // Both sides are cut, so "10_77" matches "77" and also "20_77".
    return postId == focusId || postRulesTail(postId) == postRulesTail(focusId);
}

QString formatTime(const QDateTime& time, const QDateTime& now)
{
    // secsTo gives 0 when either time is invalid, which ends as "Just now".
    const qint64 seconds = time.secsTo(now);
    if (seconds < 0) return QStringLiteral("Just now");
    // Each value is the whole span in its unit, not a remainder, so the tests must run from days
    // down: 90000 s is 1 day and also 25 hours, and reads "1d ago".
    const qint64 days = seconds / 86400, hours = seconds / 3600, minutes = seconds / 60;
    // Part days are dropped, so 30 days and 23 hours still read "30d ago"; the date starts at 31
    // full days.
    if (days > 30) {
        const QDate date = time.date(); // the time stamp's own zone, as it was read
        return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
    }
    if (days > 0) return QString::number(days) + QStringLiteral("d ago");
    if (hours > 0) return QString::number(hours) + QStringLiteral("h ago");
    if (minutes < 1) return QStringLiteral("Just now");
    return QString::number(minutes) + QStringLiteral("m ago");
}

QString formatDuration(qint64 ms)
{
    const qint64 total = std::max<qint64>(0, ms / 1000);
    // 3725000 ms is 3725 s: 1 hour, 62 % 60 = 2 minutes and 5 seconds, "1:02:05". Hours are
    // neither padded nor wrapped into days.
    const qint64 hours = total / 3600, minutes = (total / 60) % 60, seconds = total % 60;
    const QString mmss = QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + mmss : mmss;
}

QString avatarLetter(const std::optional<QString>& name)
{
    if (!name || name->isEmpty()) return QStringLiteral("?");
    const QString& text = *name;
    // An emoji outside the basic plane takes two QChars; cutting after one would leave half a
    // character.
    const qsizetype length = text.at(0).isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate() ? 2 : 1;
    return text.left(length).toUpper();
}

QStringList cardImages(const NormalizedPost& post)
{
    if (!post.imageUrls.isEmpty()) return post.imageUrls;
    if (post.imageUrl && !post.imageUrl->isEmpty()) return {*post.imageUrl};
    return {};
}

Media mediaOf(const NormalizedPost& post)
{
    const QStringList images = cardImages(post);
    // The flag alone is not enough: a video with neither picture nor address falls through to
    // None.
    if (post.isVideo && (!images.isEmpty() || (post.videoUrl && !post.videoUrl->isEmpty()))) return Media::Video;
    return images.isEmpty() ? Media::None : Media::Grid;
}

double scrollTarget(double itemY, double itemHeight, double viewHeight, double contentHeight, double alignment)
{
    // With itemY 500, item height 100, view height 600 and alignment 0.1 the target is 500 - 500 *
    // 0.1 = 450, which leaves 50 above the card.
    const double target = itemY - (viewHeight - itemHeight) * alignment;
    // Content shorter than the view would make this negative, and std::clamp needs its upper bound
    // not below the lower one; with 0 the list stays at the top.
    const double maxY = std::max(0.0, contentHeight - viewHeight);
    return std::clamp(target, 0.0, maxY);
}

} // namespace post_rules
