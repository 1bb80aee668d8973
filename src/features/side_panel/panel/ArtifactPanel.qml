import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// The side panel's frame: the header, then the locked or the read-only banner, the error
// banner, then the body of the open artifact or a placeholder. It draws nothing while the
// controller holds nothing. What it shows comes from its ArtifactPanelFrame, which rebuilds
// after the frame of each controller notification.
Rectangle {
    id: root
    objectName: "artifactPanel"
    property ArtifactPanelController panel: null
    readonly property ArtifactPanelFrame frame: frameModel
    // The artifact and the component the body was made for: a new artifact object gets a new view.
    property QtObject bodyArtifact: null
    property string bodySource

    visible: frameModel.state !== ArtifactPanelFrame.Empty
    color: AppTheme.panelSurface

    ArtifactPanelFrame {
        id: frameModel
        objectName: "artifactPanelFrame"
        panel: root.panel
        onRebuilt: root.syncBody()
    }

    function syncBody() {
        const artifact = frameModel.state === ArtifactPanelFrame.Open ? frameModel.artifact : null
        const source = artifact ? String(frameModel.bodyUrl) : ""
        if (artifact === root.bodyArtifact && source === root.bodySource) return
        root.bodyArtifact = artifact
        root.bodySource = source
        if (source.length === 0) {
            bodyLoader.source = ""
            return
        }
        bodyLoader.setSource(frameModel.bodyUrl, { panel: root.panel, artifact: artifact, frame: frameModel })
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ArtifactPanelHeader {
            objectName: "artifactPanelHeader"
            Layout.fillWidth: true
            frame: frameModel
            onSnack: message => snackBar.show(message)
        }
        PanelBanner {
            objectName: "panelLockedBanner"
            Layout.fillWidth: true
            visible: frameModel.banner === ArtifactPanelFrame.LeaseLocked
            iconName: "lock"
            text: frameModel.bannerText
        }
        PanelBanner {
            objectName: "panelReadOnlyBanner"
            Layout.fillWidth: true
            visible: frameModel.banner === ArtifactPanelFrame.ReadOnlySource
            warning: false
            iconName: "lock"
            text: frameModel.bannerText
        }
        PanelBanner {
            objectName: "panelErrorBanner"
            Layout.fillWidth: true
            visible: frameModel.state === ArtifactPanelFrame.Open && frameModel.errorBanner.length > 0
            text: frameModel.errorBanner
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                id: bodyLoader
                objectName: "panelBody"
                anchors.fill: parent
                visible: frameModel.state === ArtifactPanelFrame.Open
            }
            PanelPlaceholder {
                objectName: "panelLoadingPlaceholder"
                anchors.fill: parent
                visible: frameModel.state === ArtifactPanelFrame.Loading
                loading: true
                text: frameModel.placeholderText
            }
            PanelPlaceholder {
                objectName: "panelErrorPlaceholder"
                anchors.fill: parent
                visible: frameModel.state === ArtifactPanelFrame.Failed
                text: frameModel.placeholderText
            }
        }
    }
    SnackBar {
        id: snackBar
        objectName: "panelSnackBar"
    }
}
