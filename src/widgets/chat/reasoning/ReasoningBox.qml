pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// Stand-in of the reasoning box: the status line, or a one-line note that the assistant
// thought. Its owner replaces this file with the timeline.
Item {
    id: root
    objectName: "reasoningBox"
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending

    implicitWidth: 200
    readonly property string statusMessage: root.pending && root.chat ? String((root.chat as ChatService).workflowStatus) : ""
    implicitHeight: label.implicitHeight + 8
    Text {
        id: label
        width: root.width
        text: root.statusMessage !== "" ? root.statusMessage : qsTr("Thought for a moment")
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: AppTheme.font(13, 500)
        color: AppTheme.txtTertiary
    }
}
