pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Morvane

// Explains a narrow control in a small tip to its right after a 400 ms hover. Wrap the control:
//     RightTooltip { message: "Home"; IconButton { ... } }
// The tip ignores the pointer; an empty message gives the control alone. The tip is made at its
// first showing and kept: a rail of controls no one rests on makes none.
Item {
    id: root
    property string message
    default property alias content: holder.data
    readonly property bool showing: root.tip !== null && root.tip.visible
    readonly property bool pending: timer.running // hovered, waiting out the delay
    property Item tip: null

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
    HoverHandler {
        id: hover
        enabled: root.message.length > 0
        onHoveredChanged: {
            if (hover.hovered) {
                timer.restart()
            } else {
                timer.stop()
                if (root.tip) root.tip.visible = false
            }
        }
    }
    Timer {
        id: timer
        interval: 400
        onTriggered: {
            if (!root.visible || root.message.length === 0) return
            if (!root.tip) root.tip = tipComponent.createObject(root) as Item
            root.tip.visible = true
        }
    }
    Component {
        id: tipComponent
        Rectangle {
            id: tip
            objectName: "rightTooltip"
            visible: false
            parent: T.Overlay.overlay
            enabled: false
            z: 2000
            readonly property point anchorPoint: tip.visible && tip.parent
                ? root.mapToItem(tip.parent, root.width, root.height / 2) : Qt.point(0, 0)
            x: anchorPoint.x + 8
            y: anchorPoint.y - height / 2
            width: label.implicitWidth + 16
            height: label.implicitHeight + 8
            radius: 4
            color: AppTheme.withOpacity(AppTheme.txtPrimary, 0.92)
            Text {
                id: label
                anchors.centerIn: parent
                text: root.message
                textFormat: Text.PlainText
                font: AppTheme.font(12, 500, 0.6)
                lineHeight: 1.4
                color: AppTheme.bg
            }
        }
    }
    Component.onDestruction: timer.stop()
}
