import QtQuick
import Morvane

// The small mark of a step or source: a spinner while it runs in a live turn (an empty space
// once the turn has settled), a cross for "error", a check for anything else.
Item {
    id: root
    property string status
    property bool settled: true
    readonly property bool running: root.status === "" || root.status === "executing"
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
        text: root.status === "error" ? "\ue1b2" : "\ue06c"
        textFormat: Text.PlainText
        font.family: AppTheme.iconFontFamily
        font.pixelSize: 11
        color: root.status === "error" ? Qt.rgba(root.muted.r, root.muted.g, root.muted.b, 0.5) : root.muted
    }
}
