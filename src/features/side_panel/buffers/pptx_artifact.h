#pragma once

// A PowerPoint file, shown from its URL and downloaded, never edited here.

#include "features/side_panel/buffers/url_artifact.h"

class PptxArtifact final : public UrlArtifact {
    Q_OBJECT
public:
    explicit PptxArtifact(QString url, QObject* parent = nullptr)
        : UrlArtifact(DocumentFormat::pptx, std::move(url), parent)
    {
    }
};
