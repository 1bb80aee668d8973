/*
 * Turns a raw profile record into the map a card's view reads. SocialProfiles::present takes the
 * QML value and a platform number, brings the value to Json by way of JSON text, and hands both to
 * the namespace's present. That one joins what normalize, headerStats and the small text rules
 * return: normalize picks the keys by platform, the text rules work on its result, and headerStats
 * reads the record again. Record lookups go through profileValue, so a missing key and a record
 * that is not an object are both just "no value". Nothing is kept between calls.
 */
#include "features/social/profile/social_profile.h"

#include "utils/provider_icons.h"
#include "utils/format_utils.h"
#include "utils/json.h"

#include <QFile>
#include <QJSValue>
#include <QJsonDocument>

#include <cmath>

namespace social_profile {

namespace {

// Points into the record, so the result is good only while the record lives unchanged. A null
// value still gives a pointer; callers that treat null as missing test for it themselves.
const Json* profileValue(const Json& record, const char* key)
{
    if (!record.is_object()) return nullptr;
    const auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

// The value's text; empty when it is missing or null.
QString profileText(const Json& record, const char* key)
{
    const Json* value = profileValue(record, key);
    return value && !value->is_null() ? json::toText(*value) : QString();
}

// The prefix and the value as text when the key is there (null included, as the record has it).
std::optional<QString> countLine(const Json& record, const char* key, const char* prefix)
{
    const Json* value = profileValue(record, key);
    // A null count gives no line, so the prefix never stands without a value from the record.
    if (!value || value->is_null()) return std::nullopt;
    return QString::fromLatin1(prefix) + json::toText(*value);
}

} // namespace

QString platformName(SocialPlatform platform)
{
    switch (platform) {
    case SocialPlatform::facebook: return QStringLiteral("facebook");
    case SocialPlatform::instagram: return QStringLiteral("instagram");
    case SocialPlatform::twitter: return QStringLiteral("twitter");
    case SocialPlatform::youtube: return QStringLiteral("youtube");
    // Leaves the switch for the shared return, which also gives a value outside the enum a word.
    case SocialPlatform::reddit: break;
    }
    return QStringLiteral("reddit");
}

std::optional<SocialPlatform> platformOf(const QString& word)
{
    // Searches by platformName, so each word is spelled in one place. A new platform must join
    // this list too, or its word is not recognised. The match is case-sensitive.
    for (SocialPlatform p : {SocialPlatform::facebook, SocialPlatform::instagram, SocialPlatform::twitter, SocialPlatform::youtube,
                             SocialPlatform::reddit}) {
        if (platformName(p) == word) return p;
    }
    return std::nullopt;
}

NormalizedProfile normalize(const Json& record, SocialPlatform platform)
{
    NormalizedProfile out;
    switch (platform) {
    case SocialPlatform::facebook:
        out.title = profileText(record, "name");
        out.subtitle = countLine(record, "followerCount", "Followers: ");
        out.description = profileText(record, "description");
        out.imageUrl = profileText(record, "profileImageUrl");
        break;
    case SocialPlatform::instagram: {
        out.title = QLatin1Char('@') + profileText(record, "username");
        const QString name = profileText(record, "name");
        // Left unset rather than set to an empty text, so a consumer can tell that there is no
        // subtitle.
        if (!name.isEmpty()) out.subtitle = name;
        out.description = profileText(record, "bio");
        out.imageUrl = profileText(record, "profileImageUrl");
        out.statLine = countLine(record, "followerCount", "Followers: ");
        break;
    }
    case SocialPlatform::twitter: {
        const QString name = profileText(record, "name");
        const QString handle = QLatin1Char('@') + profileText(record, "screen_name");
        // The handle moves up when there is no name: "Ann" with "ann1" gives title "Ann" and
        // subtitle "@ann1", while "ann1" alone gives title "@ann1" and no subtitle.
        out.title = name.isEmpty() ? handle : name;
        if (!name.isEmpty()) out.subtitle = handle;
        out.description = profileText(record, "description");
        out.imageUrl = profileText(record, "profile_image_url_https");
        break;
    }
    case SocialPlatform::youtube:
        out.title = profileText(record, "title");
        out.subtitle = countLine(record, "subscriberCount", "Subscribers: ");
        out.description = profileText(record, "description");
        out.imageUrl = profileText(record, "thumbnailUrl");
        break;
    case SocialPlatform::reddit:
        out.title = profileText(record, "name");
        out.subtitle = countLine(record, "subscriberCount", "Subscribers: ");
        out.description = profileText(record, "description");
        out.imageUrl = profileText(record, "iconImg");
        break;
    }
    // Only an icon the application carries: a missing one falls back to the generic icon.
    out.iconAsset = providerIconAsset(platformName(platform));
    // The asset path is relative; ":/" in front makes it a Qt resource path for the check, and the
    // stored path stays without it.
    if (out.iconAsset && !QFile::exists(QStringLiteral(":/") + *out.iconAsset)) out.iconAsset.reset();
    return out;
}

bool hasExpandableDescription(SocialPlatform platform, const QString& description)
{
    return (platform == SocialPlatform::facebook || platform == SocialPlatform::instagram) && !description.isEmpty();
}

bool descriptionNeedsToggle(const QString& description)
{
    // Exactly 120 does not need the toggle, 121 does. size() counts UTF-16 units, so an emoji may
    // count as two.
    return description.size() > 120 || description.contains(QLatin1Char('\n'));
}

std::optional<QString> headerSubtitle(const NormalizedProfile& profile)
{
    if (!profile.subtitle || profile.subtitle->isEmpty()) return std::nullopt;
    // Matches the prefixes normalize gives to countLine; a change to those words there must be
    // made here as well, or the count line shows up as a subtitle.
    if (profile.subtitle->startsWith(QLatin1String("Followers:")) || profile.subtitle->startsWith(QLatin1String("Subscribers:"))) {
        return std::nullopt;
    }
    return profile.subtitle;
}

QString statValue(const Json& value)
{
    // 1200 goes through formatCount, while 0 and negative numbers drop to the plain text at the
    // end.
    if (value.is_number_integer() || value.is_number_unsigned()) {
        const double n = value.get<double>();
        if (n > 0) return formatCount(static_cast<qint64>(n));
    } else if (value.is_number_float()) {
        const double n = value.get<double>();
        // A float counts as whole when floor leaves it unchanged: 1200.0 is formatted, 12.5 stays
        // text. The upper bound lies just under 2^53, up to which a double holds whole numbers
        // exactly, and keeps the cast in range.
        if (n > 0 && std::isfinite(n) && n == std::floor(n) && n < 9.0e15) return formatCount(static_cast<qint64>(n));
    }
    return json::toText(value);
}

QList<QPair<QString, QString>> headerStats(const Json& record, SocialPlatform platform)
{
    QList<QPair<QString, QString>> out;
    // A zero count is still a stat; only a missing or null one is left out. The order of the add
    // calls is the order of the list.
    const auto add = [&](const char* key, const char* caption) {
        const Json* value = profileValue(record, key);
        if (value && !value->is_null()) out.append({statValue(*value), QString::fromLatin1(caption)});
    };
    add("followerCount", "Followers");
    if (platform == SocialPlatform::facebook) add("likeCount", "Fans");
    if (platform == SocialPlatform::instagram) add("postCount", "Posts");
    return out;
}

QString avatarLetter(const QString& title) { return title.isEmpty() ? QString() : title.left(1).toUpper(); }

QVariantMap present(const Json& record, SocialPlatform platform)
{
    const NormalizedProfile p = normalize(record, platform);
    QVariantList stats;
    for (const auto& [value, caption] : headerStats(record, platform))
        stats << QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("caption"), caption}};
    // Unset optionals become empty texts here, so the view finds the same keys on every platform.
    return {{QStringLiteral("title"), p.title},
            {QStringLiteral("subtitle"), p.subtitle.value_or(QString())},
            {QStringLiteral("description"), p.description},
            {QStringLiteral("imageUrl"), p.imageUrl},
            {QStringLiteral("statLine"), p.statLine.value_or(QString())},
            {QStringLiteral("iconAsset"), p.iconAsset.value_or(QString())},
            {QStringLiteral("avatarLetter"), avatarLetter(p.title)},
            {QStringLiteral("expandable"), hasExpandableDescription(platform, p.description)},
            {QStringLiteral("headerSubtitle"), headerSubtitle(p).value_or(QString())},
            {QStringLiteral("stats"), stats}};
}

} // namespace social_profile

QVariantMap SocialProfiles::present(const QVariant& record, int platform)
{
    // Must come before the cast to the enum below. The test relies on reddit being the last
    // enumerator.
    if (platform < 0 || platform > int(SocialPlatform::reddit)) platform = int(SocialPlatform::facebook);
    // A map from QML arrives as a script value.
    const QVariant plain = record.canConvert<QJSValue>() && record.metaType() == QMetaType::fromType<QJSValue>()
                               ? record.value<QJSValue>().toVariant()
                               : record;
    const QByteArray text = QJsonDocument::fromVariant(plain).toJson(QJsonDocument::Compact);
    // The view points into text, which has to outlive the parse. When nothing is parsed an empty
    // object stands in, so the caller still gets a full map.
    const std::optional<Json> parsed = json::parse(std::string_view(text.constData(), std::size_t(text.size())));
    return social_profile::present(parsed ? *parsed : Json::object(), static_cast<SocialPlatform>(platform));
}
