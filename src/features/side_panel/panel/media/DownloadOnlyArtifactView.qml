import QtQuick
import Morvane
import Morvane.SidePanel

// The stand-in for a Word or PowerPoint file: its icon, the title (two lines at most), a line
// of guidance and the download button.
Rectangle {
    id: root
    objectName: "downloadOnlyArtifactView"
    property ArtifactPanelController panel: null
    readonly property DownloadOnlyViewModel model: vm
    color: AppTheme.documentCanvas

    DownloadOnlyViewModel {
        id: vm
        panel: root.panel
    }
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: vm.iconName
            size: 40
            color: AppTheme.txtTertiary
        }
        Text {
            objectName: "downloadOnlyTitle"
            width: parent.width
            text: vm.title
            textFormat: Text.PlainText
            font: AppTheme.font(18, 700)
            color: AppTheme.txtPrimary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            text: vm.subtitle
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        PrimaryButton {
            objectName: "downloadOnlyButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: vm.saving ? "Saving" : "Download"
            iconName: vm.saving ? "" : "download"
            enabled: !vm.saving
            onClicked: vm.download()
        }
    }
}
