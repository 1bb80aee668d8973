/*
 * Builds account, post, profile and comment records from the JSON of the social platforms, where
 * one field may come under several spellings. Each fromJson first insists on an object, then reads
 * field by field through the sm helpers, which take a list of keys in order of preference. Text is
 * strict: a value of another type throws json::TypeError and the whole record fails. Counts and
 * times are lenient: a number or date that cannot be read becomes none or 0. The sm_read functions
 * hold the harder conversions, and the helpers and fromJson methods share them.
 */
#include "features/social/records/sm_account.h"

#include <QRegularExpression>

#include <cmath>
#include <initializer_list>

namespace {

using Keys = std::initializer_list<const char*>;

// Run before any lookup, so the helpers below can take it that they search an object.
void requireObject(const Json& json, const char* what)
{
    if (!json.is_object()) throw json::TypeError(std::string(what) + " is not an object");
}

// The first key whose value is present and not null.
const Json* smFirstPresent(const Json& obj, Keys keys)
{
    // The order of the keys is their priority: with {"a", "b"}, a null under "a" lets "b" answer,
    // while an empty text under "a" wins.
    for (const char* key : keys) {
        const auto it = obj.find(key);
        if (it != obj.end() && !it->is_null()) return &*it;
    }
    return nullptr;
}

std::optional<QString> smText(const Json& obj, Keys keys)
{
    const Json* v = smFirstPresent(obj, keys);
    if (!v) return std::nullopt;
    // The message names the first spelling, even when the value was found under a later one.
    if (!v->is_string()) throw json::TypeError(std::string("\"") + *keys.begin() + "\" is not text");
    return QString::fromStdString(v->get<std::string>());
}

// A key that is not kept but must be text when present.
void smCheckText(const Json& obj, Keys keys) { (void)smText(obj, keys); }

std::optional<QDateTime> smTime(const Json& obj, Keys keys)
{
    // A time that is not text throws like other text fields; text that is no date gives none.
    const std::optional<QString> text = smText(obj, keys);
    return text ? sm_read::parseTime(*text) : std::nullopt;
}

// Only the first non-null key is parsed: if its text is not a number the result is none, even when
// a later key holds a good one.
std::optional<qint64> smInt(const Json& obj, Keys keys) { return sm_read::parseInt(smFirstPresent(obj, keys)); }

// Only a real boolean true counts; 1 and "true" do not.
bool smIsTrue(const Json& obj, const char* key)
{
    const auto it = obj.find(key);
    return it != obj.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

namespace sm_read {

std::optional<qint64> parseInt(const Json* value)
{
    if (!value) return std::nullopt;
    if (value->is_number_integer()) return value->get<qint64>();
    if (value->is_number_unsigned()) return static_cast<qint64>(value->get<quint64>());
    if (value->is_number_float()) {
        const double d = value->get<double>();
        // NaN and infinity have no integer value, so they are refused before the cast.
        if (!std::isfinite(d)) return std::nullopt;
        // Cuts toward zero: 12.9 gives 12 and -12.9 gives -12.
        return static_cast<qint64>(std::trunc(d));
    }
    if (value->is_string()) {
        bool ok = false;
        // The whole trimmed text must be a number: " 42 " gives 42, while "1,200" and "1.2K" give
        // none.
        const qint64 n = QString::fromStdString(value->get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return std::nullopt;
}

// Reads a count given plainly, as text, or as an object with a summary: "likes" holding
// {"summary": {"total_count": 7}} gives 7. Missing, null and other kinds of value go on to the
// spellings built from the key, here "likesCount" and then "likes_count".
qint64 extractCount(const Json& obj, const char* key)
{
    const auto it = obj.find(key);
    if (it != obj.end()) {
        if (it->is_number_integer() || it->is_number_unsigned()) return *parseInt(&*it);
        if (it->is_string()) return parseInt(&*it).value_or(0);
        if (it->is_object()) {
            const auto summary = it->find("summary");
            // An object under the key settles the answer: without a usable summary the count is 0
            // and the other spellings are not tried.
            if (summary == it->end() || !summary->is_object()) return 0;
            const auto total = summary->find("total_count");
            return total == summary->end() ? 0 : parseInt(&*total).value_or(0);
        }
    }
    const std::string camel = std::string(key) + "Count";
    const std::string snake = std::string(key) + "_count";
    for (const std::string& other : {camel, snake}) {
        const auto found = obj.find(other);
        if (found == obj.end()) continue;
        // A spelling that is present but unreadable does not end the search; the next one is
        // tried.
        if (const std::optional<qint64> n = parseInt(&*found)) return *n;
    }
    return 0;
}

QStringList extractImageUrls(const Json& obj)
{
    QStringList urls;
    const auto list = obj.find("imageUrls");
    // A list with entries is final, even when none of them is a usable text; the single-image keys
    // serve only when it is missing, empty or not a list.
    if (list != obj.end() && list->is_array() && !list->empty()) {
        for (const Json& item : *list) {
            if (item.is_string() && !item.get<std::string>().empty()) urls << QString::fromStdString(item.get<std::string>());
        }
        return urls;
    }
    for (const char* key : {"imageUrl", "full_picture"}) {
        const auto it = obj.find(key);
        if (it != obj.end() && it->is_string() && !it->get<std::string>().empty()) {
            urls << QString::fromStdString(it->get<std::string>());
            return urls;
        }
    }
    return urls;
}

std::optional<QString> extractPictureUrl(const Json* value)
{
    // Follows the nested shape {"data": {"url": "..."}}; a break at any level gives none rather
    // than an error.
    if (!value || !value->is_object()) return std::nullopt;
    const auto data = value->find("data");
    if (data == value->end() || !data->is_object()) return std::nullopt;
    const auto url = data->find("url");
    if (url == data->end() || url->is_null()) return std::nullopt;
    return json::toText(*url);
}

std::optional<QDateTime> parseTime(const QString& text)
{
    // "+0530" as the platforms write it, "+05:30" as ISO-8601 has it.
    static const QRegularExpression bareOffset(QStringLiteral("([+-])(\\d{2})(\\d{2})$"));
    QString normal = text.trimmed();
    const QRegularExpressionMatch m = bareOffset.match(normal);
    // The "T" shows that a time is present. Without this test the end of a text such as "05-2024"
    // would be taken for an offset. "2024-05-01T10:00:00+0530" becomes
    // "2024-05-01T10:00:00+05:30"; an offset that has its colon does not match and stays as it is.
    if (m.hasMatch() && normal.contains(QLatin1Char('T'))) {
        normal = normal.left(m.capturedStart()) + m.captured(1) + m.captured(2) + QLatin1Char(':') + m.captured(3);
    }
    std::optional<QDateTime> time = json::parseIsoTime(normal);
    if (time && !time->isValid()) return std::nullopt;
    return time;
}

} // namespace sm_read

SMAccount SMAccount::fromJson(const Json& json)
{
    requireObject(json, "account");
    SMAccount a;
    a.id = smText(json, {"id"}).value_or(QString());
    a.platform = smText(json, {"platform"}).value_or(QString());
    a.platformUserId = smText(json, {"platformUserId", "platform_user_id"});
    a.username = smText(json, {"username"});
    a.displayName = smText(json, {"displayName", "display_name"});
    a.accountStatus = smText(json, {"accountStatus", "account_status"});
    // Not stored, but a value of the wrong type still rejects the account.
    smCheckText(json, {"userId", "user_id"});
    smCheckText(json, {"profileUrl", "profile_url"});
    const auto metadata = json.find("metadata");
    // Metadata of any other kind is ignored without an error, so the field keeps its default.
    if (metadata != json.end() && metadata->is_object()) a.metadata = *metadata;
    return a;
}

InstagramPost InstagramPost::fromJson(const Json& json)
{
    requireObject(json, "Instagram post");
    InstagramPost p;
    p.id = smText(json, {"id"}).value_or(QString());
    p.caption = smText(json, {"caption"});
    p.mediaUrl = smText(json, {"media_url", "mediaUrl"});
    p.thumbnailUrl = smText(json, {"thumbnail_url", "thumbnailUrl"});
    p.mediaType = smText(json, {"media_type", "mediaType"});
    p.timestamp = smTime(json, {"timestamp"});
    // An absent and an unreadable count both end as 0 and cannot be told apart afterwards.
    p.likeCount = smInt(json, {"like_count", "likeCount"}).value_or(0);
    p.commentCount = smInt(json, {"comments_count", "commentCount"}).value_or(0);
    smCheckText(json, {"permalink"});
    return p;
}

FacebookPost FacebookPost::fromJson(const Json& json)
{
    requireObject(json, "Facebook post");
    FacebookPost p;
    p.id = smText(json, {"id"}).value_or(QString());
    p.message = smText(json, {"message", "text"});
    p.type = smText(json, {"type"});
    p.imageUrl = smText(json, {"imageUrl", "full_picture", "picture"});
    // Reads the image keys on its own, leniently; the strict read for imageUrl above has by then
    // thrown if its chosen value is not text.
    p.imageUrls = sm_read::extractImageUrls(json);
    p.videoUrl = smText(json, {"videoUrl", "source"});
    // A "created_time" that does not parse leaves the post undated: "timestamp" is read only
    // where "created_time" is not given at all.
    p.createdTime = smFirstPresent(json, {"created_time"}) ? smTime(json, {"created_time"}) : smTime(json, {"timestamp"});
    // A direct count wins over the nested one: "likeCount" 5 beside a "likes" summary of 7 gives
    // 5. The nested form answers when the direct one is missing or unreadable.
    p.likeCount = smInt(json, {"likeCount", "like_count"}).value_or(sm_read::extractCount(json, "likes"));
    p.commentCount = smInt(json, {"commentCount", "comment_count", "comments_count"}).value_or(sm_read::extractCount(json, "comments"));
    p.shareCount = smInt(json, {"shareCount", "share_count", "shares_count"}).value_or(sm_read::extractCount(json, "shares"));
    smCheckText(json, {"permalink_url", "url"});
    return p;
}

InstagramProfile InstagramProfile::fromJson(const Json& json)
{
    requireObject(json, "Instagram profile");
    InstagramProfile p;
    p.name = smText(json, {"name"});
    p.biography = smText(json, {"biography", "bio"});
    // Kept without a default, so an unknown count stays distinct from a real 0.
    p.followerCount = smInt(json, {"followers_count", "followerCount"});
    p.followingCount = smInt(json, {"follows_count", "followingCount"});
    p.mediaCount = smInt(json, {"media_count", "mediaCount", "postsCount"});
    p.profilePicture = smText(json, {"profile_picture_url", "profilePicture"});
    p.username = smText(json, {"username"});
    return p;
}

FacebookProfile FacebookProfile::fromJson(const Json& json)
{
    requireObject(json, "Facebook profile");
    FacebookProfile p;
    p.name = smText(json, {"name"});
    p.bio = smText(json, {"bio", "about"});
    p.followerCount = smInt(json, {"followerCount", "followers_count"});
    p.fanCount = smInt(json, {"fanCount", "fan_count", "likeCount"});
    p.profilePicture = smText(json, {"profilePicture", "profile_picture"});
    // The nested "picture" is used only when neither flat key exists. A flat key holding null
    // counts as an answer, and the profile then has no picture.
    if (!p.profilePicture && !json.contains("profilePicture") && !json.contains("profile_picture")) {
        const auto picture = json.find("picture");
        p.profilePicture = sm_read::extractPictureUrl(picture == json.end() ? nullptr : &*picture);
    }
    smCheckText(json, {"category"});
    return p;
}

InstagramComment InstagramComment::fromJson(const Json& json)
{
    requireObject(json, "Instagram comment");
    InstagramComment c;
    c.id = smText(json, {"id"}).value_or(QString());
    c.text = smText(json, {"text"});
    c.timestamp = smTime(json, {"timestamp"});
    c.username = smText(json, {"username"});
    c.likeCount = smInt(json, {"like_count", "likeCount"}).value_or(0);
    c.hidden = smIsTrue(json, "hidden") || smIsTrue(json, "is_hidden");
    return c;
}

FacebookComment FacebookComment::fromJson(const Json& json)
{
    requireObject(json, "Facebook comment");
    FacebookComment c;
    c.id = smText(json, {"id"}).value_or(QString());
    c.message = smText(json, {"message"});
    c.createdTime = smTime(json, {"created_time"});
    const auto from = json.find("from");
    const bool fromObject = from != json.end() && from->is_object();
    // The name inside "from" is preferred; the flat "fromName" is read only when that one is
    // missing or null.
    std::optional<QString> fromName = fromObject ? smText(*from, {"name"}) : std::nullopt;
    c.fromName = fromName ? fromName : smText(json, {"fromName"});
    // Checks the id that belongs to the author in the same order of preference, so "fromId" goes
    // unchecked when "from" has an id.
    if (fromObject && smFirstPresent(*from, {"id"})) smCheckText(*from, {"id"});
    else smCheckText(json, {"fromId"});
    c.likeCount = smInt(json, {"like_count", "likeCount"}).value_or(0);
    c.isHidden = smIsTrue(json, "is_hidden") || smIsTrue(json, "isHidden");
    const auto comments = json.find("comments");
    if (comments != json.end() && comments->is_object()) {
        const auto data = comments->find("data");
        if (data != comments->end() && data->is_array()) {
            // Replies are read by the same rules, to whatever depth they nest and in their given
            // order. One reply that is not an object, or has a wrongly typed text, throws and
            // fails the outer comment too.
            for (const Json& reply : *data) c.replies << FacebookComment::fromJson(reply);
        }
    }
    return c;
}
