pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A bare modal sheet around the caller's own content, over the default dimming.
ElegantSheetBase {
    id: root
    property color backgroundColor: AppTheme.transparent
    property real topRadius: 0
    property bool showDragHandle: false
    default property alias body: holder.data
    scrim: false
    background: RoundedBox {
        color: root.backgroundColor
        topLeftRadius: root.topRadius
        topRightRadius: root.topRadius
        bottomLeftRadius: 0
        bottomRightRadius: 0
    }
    contentItem: Item {
        implicitHeight: holder.childrenRect.height + (root.showDragHandle ? 16 : 0)
        ElegantSheetHandle {
            visible: root.showDragHandle
            width: parent.width
        }
        Item {
            id: holder
            y: root.showDragHandle ? 16 : 0
            width: parent.width
            height: parent.height - y
        }
    }
}
