import QtQuick
import QtQuick.Layouts
import Morvane

// The update notice's card inside the toast layer, which hosts it in a loader carrying the
// toast's data and its closeToast().
ElegantCard {
    id: root
    objectName: "updateToastCard"
    readonly property var host: root.parent
    readonly property string title: root.host && root.host.toastData ? root.host.toastData.title : ""
    readonly property string message: root.host && root.host.toastData ? root.host.toastData.message : ""

    function close() { if (root.host && root.host.closeToast) root.host.closeToast() }

    radius: 8
    padding: 16
    implicitWidth: 360

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                Layout.alignment: Qt.AlignTop
                width: 32; height: 32; radius: 16
                color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                Icon { anchors.centerIn: parent; name: "sparkles"; size: 16; color: AppTheme.accent }
            }
            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 4
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(16, 600)
                color: AppTheme.txtPrimary
            }
            Icon {
                objectName: "updateToastClose"
                Layout.alignment: Qt.AlignTop
                name: "close"; size: 16; color: AppTheme.txtTertiary
                TapHandler { onTapped: root.close() }
            }
        }
        Text {
            objectName: "updateToastMessage"
            visible: root.message.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.leftMargin: 44
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14, 300)
            color: AppTheme.txtSecondary
        }
        RowLayout {
            Layout.topMargin: 16
            Layout.leftMargin: 44
            spacing: 8
            PrimaryButton {
                objectName: "updateInstallButton"
                text: "Install"
                borderRadius: 8
                implicitHeight: 44
                onClicked: { AppRoot.update.install(); root.close() }
            }
            TextActionButton {
                objectName: "updateLaterButton"
                text: "Later"
                textColor: AppTheme.txtSecondary
                hoverColor: AppTheme.withOpacity(AppTheme.accent, 0.08)
                pressedColor: AppTheme.withOpacity(AppTheme.accent, 0.16)
                onClicked: root.close()
            }
        }
    }
}
