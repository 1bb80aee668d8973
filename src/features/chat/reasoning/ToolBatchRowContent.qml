pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat

// A round's group of tool steps: one line that counts them (with progress while they run),
// opening into a row per step.
Item {
    id: root
    property var entry: ({})
    property bool settled: true
    property bool expanded: false
    readonly property bool live: root.entry.batchLive === true
    readonly property var steps: root.entry.steps ?? []
    readonly property color muted: AppTheme.warmTextMutedClr

    objectName: "toolBatchRowContent"
    implicitHeight: header.height + body.height

    Row {
        id: header
        width: root.width
        height: 17
        spacing: 4
        Text {
            objectName: "batchLabel"
            width: Math.min(implicitWidth, root.width - 32)
            anchors.verticalCenter: parent.verticalCenter
            text: root.live ? (root.entry.liveLabel ?? "") : (root.entry.settledLabel ?? "")
            textFormat: Text.PlainText
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.muted
        }
        CircularLoader {
            objectName: "batchSpinner"
            visible: root.live
            anchors.verticalCenter: parent.verticalCenter
            size: 10
            strokeWidth: 1.2
            color: Qt.rgba(root.muted.r, root.muted.g, root.muted.b, 0.5)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.expanded ? "\ue070" : "\ue06d"
            textFormat: Text.PlainText
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 12
            color: Qt.rgba(root.muted.r, root.muted.g, root.muted.b, 0.6)
        }
    }
    MouseArea {
        objectName: "batchToggle"
        anchors.fill: header
        cursorShape: Qt.PointingHandCursor
        onClicked: root.expanded = !root.expanded
    }

    Item {
        id: body
        y: header.height
        width: root.width
        height: root.expanded ? children_.implicitHeight + 4 : 0
        opacity: root.expanded ? 1 : 0
        clip: true
        Behavior on height { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 180 } }
        Column {
            id: children_
            y: 4
            width: body.width
            Repeater {
                model: root.expanded || body.height > 0 ? root.steps.length : 0
                // The steps of the group: no entrance, keyed by "child_" and the step's call id.
                delegate: Item {
                    id: child
                    required property int index
                    readonly property var step: root.steps[child.index] ?? ({})
                    objectName: "timelineRow_child_" + (child.step.key ?? "")
                    width: children_.width
                    height: Math.max(stepRow.implicitHeight, 16 + (child.index < root.steps.length - 1 ? 8 : 0))
                    TimelineRail {
                        glyph: child.step.glyph ?? "\ue154"
                        hasNext: child.index < root.steps.length - 1
                        rowHeight: child.height
                    }
                    ToolStepRowContent {
                        id: stepRow
                        x: 24
                        width: child.width - 24
                        step: child.step
                        settled: root.settled
                    }
                }
            }
        }
    }
}
