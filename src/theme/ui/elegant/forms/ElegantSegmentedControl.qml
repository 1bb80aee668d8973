pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A choice among two or three short options. `options` are { value, label }; a tap on a
// segment reports its value through `activated`, also when it is already the value. The
// control keeps no state: the thumb follows `value`, and no thumb shows when nothing matches.
Item {
    id: root
    property var options: []
    property var value
    signal activated(var value)

    readonly property real segmentWidth: FormControlRules.segmentWidth(root.options.map(o => String(o.label)))
    readonly property int selectedIndex: FormControlRules.selectedIndex(root.options, root.value)

    implicitWidth: track.width
    implicitHeight: track.height

    Rectangle {
        id: track
        objectName: "segmentTrack"
        width: root.options.length * root.segmentWidth + 8
        height: 32.8 + 8
        radius: height / 2
        color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.1)

        Item {
            id: box
            x: 4
            y: 4
            width: root.options.length * root.segmentWidth
            height: 32.8

            Item {
                id: thumb
                objectName: "segmentThumb"
                visible: root.selectedIndex >= 0
                x: Math.max(0, root.selectedIndex) * root.segmentWidth
                width: root.segmentWidth
                height: box.height
                Behavior on x { NumberAnimation { duration: 240; easing.type: Easing.OutCubic } }
                BoxShadow {
                    anchors.fill: parent
                    radius: height / 2
                    shadows: FormControlRules.shadowOf(Qt.rgba(0, 0, 0, 0.08), 0, 2, 8)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: AppTheme.bgCard
                }
            }

            Row {
                Repeater {
                    model: root.options
                    delegate: Item {
                        id: segment
                        required property var modelData
                        required property int index
                        readonly property bool selected: segment.index === root.selectedIndex
                        objectName: "segment"
                        width: root.segmentWidth
                        height: box.height
                        Text {
                            objectName: "segmentLabel"
                            anchors.fill: parent
                            anchors.leftMargin: 4
                            anchors.rightMargin: 4
                            text: String(segment.modelData.label)
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                            font.letterSpacing: 0.2
                            font.weight: segment.selected ? Font.DemiBold : Font.Medium
                            color: segment.selected ? AppTheme.txtPrimary : AppTheme.txtTertiary
                            Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutQuad } }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.activated(segment.modelData.value)
                        }
                    }
                }
            }
        }
    }
}
