#pragma once

// The stand-in for the formats the panel does not render (Word and PowerPoint files): the
// title, a line of guidance and a download button, with the one refresh of an expired link
// for a file the server knows (SignedDownloader).

#include "features/side_panel/panel_media/signed_download.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include "features/side_panel/controller/artifact_panel_controller.h"

class DownloadOnlyViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("features/side_panel/controller/artifact_panel_controller.h")
    Q_PROPERTY(ArtifactPanelController* panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(QString title READ title NOTIFY panelChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY panelChanged)
    // The icon's name in the kit's icon set.
    Q_PROPERTY(QString iconName READ iconName NOTIFY panelChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
public:
    explicit DownloadOnlyViewModel(QObject* parent = nullptr);

    ArtifactPanelController* panel() const { return m_panel; }
    // Reads the open Word or PowerPoint file.
    void setPanel(ArtifactPanelController* panel);
    const QString& title() const { return m_title; }
    QString subtitle() const;
    QString iconName() const;
    bool saving() const { return m_download ? m_download->saving() : false; }
    SignedDownloader* downloader() const { return m_download; }

    Q_INVOKABLE void download();

Q_SIGNALS:
    void panelChanged();
    void savingChanged();

private:
    QPointer<ArtifactPanelController> m_panel;
    QString m_title;
    DocumentFormat m_format = DocumentFormat::docx;
    SignedDownloader* m_download = nullptr;
};
