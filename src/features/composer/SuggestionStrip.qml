pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer

// A sideways-scrolling row of prompt chips; a tap hands over the chip's prompt, not its label.
// With no chips it takes no space.
Item {
    id: root
    objectName: "suggestionStrip"
    property var chips: []
    property bool topDivider: false
    signal tapped(string prompt)

    visible: root.chips.length > 0
    implicitHeight: visible ? 44 + (root.topDivider ? 1 : 0) : 0

    Rectangle {
        visible: root.topDivider
        width: parent.width
        height: 1
        color: AppTheme.bdrMedium
    }
    Flickable {
        y: root.topDivider ? 1 : 0
        width: parent.width
        height: 44
        contentWidth: chipRow.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: chipRow
            spacing: 8
            Repeater {
                model: root.chips
                delegate: Item {
                    id: chip
                    required property var modelData
                    required property int index
                    objectName: "suggestionChip" + index
                    width: pill.width
                    height: 44
                    Rectangle {
                        id: pill
                        anchors.verticalCenter: parent.verticalCenter
                        width: label.implicitWidth + 28
                        height: 32
                        radius: 16
                        color: AppTheme.warmSurfaceClr
                        border.width: 0.5
                        border.color: AppTheme.warmBorderSubtleClr
                        Text {
                            id: label
                            anchors.centerIn: parent
                            text: chip.modelData.label
                            textFormat: Text.PlainText
                            font: AppTheme.font(13, 500)
                            color: AppTheme.warmTextNearBlackClr
                        }
                        TapHandler { onTapped: root.tapped(chip.modelData.prompt) }
                    }
                }
            }
        }
    }
}
