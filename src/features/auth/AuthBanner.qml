import QtQuick
import QtQuick.Layouts
import Morvane

// The error or success note of the sign-in pages: a faintly tinted box with an icon and the
// message. `success` picks the green form.
Item {
    id: root
    property string text
    property bool success: false

    readonly property color tone: root.success ? AuthLayoutStyle.successGreen : AuthLayoutStyle.errorRed

    implicitHeight: row.implicitHeight + 24
    implicitWidth: row.implicitWidth + 24

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: AppTheme.withOpacity(root.tone, 0.04)
        border.width: 1
        border.color: AppTheme.withOpacity(root.tone, 0.12)
    }
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10
        Icon {
            Layout.alignment: Qt.AlignTop
            name: root.success ? "circleCheck" : "circleAlert"
            size: 18
            color: root.tone
        }
        Text {
            objectName: "bannerText"
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(14, 500)
            color: root.success ? AuthLayoutStyle.successText : AuthLayoutStyle.errorRed
        }
    }
}
