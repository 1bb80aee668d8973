#pragma once

// A deck document kept on the server. Its fingerprint is "deck:", the backend id, ":" and the
// content hash, or "unknown" while no hash is known (before the first save, or after the deck
// was changed elsewhere and the hash forgotten).

#include "services/artifact_panel/artifact.h"

class DeckArtifact : public Artifact {
    Q_OBJECT
public:
    // The id must not be empty: a deck is always one the server knows.
    DeckArtifact(QString backendArtifactId, std::optional<QString> title, QString downloadUrl,
                 std::optional<QString> contentHash, QObject* parent = nullptr);

    QString kind() const override { return QStringLiteral("deck"); }
    QString fingerprint() const override;

    const QString& backendArtifactId() const { return m_backendArtifactId; }
    const std::optional<QString>& title() const { return m_title; }
    const QString& downloadUrl() const { return m_downloadUrl; }
    const std::optional<QString>& contentHash() const { return m_contentHash; }

    // Clears the content hash and notifies.
    void forgetFingerprint();
    // Stores what a save or revert of the deck returned, and notifies.
    void updateAfterSave(QString contentHash, QString downloadUrl);
    // A fresh signed link to the same stored version, for the one that ran out. Nothing shown
    // changes, so no listener is notified (the view that refreshed it loads it already).
    void adoptRefreshedLink(QString downloadUrl);

private:
    QString m_backendArtifactId;
    std::optional<QString> m_title;
    QString m_downloadUrl;
    std::optional<QString> m_contentHash;
};
