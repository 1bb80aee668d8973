#pragma once

// The read-only contents shown from one URL (a signed download link as a rule; the panel may
// swap it for a fresh one): images, PDF, Word and PowerPoint files, and the played video and
// audio. They differ only in their kind word; the fingerprint is that word, ":" and the URL.

#include "models/document_format.h"
#include "services/artifact_panel/artifact.h"

class UrlArtifact : public Artifact {
    Q_OBJECT
public:
    const QString& url() const { return m_url; }
    QString kind() const override { return m_kind; }
    QString fingerprint() const override { return m_kind + QLatin1Char(':') + m_url; }

protected:
    UrlArtifact(QString kind, QString url, QObject* parent)
        : Artifact(parent)
        , m_kind(std::move(kind))
        , m_url(std::move(url))
    {
    }

private:
    QString m_kind;
    QString m_url;
};

template<DocumentFormat Format>
class FormatUrlArtifact final : public UrlArtifact {
public:
    explicit FormatUrlArtifact(QString url, QObject* parent = nullptr)
        : UrlArtifact(document_format::kindWord(Format), std::move(url), parent)
    {
    }
};

using ImageArtifact = FormatUrlArtifact<DocumentFormat::image>;
using PdfArtifact = FormatUrlArtifact<DocumentFormat::pdf>;
using DocxArtifact = FormatUrlArtifact<DocumentFormat::docx>;
using PptxArtifact = FormatUrlArtifact<DocumentFormat::pptx>;
// Played from its URL; its player comes with the media views.
using VideoArtifact = FormatUrlArtifact<DocumentFormat::video>;
using AudioArtifact = FormatUrlArtifact<DocumentFormat::audio>;
