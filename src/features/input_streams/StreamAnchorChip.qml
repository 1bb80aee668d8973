import QtQuick
import QtQuick.Layouts
import Morvane

// The subject a stream is anchored to: a small icon and "Watching: <name>", or "Anchored to a
// subject" when the stream names none.
Rectangle {
    id: root
    property string text

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: height / 2
    color: AppTheme.bgSecondary
    border.color: AppTheme.bdrLight
    border.width: 1

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Icon { name: "target"; size: 12; color: AppTheme.txtSecondary }
        Text {
            objectName: "anchorText"
            text: root.text
            textFormat: Text.PlainText
            color: AppTheme.txtSecondary
            font: AppTheme.font(12, 500)
        }
    }
}
