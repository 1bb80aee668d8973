#pragma once

// One picture or video shown outside the side panel (the chat's image cards, a task's
// attachments, an ad's creatives), and the pure rules of the tiles and the viewer that show it.
// Views hand assets around as maps ("type": a MediaAssetType, "url", "thumbnailUrl",
// "aspectRatio"), made by MediaAssets.image() / video() or by a controller.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppServices;
class QJSEngine;
class QQmlEngine;

namespace MediaAssetType {
Q_NAMESPACE
QML_ELEMENT
enum Value { Image, Video };
Q_ENUM_NS(Value)
} // namespace MediaAssetType

struct MediaAsset {
    MediaAssetType::Value type = MediaAssetType::Image;
    QString url;          // the image file, or the video itself
    QString thumbnailUrl; // a still for a video; empty when none
    std::optional<double> aspectRatio; // carried for the caller

    bool isVideo() const { return type == MediaAssetType::Video; }
    // What a tile draws: the thumbnail of a video that has one, else the url.
    QString pictureUrl() const { return isVideo() && !thumbnailUrl.isEmpty() ? thumbnailUrl : url; }
    QString accessibilityLabel() const;

    // A map as the views hold it; a missing or unknown type reads as an image.
    static MediaAsset fromVariant(const QVariant& value);
    QVariantMap toVariant() const;
};

namespace media_viewer {
// The position a viewer opens on: the index limited to the list (0 for an empty one).
int clampedIndex(int index, int count);
// "2 / 5".
QString positionTitle(int index, int count);
// A page's identity: "image:" or "video:", the index, ":" and the url.
QString pageKey(const MediaAsset& asset, int index);
// The last non-empty segment of the url's path; "image.jpg" when the url does not parse or has none.
QString filenameFor(const QString& url);
// By the text after the name's last ".", in any case: png, gif, webp and heic as image/<it>,
// anything else image/jpeg.
QString mimeTypeFor(const QString& fileName);
} // namespace media_viewer

// The rules as the views call them; an engine's videos open through its root's URL opener.
class MediaAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // root: whose URL opener plays videos outside the app; none: they do not open.
    explicit MediaAssets(AppServices* root, QObject* parent = nullptr);
    static MediaAssets* create(QQmlEngine* engine, QJSEngine*);
    Q_INVOKABLE static QVariantMap image(const QString& url);
    Q_INVOKABLE static QVariantMap video(const QString& url, const QString& thumbnailUrl = {});
    Q_INVOKABLE static bool isVideo(const QVariant& asset) { return MediaAsset::fromVariant(asset).isVideo(); }
    Q_INVOKABLE static QString pictureUrl(const QVariant& asset) { return MediaAsset::fromVariant(asset).pictureUrl(); }
    Q_INVOKABLE static QString accessibilityLabel(const QVariant& asset) { return MediaAsset::fromVariant(asset).accessibilityLabel(); }
    // A video opens in the system's application for it (http and https only); false when refused.
    Q_INVOKABLE bool openVideo(const QVariant& asset) const;

private:
    QPointer<AppServices> m_root;
};
