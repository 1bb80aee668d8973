#pragma once

// A PDF document shown from its URL.

#include "features/side_panel/buffers/url_artifact.h"

class PdfArtifact final : public UrlArtifact {
    Q_OBJECT
public:
    explicit PdfArtifact(QString url, QObject* parent = nullptr)
        : UrlArtifact(DocumentFormat::pdf, std::move(url), parent)
    {
    }
};
