#pragma once

// The broadcast post of a pending action as the detail page reads it: the post's text and
// media from the top-level `content`, the publishing facts from `platformConfig`, and the
// header lines. Pure reads of the record; every value falls back when missing or mistyped.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace pending_action {

struct PostMedia {
    QString url;
    QString thumbnailUrl;
    QString filename; // as sent; may be a path, empty when missing
};

struct BroadcastPost {
    QString platform;          // `platform` as sent
    QString action;            // `action`
    QString requester;         // `leaderName`, else `invokingUserId`
    QString campaignName;
    QString status;
    QString reason;
    QString expiresAt;         // verbatim
    QString contentText;       // `content`.`text`, else `caption`; a content that is no map, as text
    QList<PostMedia> images;   // media of `type` exactly "IMAGE"
    QList<PostMedia> videos;   // media of `type` exactly "VIDEO"
    QList<PostMedia> documents;
    bool supportsApiPosting = false; // only the JSON true counts
    std::optional<QString> configuredPlatformName;
    std::optional<QString> platformWebUrl;
    std::optional<QString> platformAppScheme;

    static BroadcastPost fromRecord(const Json& record);

    // `platformConfig`.`platformName`, else the platform upper-cased, else "Platform".
    QString platformName() const;
    // "<requester> is requesting your approval", or "Approval requested".
    QString headerTitle() const;
    // The action upper-cased, the campaign and the status, the non-empty ones joined by " • ".
    QString metaLine() const;
    // The reason, unless it is empty or one of the server's internal markers.
    QString visibleReason() const;
    bool hasPreview() const;
};

// The file name a download is saved under: the last segment of the given name (either slash);
// "file_<ms>" when that is empty, "." or "..".
QString downloadFileName(const QString& filename, qint64 nowMs);

// The app schemes a platform's own app may be opened with. Anything else the server names is
// not opened.
QStringList appSchemesFor(const QString& platform);

} // namespace pending_action
