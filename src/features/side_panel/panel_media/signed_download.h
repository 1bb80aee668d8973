#pragma once

// The download of a panel artifact from its signed link, shared by the deck's header actions,
// the PDF view and the download-only view: fetch the bytes without credentials, save them
// through the save dialog, and when the link has expired refresh it once through the panel
// controller and try again. What differs between them is one Family row. One download at a
// time; a cancelled dialog ends silently; a downloader that is gone after an awaited step
// changes nothing and shows no toast.

#include "models/document_format.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <optional>

class ArtifactPanelController;

namespace signed_download {
// Whether a failure's text names an expired link: "HTTP 410", "HTTP 403" or "HTTP 401", as
// ArtifactIO::fetchUrl words a refused fetch.
bool isExpiredError(const QString& text);
QString failureText(const std::exception_ptr& error);
} // namespace signed_download

class SignedDownloader : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
public:
    struct Family {
        // The format of the saved file's name and of the save dialog.
        DocumentFormat format;
        QString successTitle;
        // Refresh an expired link only when the artifact has a backend id (else always).
        bool refreshNeedsBackendId;
        QString expiredTitle;
        QString expiredMessage;
        QString failedTitle;
        QString failedMessage = QStringLiteral("Please try again.");
    };
    static Family pdf();
    static Family downloadOnly(DocumentFormat format);
    static Family deck();

    SignedDownloader(Family family, QObject* parent = nullptr);

    // What it downloads: the artifact's link (replaced by a refreshed one), its backend id and
    // the title the file is named after.
    void setSource(ArtifactPanelController* panel, QString url, std::optional<QString> backendArtifactId, QString title);
    bool saving() const { return m_saving; }
    const QString& currentUrl() const { return m_currentUrl; }
    // A refreshed link from elsewhere (the view's own refresh).
    void setCurrentUrl(const QString& url) { m_currentUrl = url; }

    // Ignored while saving.
    Q_INVOKABLE void download();
    QCoro::Task<void> run();

Q_SIGNALS:
    void savingChanged();
    // The link was replaced by a refreshed one.
    void currentUrlChanged();

private:
    QCoro::Task<void> attempt(bool isRetry);

    Family m_family;
    QPointer<ArtifactPanelController> m_panel;
    QString m_currentUrl;
    std::optional<QString> m_backendArtifactId;
    QString m_title;
    bool m_saving = false;
};
