import QtQuick
import Morvane
import Morvane.SidePanel

// The stand-in for a kind whose view has not landed: its title, a line of guidance and a
// download button.
Rectangle {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null
    // The download the frame made for this view.
    required property PanelDownloadAction viewModel

    color: AppTheme.documentCanvas

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 12
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.frame ? root.frame.formatIcon : "file"
            size: 40
            color: AppTheme.txtTertiary
        }
        Text {
            objectName: "downloadOnlyTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.frame ? root.frame.title : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: AppTheme.font(16, Font.Bold)
            color: AppTheme.txtPrimary
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Ready to download.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13)
            color: AppTheme.txtSecondary
        }
        PrimaryButton {
            objectName: "downloadOnlyButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.viewModel.busy ? qsTr("Saving") : qsTr("Download")
            enabled: !root.viewModel.busy
            onClicked: root.viewModel.download()
        }
    }
}
