import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// An own subject: a ticked box that cannot be changed, the text, and its remove control.
Rectangle {
    id: root
    property string text
    signal removeClicked()

    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: AppTheme.withOpacity(AppTheme.accent, 0.06)
    border.width: 1
    border.color: AppTheme.withOpacity(AppTheme.accent, 0.45)

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            implicitWidth: 20
            implicitHeight: 20
            radius: 5
            color: AppTheme.accent
            Icon {
                anchors.centerIn: parent
                name: "check"
                size: 14
                color: AppTheme.onAccent
            }
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: root.text
            textFormat: Text.PlainText
            font: AppTheme.font(16, 700, 0)
            color: AppTheme.txtPrimary
        }
        Item {
            objectName: "customRemove"
            implicitWidth: 28
            implicitHeight: 28
            Icon {
                anchors.centerIn: parent
                name: "close"
                size: 16
                color: AppTheme.txtSecondary
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.removeClicked()
            }
        }
    }
}
