import QtQuick
import Morvane
import Morvane.Composer

// The artifact panel's place at the right of the shell: 0 wide while the panel is not shown,
// else the panel's width for this window (ShellFrameLayout.panelWidth), animated between the
// two. Dragging the handle at its left edge resizes the panel and stores the width; a double
// click on the handle closes the panel. The panel's frame fills `panelArea`.
Item {
    id: root
    objectName: "artifactPanelSlot"
    property AbstractArtifactPanel panel: null
    property real windowWidth: 0
    property bool dragging: false
    readonly property bool shown: root.panel !== null && root.panel.isShown
    readonly property real panelWidth: ShellFrameLayout.panelWidth(root.windowWidth, root.panel ? root.panel.width : undefined)

    clip: true
    width: root.shown ? root.panelWidth : 0
    Behavior on width {
        enabled: !root.dragging
        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
    }

    Item {
        objectName: "artifactPanelRow"
        visible: root.shown
        width: root.panelWidth
        height: parent.height

        Item {
            id: panelArea
            objectName: "artifactPanelArea"
            x: 8
            width: parent.width - 8
            height: parent.height

            // Made when the panel first shows and kept (it stays in view while the slot closes):
            // a start with the panel closed neither makes nor lays out its frame. By its file: the
            // shell's own first frame loads none of the panel's types.
            Loader {
                id: panelLoader
                objectName: "artifactPanelLoader"
                anchors.fill: parent
                active: root.shown || item !== null
                source: "qrc:/qt/qml/Morvane/SidePanel/panel/ArtifactPanel.qml"
            }
            Binding {
                target: panelLoader.item
                property: "panel"
                value: root.panel
                when: panelLoader.item !== null
                restoreMode: Binding.RestoreNone
            }
        }
        // The drag handle: an 8 px strip with a grip while hovered or dragged.
        MouseArea {
            id: handle
            objectName: "artifactPanelDragHandle"
            width: 8
            height: parent.height
            hoverEnabled: true
            cursorShape: Qt.SizeHorCursor
            property real lastX: 0
            onPressed: mouse => {
                root.dragging = true
                lastX = mapToItem(null, mouse.x, 0).x
            }
            onPositionChanged: mouse => {
                if (!pressed || !root.panel) return
                const x = mapToItem(null, mouse.x, 0).x
                const dx = x - lastX
                lastX = x
                root.panel.setWidth(ShellFrameLayout.panelDragWidth(root.windowWidth, root.panelWidth, dx))
            }
            onReleased: root.dragging = false
            onCanceled: root.dragging = false
            onDoubleClicked: if (root.panel) root.panel.close()

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 0.5
                height: parent.height
                color: AppTheme.bdrHairline
            }
            Rectangle {
                objectName: "artifactPanelGrip"
                anchors.centerIn: parent
                width: 4
                height: 48
                radius: 2
                opacity: handle.containsMouse || root.dragging ? 1 : 0
                visible: opacity > 0
                color: AppTheme.bdrMedium
                Behavior on opacity { NumberAnimation { duration: 150 } }
            }
        }
    }
}
