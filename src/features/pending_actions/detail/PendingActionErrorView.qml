import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// The load failed: the text and "Try Again".
ColumnLayout {
    id: root
    property string text
    signal retryClicked()

    spacing: 16
    Icon {
        Layout.alignment: Qt.AlignHCenter
        name: "circleAlert"
        size: 56
        color: AppTheme.withOpacity(AppTheme.declinedClr, 0.5)
    }
    Text {
        objectName: "errorText"
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        text: root.text.length > 0 ? root.text : qsTr("Something went wrong")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(18, 600)
        color: AppTheme.txtPrimary
    }
    PrimaryButton {
        objectName: "retryButton"
        Layout.alignment: Qt.AlignHCenter
        text: qsTr("Try Again")
        onClicked: root.retryClicked()
    }
}
