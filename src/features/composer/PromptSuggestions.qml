pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer

// Every preset as a pill in a sideways-scrolling row that fades in; a tap hands over the preset.
ListView {
    id: root
    objectName: "promptSuggestions"
    property var presets: []
    signal tapped(var preset)

    implicitHeight: 44
    orientation: ListView.Horizontal
    spacing: 8
    clip: true
    model: root.presets
    opacity: 0
    Component.onCompleted: opacity = 1
    Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

    delegate: Item {
        id: pill
        required property var modelData
        required property int index
        objectName: "promptPill" + index
        width: body.width
        height: 44
        BoxShadow {
            visible: !AppTheme.isDark
            x: body.x
            y: body.y
            width: body.width
            height: body.height
            radius: body.radius
            shadows: AppTheme.shadowThemed
        }
        Rectangle {
            id: body
            anchors.verticalCenter: parent.verticalCenter
            width: label.implicitWidth + 28
            height: 34
            radius: 17
            color: AppTheme.bgCard
            border.width: 0.5
            border.color: AppTheme.bdrLight
            Text {
                id: label
                anchors.centerIn: parent
                text: pill.modelData.label
                textFormat: Text.PlainText
                font: AppTheme.font(13, 500)
                color: AppTheme.txtPrimary
            }
            TapHandler { onTapped: root.tapped(pill.modelData) }
        }
    }
}
