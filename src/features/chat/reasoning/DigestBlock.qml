pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat

// What a tool step opens into: its request and result digests, its duration and the sources
// it read, each only when present.
Rectangle {
    id: root
    property var step: ({})
    property bool settled: true
    readonly property color muted: AppTheme.warmTextMutedClr

    objectName: "digestBlock"
    implicitHeight: column.implicitHeight + 16
    radius: 6
    color: Qt.rgba(AppTheme.warmSurfaceMutedClr.r, AppTheme.warmSurfaceMutedClr.g, AppTheme.warmSurfaceMutedClr.b, 0.6)

    component Caption: Text {
        textFormat: Text.PlainText
        font.pixelSize: 10
        font.weight: Font.DemiBold
        font.letterSpacing: 0.4
        color: Qt.rgba(root.muted.r, root.muted.g, root.muted.b, 0.7)
    }
    component Digest: Flickable {
        id: digest
        property string text
        width: column.width
        height: Math.min(body.implicitHeight, 90)
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        TextEdit {
            id: body
            width: digest.width
            text: digest.text
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font.family: "monospace"
            font.pixelSize: 11
            color: AppTheme.warmTextBodyClr
        }
    }

    Column {
        id: column
        x: 8
        y: 8
        width: root.width - 16
        spacing: 4
        Caption { visible: (root.step.argsDigest ?? "") !== ""; text: "Request" }
        Digest { objectName: "argsDigest"; visible: (root.step.argsDigest ?? "") !== ""; text: root.step.argsDigest ?? "" }
        Caption { visible: (root.step.resultDigest ?? "") !== ""; text: "Result" }
        Digest { objectName: "resultDigest"; visible: (root.step.resultDigest ?? "") !== ""; text: root.step.resultDigest ?? "" }
        Text {
            objectName: "digestDuration"
            visible: (root.step.durationText ?? "") !== ""
            text: root.step.durationText ?? ""
            textFormat: Text.PlainText
            font.pointSize: 10.5 * 0.75 // 10.5 px
            color: Qt.rgba(root.muted.r, root.muted.g, root.muted.b, 0.6)
        }
        Repeater {
            model: root.step.sources ?? []
            delegate: Row {
                id: source
                required property var modelData
                spacing: 4
                width: column.width
                Item {
                    width: 12
                    height: 12
                    StatusGlyph { anchors.centerIn: parent; stepState: source.modelData.state; settled: root.settled }
                }
                Text {
                    objectName: "sourceLine"
                    width: source.width - 16
                    text: source.modelData.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: "monospace"
                    font.pixelSize: 11
                    lineHeight: 1.4
                    color: source.modelData.failed ? Qt.rgba(root.muted.r, root.muted.g, root.muted.b, 0.6) : AppTheme.warmTextBodyClr
                }
            }
        }
    }
}
