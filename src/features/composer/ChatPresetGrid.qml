pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer

// Up to three preset cards for an empty chat, one under the other; a tap hands over the prompt.
Column {
    id: root
    objectName: "chatPresetGrid"
    property var presets: []
    signal tapped(string prompt)

    visible: root.presets.length > 0
    spacing: 8

    Repeater {
        model: root.presets.slice(0, 3)
        delegate: Rectangle {
            id: card
            required property var modelData
            required property int index
            objectName: "presetCard" + index
            width: root.width
            height: 52
            radius: 12
            color: AppTheme.warmSurfaceClr
            border.width: 0.5
            border.color: AppTheme.warmBorderSubtleClr
            Text {
                anchors.centerIn: parent
                width: parent.width - 24
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: card.modelData.label
                textFormat: Text.PlainText
                font: AppTheme.font(14, 500)
                color: AppTheme.warmTextNearBlackClr
            }
            TapHandler { onTapped: root.tapped(card.modelData.prompt) }
        }
    }
}
