import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// The side panel's frame: the header, then the locked or the read-only banner, the error
// banner, then the body of the open artifact or a placeholder. It draws nothing while the
// controller holds nothing. What it shows comes from the controller's ArtifactPanelFrame, which
// rebuilds after the frame of each controller notification.
Rectangle {
    id: root
    objectName: "artifactPanel"
    property ArtifactPanelController panel: null
    readonly property ArtifactPanelFrame frame: root.panel ? root.panel.frame as ArtifactPanelFrame : null
    // The artifact and the component the body was made for: a new artifact object gets a new view.
    property QtObject bodyArtifact: null
    property string bodySource

    visible: !!root.frame && root.frame.state !== ArtifactPanelFrame.Empty
    color: AppTheme.panelSurface

    onFrameChanged: root.syncBody()
    Connections {
        target: root.frame
        function onRebuilt() { root.syncBody() }
    }

    function shows(state: int): bool {
        return !!root.frame && root.frame.state === state
    }

    function syncBody() {
        const artifact = root.shows(ArtifactPanelFrame.Open) ? root.frame.artifact : null
        const source = artifact ? String(root.frame.bodyUrl) : ""
        if (artifact === root.bodyArtifact && source === root.bodySource) return
        root.bodyArtifact = artifact
        root.bodySource = source
        if (source.length === 0) {
            bodyLoader.source = ""
            return
        }
        // A body that acts through a model of its own gets the one the frame made for it.
        const properties = { panel: root.panel, artifact: artifact, frame: root.frame }
        if (root.frame.bodyModel) properties.viewModel = root.frame.bodyModel
        bodyLoader.setSource(root.frame.bodyUrl, properties)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ArtifactPanelHeader {
            objectName: "artifactPanelHeader"
            Layout.fillWidth: true
            frame: root.frame
            onSnack: message => snackBar.show(message)
        }
        PanelBanner {
            objectName: "panelLockedBanner"
            Layout.fillWidth: true
            visible: !!root.frame && root.frame.banner === ArtifactPanelFrame.LeaseLocked
            iconName: "lock"
            text: root.frame ? root.frame.bannerText : ""
        }
        PanelBanner {
            objectName: "panelReadOnlyBanner"
            Layout.fillWidth: true
            visible: !!root.frame && root.frame.banner === ArtifactPanelFrame.ReadOnlySource
            warning: false
            iconName: "lock"
            text: root.frame ? root.frame.bannerText : ""
        }
        PanelBanner {
            objectName: "panelErrorBanner"
            Layout.fillWidth: true
            visible: root.shows(ArtifactPanelFrame.Open) && root.frame.errorBanner.length > 0
            text: root.frame ? root.frame.errorBanner : ""
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                id: bodyLoader
                objectName: "panelBody"
                anchors.fill: parent
                visible: root.shows(ArtifactPanelFrame.Open)
            }
            PanelPlaceholder {
                objectName: "panelLoadingPlaceholder"
                anchors.fill: parent
                visible: root.shows(ArtifactPanelFrame.Loading)
                loading: true
                text: root.frame ? root.frame.placeholderText : ""
            }
            PanelPlaceholder {
                objectName: "panelErrorPlaceholder"
                anchors.fill: parent
                visible: root.shows(ArtifactPanelFrame.Failed)
                text: root.frame ? root.frame.placeholderText : ""
            }
        }
    }
    SnackBar {
        id: snackBar
        objectName: "panelSnackBar"
    }
}
