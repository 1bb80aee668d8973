#pragma once

// The read-only contents shown from one URL (a signed download link as a rule; the panel may
// swap it for a fresh one): images, PDF, Word and PowerPoint files, and the played video and
// audio. Each kind is its own class (in its own file), so that qobject_cast tells them apart;
// the fingerprint is the kind word, ":" and the URL.

#include "models/document_format.h"
#include "services/artifact_panel/artifact.h"

class UrlArtifact : public Artifact {
    Q_OBJECT
public:
    const QString& url() const { return m_url; }
    QString kind() const override { return document_format::kindWord(m_format); }
    QString fingerprint() const override { return kind() + QLatin1Char(':') + m_url; }

protected:
    UrlArtifact(DocumentFormat format, QString url, QObject* parent)
        : Artifact(parent)
        , m_format(format)
        , m_url(std::move(url))
    {
    }

private:
    DocumentFormat m_format;
    QString m_url;
};
