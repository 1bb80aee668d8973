/*
 * Holds a deck's server id, link and content hash, and derives the fingerprint from the id and the
 * hash alone, so a new link by itself leaves the fingerprint as it was.
 */
#include "features/side_panel/buffers/deck_artifact.h"

DeckArtifact::DeckArtifact(QString backendArtifactId, std::optional<QString> title, QString downloadUrl,
                           std::optional<QString> contentHash, QObject* parent)
    : Artifact(parent)
    , m_backendArtifactId(std::move(backendArtifactId))
    , m_title(std::move(title))
    , m_downloadUrl(std::move(downloadUrl))
    , m_contentHash(std::move(contentHash))
{
    Q_ASSERT(!m_backendArtifactId.isEmpty());
}

QString DeckArtifact::fingerprint() const
{
    // An empty hash counts as none: id "d1" with hash "" gives "deck:d1:unknown".
    const QString hash = m_contentHash && !m_contentHash->isEmpty() ? *m_contentHash : QStringLiteral("unknown");
    return QStringLiteral("deck:") + m_backendArtifactId + QLatin1Char(':') + hash;
}

void DeckArtifact::forgetFingerprint()
{
    m_contentHash.reset();
    notify();
}

void DeckArtifact::updateAfterSave(QString contentHash, QString downloadUrl)
{
    m_contentHash = std::move(contentHash);
    m_downloadUrl = std::move(downloadUrl);
    notify();
}

void DeckArtifact::adoptRefreshedLink(QString downloadUrl)
{
    // An empty link is ignored and the old one kept.
    if (!downloadUrl.isEmpty()) m_downloadUrl = std::move(downloadUrl);
}
