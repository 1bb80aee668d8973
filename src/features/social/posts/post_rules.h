#pragma once

// What a post card and a comment tile show, decided from their inputs: the relative time, the
// avatar letter, the video time text, the media a post shows and the place of a focused card.

#include "features/social/records/sm_account.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// One post in the form the list draws, whatever shape it came in.
struct NormalizedPost {
    QString id;
    std::optional<QString> text;
    std::optional<QString> imageUrl;
    QStringList imageUrls;
    std::optional<QString> videoUrl;
    bool isVideo = false;
    std::optional<QString> contentType;
    std::optional<Json> metrics;
    std::optional<QDateTime> timestamp;
    qint64 likeCount = 0;
    qint64 commentCount = 0;
    qint64 shareCount = 0;
};

// A post as a host hands it in: a connected account's record, or a public page's raw object
// (any other JSON value reads as an unknown item).
using PostInput = std::variant<FacebookPost, InstagramPost, Json>;

namespace post_rules {

NormalizedPost fromFacebook(const FacebookPost& post);
NormalizedPost fromInstagram(const InstagramPost& post);
// index: the item's position, for the ids of items that have none ("scraped_<i>", "unknown_<i>").
NormalizedPost fromMap(const Json& post, int index);
NormalizedPost normalize(const PostInput& post, int index);

// The same post: equal ids, or equal parts after the last "_" (a side without one counts whole).
bool postIdMatches(const QString& postId, const QString& focusId);

// "Just now", "<m>m ago", "<h>h ago", "<d>d ago" up to 30 days, then month/day/year in the time
// stamp's own zone; a time in the future reads "Just now".
QString formatTime(const QDateTime& time, const QDateTime& now);
// "00:05", "59:59", "1:02:05".
QString formatDuration(qint64 ms);
// The first character (a whole code point) upper-cased, "?" for none.
QString avatarLetter(const std::optional<QString>& name);

// The pictures a card shows: imageUrls, else the one imageUrl, else none.
QStringList cardImages(const NormalizedPost& post);
enum class Media { None, Video, Grid };
Media mediaOf(const NormalizedPost& post);

// The contentY that shows an item at the alignment (0: its top at the view's top, 1: its bottom
// at the view's bottom), kept inside the content.
double scrollTarget(double itemY, double itemHeight, double viewHeight, double contentHeight, double alignment = 0.1);

} // namespace post_rules
