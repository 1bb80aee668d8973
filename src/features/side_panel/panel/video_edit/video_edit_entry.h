#pragma once

// The "Edit" pill of a playing video: it finds ffmpeg first and, only when there is none, asks
// the view for the tool-set setup dialog; once the tools are in place it asks the panel to enter
// video edit mode (without waiting: the panel reports its own failures). While the panel enters
// edit mode the pill shows "Opening…" and ignores taps.

#include "features/side_panel/video/video_tools_setup.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class ArtifactPanelController;

struct VideoToolsSetupForeign {
    Q_GADGET
    QML_FOREIGN(VideoToolsSetup)
    QML_NAMED_ELEMENT(VideoToolsSetup)
    QML_UNCREATABLE("made by the video edit entry")
};

class VideoEditEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ArtifactPanelController* panel READ panel WRITE setPanel NOTIFY changed)
    Q_PROPERTY(bool opening READ opening NOTIFY changed)
public:
    explicit VideoEditEntry(QObject* parent = nullptr);

    ArtifactPanelController* panel() const { return m_panel; }
    void setPanel(ArtifactPanelController* panel);
    bool opening() const;

    Q_INVOKABLE void activate();
    // The answer of the setup dialog.
    Q_INVOKABLE void setupFinished(bool installed);

Q_SIGNALS:
    void changed();
    // No ffmpeg here: the view shows the setup dialog over this run (owned by the entry).
    void setupNeeded(VideoToolsSetup* setup);

private:
    QPointer<ArtifactPanelController> m_panel;
    QPointer<VideoToolsSetup> m_setup;
    bool m_locating = false;
};
