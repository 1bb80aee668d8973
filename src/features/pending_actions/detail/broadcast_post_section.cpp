/*
 * Holds one parsed broadcast post and derives the view's values from it on demand. setRecord
 * replaces the post and emits changed, after which the bindings call the getters again. Nothing
 * derived is stored, so the getters cannot disagree with the post.
 */
#include "broadcast_post_section.h"

#include "models/pending_action.h"
#include "theme/app_theme.h"
#include "utils/provider_icons.h"

#include <QFile>

BroadcastPostSection::BroadcastPostSection(QObject* parent)
    : QObject(parent)
{
}

void BroadcastPostSection::setRecord(const Json& record)
{
    m_post = pending_action::BroadcastPost::fromRecord(record);
    Q_EMIT changed();
}

QColor BroadcastPostSection::platformColor() const { return AppTheme::platformColor(m_post.platform); }

// The same asset needs two spellings: QFile finds embedded resources under ":/", while QML loads
// them by a "qrc:/" URL. An unknown provider or an asset that is not built in gives an empty
// string.
QString BroadcastPostSection::platformIcon() const
{
    const std::optional<QString> asset = providerIconAsset(m_post.platform.toLower());
    if (!asset || !QFile::exists(QStringLiteral(":/") + *asset)) return {};
    return QStringLiteral("qrc:/") + *asset;
}

QString BroadcastPostSection::expiresText() const
{
    return m_post.expiresAt.isEmpty() ? QString() : QStringLiteral("Expires: ") + m_post.expiresAt;
}

namespace {
// The tile picture falls back to the media's own URL, but videoThumbnail stays empty then, which
// lets the view tell a real thumbnail from the fallback.
QVariantList postTiles(const QList<pending_action::PostMedia>& media)
{
    QVariantList out;
    for (const auto& item : media) {
        out.append(QVariantMap{{QStringLiteral("thumbnail"), item.thumbnailUrl.isEmpty() ? item.url : item.thumbnailUrl},
                               {QStringLiteral("videoThumbnail"), item.thumbnailUrl}});
    }
    return out;
}
} // namespace

QVariantList BroadcastPostSection::images() const { return postTiles(m_post.images); }
QVariantList BroadcastPostSection::videos() const { return postTiles(m_post.videos); }

QVariantList BroadcastPostSection::documents() const
{
    QVariantList out;
    // Counts named documents as well, so an unnamed one carries its place in the list: after
    // "a.pdf" comes "Document 2".
    int n = 0;
    for (const auto& item : m_post.documents) {
        ++n;
        out.append(QVariantMap{{QStringLiteral("label"),
                                item.filename.isEmpty() ? QStringLiteral("Document ") + QString::number(n) : item.filename}});
    }
    return out;
}

bool BroadcastPostSection::processed() const { return pending_action::isProcessed(m_post.status); }

// An outcome other than these three gives an empty text.
QString BroadcastPostSection::processedText() const
{
    const QString kind = processedKind();
    if (kind == QLatin1String("approved")) return QStringLiteral("This action has been approved");
    if (kind == QLatin1String("rejected")) return QStringLiteral("This action was declined");
    if (kind == QLatin1String("expired")) return QStringLiteral("This action has expired");
    return {};
}

// Without a platform name the sentence says "the platform", to avoid a gap in the wording.
QString BroadcastPostSection::postedHint() const
{
    const QString name = platformName();
    return name.isEmpty() ? QStringLiteral("Once you have posted this on the platform, mark it done here so I can track it.")
                          : QStringLiteral("Once you have posted this on ") + name
            + QStringLiteral(", mark it done here so I can track it.");
}

// Returns the media entries themselves, not the view's maps; an unknown kind gives an empty list.
QList<pending_action::PostMedia> BroadcastPostSection::mediaOf(const QString& kind) const
{
    if (kind == QLatin1String("images")) return m_post.images;
    if (kind == QLatin1String("videos")) return m_post.videos;
    if (kind == QLatin1String("documents")) return m_post.documents;
    return {};
}
