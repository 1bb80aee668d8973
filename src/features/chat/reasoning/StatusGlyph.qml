import QtQuick
import Morvane
import Morvane.Chat

// The small mark of a step or source: a spinner while it runs in a live turn (an empty space
// once the turn has settled), a cross when it failed, a check when it is done.
Item {
    id: root
    property int stepState: ReasoningBoxModel.Running
    property bool settled: true
    readonly property bool running: root.stepState === ReasoningBoxModel.Running
    readonly property bool failed: root.stepState === ReasoningBoxModel.Failed
    readonly property color muted: AppTheme.warmTextMutedClr

    objectName: "statusGlyph"
    implicitWidth: root.running ? 10 : 11
    implicitHeight: root.running ? 10 : 11

    CircularLoader {
        objectName: "statusSpinner"
        anchors.centerIn: parent
        visible: root.running && !root.settled
        size: 10
        strokeWidth: 1.2
        color: Qt.rgba(root.muted.r, root.muted.g, root.muted.b, 0.5)
    }
    Text {
        objectName: "statusMark"
        anchors.centerIn: parent
        visible: !root.running
        text: root.failed ? "\ue1b2" : "\ue06c"
        textFormat: Text.PlainText
        font.family: AppTheme.iconFontFamily
        font.pixelSize: 11
        color: root.failed ? Qt.rgba(root.muted.r, root.muted.g, root.muted.b, 0.5) : root.muted
    }
}
