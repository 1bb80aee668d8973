import QtQuick
import QtQuick.Layouts
import Morvane

// A tab with nothing to show: the icon, the title and the message, and "Try again" after a
// failed first load.
Item {
    id: root
    property string title
    property string message
    property bool failed: false
    signal retry()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 10
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: root.failed ? "circleAlert" : "users"
            size: 64
            color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.5)
        }
        Text {
            objectName: "emptyTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.txtPrimary
            font: AppTheme.font(20, 600)
        }
        Text {
            objectName: "emptyMessage"
            Layout.fillWidth: true
            visible: root.message.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.txtSecondary
            font: AppTheme.font(16, 400)
        }
        PrimaryButton {
            objectName: "emptyRetry"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            visible: root.failed
            text: qsTr("Try again")
            onClicked: root.retry()
        }
    }
}
