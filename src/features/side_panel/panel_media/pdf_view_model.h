#pragma once

// The PDF shown in the panel: its page in a web view under a strip of three actions (download,
// open in the browser, copy the link). An expired link is refreshed once, and only for a PDF
// with a backend id (ExpiringPageViewModel); the view's page, its download and its copied link
// share one current link, so a refresh by either is what the others use.

#include "features/side_panel/panel_media/expiring_page.h"
#include "features/side_panel/panel_media/signed_download.h"

class PdfViewModel : public ExpiringPageViewModel {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY panelChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString downloadLabel READ downloadLabel NOTIFY savingChanged)
public:
    explicit PdfViewModel(QObject* parent = nullptr);

    const QString& title() const { return m_title; }
    bool saving() const { return m_download.saving(); }
    QString downloadLabel() const { return saving() ? QStringLiteral("Saving…") : QStringLiteral("Download"); }

    Q_INVOKABLE void download() { m_download.download(); }
    SignedDownloader& downloader() { return m_download; }
    // The current link on the clipboard, and the toast "Link copied".
    Q_INVOKABLE void copyLink();
    // The current link in the system browser when it parses as an http or https address;
    // anything else does nothing.
    Q_INVOKABLE void openExternal();

Q_SIGNALS:
    void savingChanged();

protected:
    void readArtifact(ArtifactPanelController& panel) override;

private:
    SignedDownloader m_download;
    QString m_title;
};
