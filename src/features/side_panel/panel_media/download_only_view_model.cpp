/*
 * Offers a Word or PowerPoint file for download instead of rendering it. Setting the panel reads
 * its open artifact once and builds a downloader for that format, which does the saving and whose
 * saving signal is passed on.
 */
#include "features/side_panel/panel_media/download_only_view_model.h"

#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/docx_artifact.h"
#include "features/side_panel/buffers/pptx_artifact.h"

DownloadOnlyViewModel::DownloadOnlyViewModel(QObject* parent)
    : QObject(parent)
{
}

void DownloadOnlyViewModel::setPanel(ArtifactPanelController* panel)
{
    if (m_panel == panel) return;
    m_panel = panel;
    const auto* open = panel && panel->openArtifact() ? &*panel->openArtifact() : nullptr;
    const auto* file = open ? qobject_cast<const UrlArtifact*>(open->artifact.data()) : nullptr;
    // qobject_cast gives null for null, so a missing panel, no open artifact and another kind of
    // file all end up here as not known, and no downloader is built.
    const bool known = qobject_cast<const DocxArtifact*>(file) || qobject_cast<const PptxArtifact*>(file);
    if (known) {
        m_format = qobject_cast<const PptxArtifact*>(file) ? DocumentFormat::pptx : DocumentFormat::docx;
        m_title = open->title;
        // The format is fixed when a downloader is built, so a new file needs a new one.
        delete m_download;
        m_download = new SignedDownloader(SignedDownloader::downloadOnly(m_format), this);
        connect(m_download, &SignedDownloader::savingChanged, this, &DownloadOnlyViewModel::savingChanged);
        m_download->setSource(panel, file->url(), open->backendArtifactId, m_title);
    }
    Q_EMIT panelChanged();
}

QString DownloadOnlyViewModel::subtitle() const
{
    return m_format == DocumentFormat::pptx ? QStringLiteral("Ready to download. Presentations open in PowerPoint or Keynote.")
                                            : QStringLiteral("Ready to download. Word documents open in Word or Pages.");
}

QString DownloadOnlyViewModel::iconName() const
{
    // Word and PowerPoint files alike show a document: their pages differ only in format and line.
    return QStringLiteral("fileText");
}

void DownloadOnlyViewModel::download()
{
    // There is no downloader until a known file has been read, so a call before that does nothing.
    if (m_download) m_download->download();
}
