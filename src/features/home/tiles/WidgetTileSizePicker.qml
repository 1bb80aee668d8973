pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Home

// The more menu's header: "Size" over three equal segments. Tapping another segment selects it
// at once and reports it; tapping the selected one does nothing.
Column {
    id: root
    property int current: 0
    signal chosen(int size)
    padding: 12
    spacing: 8

    Text {
        text: qsTr("Size")
        textFormat: Text.PlainText
        font: AppTheme.font(12, 600)
        color: AppTheme.txtSecondary
    }
    Rectangle {
        id: track
        width: root.width - 2 * root.padding
        height: 32
        radius: 8
        color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.08)
        Row {
            anchors.fill: parent
            anchors.margins: 2
            Repeater {
                model: [qsTr("Small"), qsTr("Medium"), qsTr("Large")]
                delegate: Rectangle {
                    id: segment
                    required property string modelData
                    required property int index
                    readonly property bool selected: segment.index === root.current
                    objectName: "sizeSegment" + segment.index
                    width: (track.width - 4) / 3
                    height: track.height - 4
                    radius: 6
                    color: segment.selected ? AppTheme.bgCard : AppTheme.transparent
                    Behavior on color { ColorAnimation { duration: 160 } }
                    Text {
                        anchors.centerIn: parent
                        text: segment.modelData
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, segment.selected ? 600 : 400)
                        color: segment.selected ? AppTheme.accent : AppTheme.withOpacity(AppTheme.txtSecondary, 0.75)
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            if (segment.selected) return
                            root.current = segment.index
                            root.chosen(segment.index)
                        }
                    }
                }
            }
        }
    }
}
