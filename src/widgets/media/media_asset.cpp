/*
 * Converts media assets between the struct and the maps that views pass around, and works out the
 * values a viewer derives from them: opening index, title, page key, file name and MIME type. The
 * calls QML makes go through fromVariant or toVariant, so defaults for missing fields are decided
 * in one place. Only opening a video needs state, the weakly held root with its URL opener.
 */
#include "widgets/media/media_asset.h"

#include "app/app_services.h"
#include "utils/url_opener.h"

#include <QUrl>

#include <algorithm>

QString MediaAsset::accessibilityLabel() const
{
    return isVideo() ? QStringLiteral("Video preview, tap to play") : QStringLiteral("Media preview");
}

MediaAsset MediaAsset::fromVariant(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    MediaAsset asset;
    bool known = false;
    const int type = map.value(QStringLiteral("type")).toInt(&known);
    // A missing type or one that is not a number leaves known false, and a number other than Video
    // fails the comparison; both read as an image.
    asset.type = known && type == MediaAssetType::Video ? MediaAssetType::Video : MediaAssetType::Image;
    asset.url = map.value(QStringLiteral("url")).toString();
    asset.thumbnailUrl = map.value(QStringLiteral("thumbnailUrl")).toString();
    bool hasRatio = false;
    const double ratio = map.value(QStringLiteral("aspectRatio")).toDouble(&hasRatio);
    // An absent ratio stays unset, and toVariant then leaves the key out, so a round trip keeps
    // the difference between none and zero.
    if (hasRatio) asset.aspectRatio = ratio;
    return asset;
}

QVariantMap MediaAsset::toVariant() const
{
    QVariantMap map{{QStringLiteral("type"), int(type)}, {QStringLiteral("url"), url}, {QStringLiteral("thumbnailUrl"), thumbnailUrl}};
    if (aspectRatio) map.insert(QStringLiteral("aspectRatio"), *aspectRatio);
    return map;
}

namespace media_viewer {
int clampedIndex(int index, int count)
{
    // std::clamp needs a low bound no greater than the high one, which an empty list would break.
    // With 5 items, 9 becomes 4 and -2 becomes 0.
    if (count <= 0) return 0;
    return std::clamp(index, 0, count - 1);
}

QString positionTitle(int index, int count)
{
    return QStringLiteral("%1 / %2").arg(index + 1).arg(count);
}

QString pageKey(const MediaAsset& asset, int index)
{
    // The index keeps the keys apart when one url appears twice in a list.
    return (asset.isVideo() ? QStringLiteral("video:") : QStringLiteral("image:")) + QString::number(index) + QLatin1Char(':') + asset.url;
}

QString filenameFor(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (parsed.isValid()) {
        // Splitting comes before decoding, so an encoded slash does not divide a segment. The
        // query is not part of the path: "/a/my%20cat.png?w=2" gives "my cat.png".
        const QStringList segments = parsed.path(QUrl::FullyEncoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!segments.isEmpty()) return QUrl::fromPercentEncoding(segments.last().toUtf8());
    }
    return QStringLiteral("image.jpg");
}

QString mimeTypeFor(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : fileName.sliced(dot + 1).toLower();
    for (const char* known : {"png", "gif", "webp", "heic"}) {
        if (extension == QLatin1String(known)) return QStringLiteral("image/") + extension;
    }
    return QStringLiteral("image/jpeg");
}
} // namespace media_viewer

QVariantMap MediaAssets::image(const QString& url)
{
    MediaAsset asset;
    asset.url = url;
    return asset.toVariant();
}

QVariantMap MediaAssets::video(const QString& url, const QString& thumbnailUrl)
{
    MediaAsset asset;
    asset.type = MediaAssetType::Video;
    asset.url = url;
    asset.thumbnailUrl = thumbnailUrl;
    return asset.toVariant();
}

MediaAssets::MediaAssets(AppServices* root, QObject* parent)
    : QObject(parent)
    , m_root(root)
{
}

MediaAssets* MediaAssets::create(QQmlEngine* engine, QJSEngine*) { return new MediaAssets(AppServices::of(engine)); }

bool MediaAssets::openVideo(const QVariant& asset) const
{
    const QUrl url(MediaAsset::fromVariant(asset).url);
    // The checks run left to right, so the opener is reached only with an acceptable url and a
    // root that still exists.
    return url.isValid() && UrlOpener::isOpenable(url) && m_root && m_root->urls().openExternal(url);
}
