#pragma once

// A Word document, shown from its URL and downloaded, never edited here.

#include "features/side_panel/buffers/url_artifact.h"

class DocxArtifact final : public UrlArtifact {
    Q_OBJECT
public:
    explicit DocxArtifact(QString url, QObject* parent = nullptr)
        : UrlArtifact(DocumentFormat::docx, std::move(url), parent)
    {
    }
};
