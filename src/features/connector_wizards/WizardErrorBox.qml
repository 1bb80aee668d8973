import QtQuick
import QtQuick.Layouts
import Morvane

// The wizards' error box: the alert icon and the text in the error colour, on that colour at 8 %.
Rectangle {
    id: box
    objectName: "wizardErrorBox"
    property string text
    readonly property color tone: "#E53E3E"
    visible: box.text.length > 0
    implicitHeight: boxRow.implicitHeight + 24
    radius: 6
    color: Qt.rgba(box.tone.r, box.tone.g, box.tone.b, 0.08)
    RowLayout {
        id: boxRow
        x: 12
        y: 12
        width: box.width - 24
        spacing: 8
        Icon { Layout.alignment: Qt.AlignTop; name: "circleAlert"; size: 18; color: box.tone }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: box.text
            font: AppTheme.font(14, 400, 0)
            color: box.tone
        }
    }
}
