import QtQuick
import QtQuick.Layouts
import Morvane

// A profile that did not load: the warning, what failed, and Retry.
CleanContainer {
    id: root
    property string text
    signal retry()
    padding: 16
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Icon { name: "warning"; size: 20; color: AppTheme.warningClr }
        Text {
            objectName: "profileErrorText"
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: AppTheme.font(13)
            color: AppTheme.txtSecondary
        }
        TextActionButton {
            objectName: "profileRetry"
            text: qsTr("Retry")
            textColor: AppTheme.accent
            horizontalPadding: 8
            verticalPadding: 4
            onClicked: root.retry()
        }
    }
}
