pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The progress dialog of the settings menu's log upload. Closing it leaves the upload running;
// its toast tells how it went.
Popup {
    id: root
    property LogUploadController controller: null

    objectName: "logUploadDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 24
    width: 320
    visible: root.controller !== null && root.controller.dialogVisible
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: if (root.controller) root.controller.dismissDialog()

    background: Rectangle {
        radius: 14
        color: AppTheme.bgCard
        border.color: AppTheme.bdrNeutral
        border.width: 1
    }

    contentItem: ColumnLayout {
        spacing: 16
        RowLayout {
            spacing: 12
            CircularLoader { size: 20 }
            Text {
                Layout.fillWidth: true
                text: qsTr("Uploading logs...")
                color: AppTheme.txtPrimary
                font: AppTheme.font(15, 600)
            }
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: qsTr("You can close this window; you will be told when the upload is done.")
            color: AppTheme.txtSecondary
            font: AppTheme.font(13, 400)
        }
        TextActionButton {
            objectName: "logUploadDialogClose"
            Layout.alignment: Qt.AlignRight
            text: qsTr("Close")
            onClicked: if (root.controller) root.controller.dismissDialog()
        }
    }
}
