pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer

// The three composer modes as one segmented control; a choice is reported, never applied here.
Rectangle {
    id: root
    objectName: "modeToggle"
    property int mode: 1
    signal modeChosen(int mode)

    implicitWidth: row.implicitWidth + 6
    implicitHeight: 32
    radius: 16
    color: AppTheme.bgSecondary
    border.width: 0.5
    border.color: AppTheme.bdrLight

    Row {
        id: row
        x: 3
        y: 3
        Repeater {
            model: ["You", "You + AI", "AI"]
            delegate: Rectangle {
                id: option
                required property int index
                required property string modelData
                objectName: "modeOption" + index
                readonly property bool selected: option.index === root.mode
                width: label.implicitWidth + 28
                height: 26
                radius: 13
                color: option.selected ? AppTheme.bgCard : AppTheme.transparent
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: option.modelData
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, option.selected ? 600 : 500)
                    color: option.selected ? AppTheme.txtPrimary : AppTheme.txtSecondary
                }
                TapHandler { onTapped: root.modeChosen(option.index) }
            }
        }
    }
}
