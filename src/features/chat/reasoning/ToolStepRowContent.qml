pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat

// One tool step: its message and status, opening into its digest when it has one.
Item {
    id: root
    property var step: ({})
    property bool settled: true
    property bool expanded: false
    readonly property bool openable: root.step.hasDigest === true
    readonly property color muted: AppTheme.warmTextMutedClr

    objectName: "toolStepRowContent"
    implicitHeight: header.height + body.height

    Row {
        id: header
        width: root.width
        height: 17
        spacing: 4
        Text {
            width: Math.min(implicitWidth, root.width - 32)
            anchors.verticalCenter: parent.verticalCenter
            text: root.step.message ?? ""
            textFormat: Text.PlainText
            font.pixelSize: 12
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.muted
        }
        StatusGlyph {
            anchors.verticalCenter: parent.verticalCenter
            stepState: root.step.state ?? ReasoningBoxModel.Running
            settled: root.settled
        }
        Text {
            objectName: "stepChevron"
            visible: root.openable
            anchors.verticalCenter: parent.verticalCenter
            text: root.expanded ? "\ue070" : "\ue06d"
            textFormat: Text.PlainText
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 11
            color: Qt.rgba(root.muted.r, root.muted.g, root.muted.b, 0.5)
        }
    }
    MouseArea {
        objectName: "stepToggle"
        anchors.fill: header
        enabled: root.openable
        cursorShape: root.openable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.expanded = !root.expanded
    }

    Item {
        id: body
        y: header.height
        width: root.width
        height: root.expanded && root.openable ? digest.implicitHeight + 4 : 0
        opacity: root.expanded && root.openable ? 1 : 0
        clip: true
        Behavior on height { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 180 } }
        DigestBlock {
            id: digest
            y: 4
            width: body.width
            height: implicitHeight
            step: root.step
            settled: root.settled
        }
    }
}
