pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// Stand-in of the resolved-interrupt bar: one line with the interrupt's status.
Item {
    id: root
    objectName: "resolvedInterruptBar"
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending

    implicitWidth: 200
    readonly property var meta: { try { return JSON.parse(root.metadataJson || "{}") } catch (e) { return {} } }
    implicitHeight: 36
    Text {
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        text: String(root.meta.interruptStatus || "") === "EXPIRED" ? qsTr("Expired") : qsTr("Resolved")
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: AppTheme.font(13, 500)
        color: AppTheme.txtSecondary
    }
}
