#pragma once

// A tracked social profile (a Facebook page, an Instagram account, an X account, a YouTube
// channel, a subreddit) as its card shows it: the raw record the tracking service returns,
// whose keys differ per platform, reduced to one normalised profile, and the header's stats.
// Pure functions of the record; any record, of any shape, reads without failing.

#include "utils/json_fwd.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The platforms of tracked profiles, in the order the card switches on.
enum class SocialPlatform { facebook, instagram, twitter, youtube, reddit };

namespace social_profile {

// "facebook", "instagram", ...: what providerIconAsset is asked with.
QString platformName(SocialPlatform platform);
// A tracker type word ("facebook", "instagram", "twitter", "youtube", "reddit"); none otherwise.
std::optional<SocialPlatform> platformOf(const QString& word);

struct NormalizedProfile {
    QString title;
    std::optional<QString> subtitle;
    QString description;
    QString imageUrl;
    std::optional<QString> statLine; // Instagram only
    std::optional<QString> iconAsset;
    bool operator==(const NormalizedProfile&) const = default;
};

NormalizedProfile normalize(const Json& record, SocialPlatform platform);

// The list card's description is expandable on Facebook and Instagram when there is one.
bool hasExpandableDescription(SocialPlatform platform, const QString& description);
// Longer than 120 characters, or holding a line break.
bool descriptionNeedsToggle(const QString& description);
// The header's subtitle: none when it begins "Followers:" or "Subscribers:".
std::optional<QString> headerSubtitle(const NormalizedProfile& profile);
// The header's stats, value and caption: "Followers" on every platform, then "Fans" on
// Facebook and "Posts" on Instagram, each when its key is present.
QList<QPair<QString, QString>> headerStats(const Json& record, SocialPlatform platform);
// A positive whole number through formatCount; anything else as its text.
QString statValue(const Json& value);
// The avatar's fallback letter: the title's first character in upper case; empty without one.
QString avatarLetter(const QString& title);

// Everything the card's view reads, as a map: title, subtitle, description, imageUrl,
// statLine, iconAsset, avatarLetter, expandable (list form), headerSubtitle, stats (maps of
// value and caption).
QVariantMap present(const Json& record, SocialPlatform platform);

} // namespace social_profile

// The card's rules for QML views.
class SocialProfiles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // record: the profile record as a map; platform: a SocialPlatform position.
    Q_INVOKABLE static QVariantMap present(const QVariant& record, int platform);
    Q_INVOKABLE static bool needsToggle(const QString& description) { return social_profile::descriptionNeedsToggle(description); }
};
