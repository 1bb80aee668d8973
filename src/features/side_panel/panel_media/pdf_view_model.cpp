/*
 * Ties the panel's open PDF to a downloader so that the page and the download work from one link.
 * readArtifact hands the link to both, and the constructor's two connections then carry a
 * refreshed link from either side to the other. Copying and opening read currentUrl(), so they
 * follow a refresh too.
 */
#include "features/side_panel/panel_media/pdf_view_model.h"

#include "app/toast_queue.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/side_panel/buffers/pdf_artifact.h"
#include "utils/url_opener.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

PdfViewModel::PdfViewModel(QObject* parent)
    : ExpiringPageViewModel(QStringLiteral("pdf"), QStringLiteral("Couldn't load this PDF. Try again."), true, parent)
    , m_download(SignedDownloader::pdf(), this)
{
    connect(&m_download, &SignedDownloader::savingChanged, this, &PdfViewModel::savingChanged);
    // One current link: a refresh of the page's is the download's, and the other way round.
    connect(this, &ExpiringPageViewModel::stateChanged, this, [this] { m_download.setCurrentUrl(currentUrl()); });
    // The stateChanged sent here runs the handler above, which calls setCurrentUrl. That setter
    // emits nothing, so the two connections can't call each other without end.
    connect(&m_download, &SignedDownloader::currentUrlChanged, this, [this] {
        setUrlOverride(m_download.currentUrl());
        Q_EMIT stateChanged();
    });
}

void PdfViewModel::readArtifact(ArtifactPanelController& panel)
{
    const auto& open = panel.openArtifact();
    const auto* pdf = open ? qobject_cast<const PdfArtifact*>(open->artifact.data()) : nullptr;
    if (!pdf) return;
    m_title = open->title;
    setArtifact(pdf->url(), open->backendArtifactId);
    m_download.setSource(&panel, pdf->url(), open->backendArtifactId, m_title);
}

void PdfViewModel::copyLink()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(currentUrl());
    if (panel()) panel()->tell(QStringLiteral("Link copied"), {}, ToastVariant::success);
}

void PdfViewModel::openExternal()
{
    const QUrl url(currentUrl(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !UrlOpener::isOpenable(url) || !panel() || !panel()->urls()) return;
    panel()->urls()->openExternal(url);
}
