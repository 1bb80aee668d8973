import QtQuick
import Morvane
import Morvane.SidePanel

// The header's "More" menu: add to the conversation, save as a new document, export the
// active sheet, discard changes; and the snapshot question of an artifact not in the library.
Item {
    id: root
    property ArtifactPanelFrame frame: null
    // The frame's "More" control.
    required property PanelKebabAction action

    implicitWidth: 32
    implicitHeight: 32

    readonly property bool busy: !!root.action && root.action.busy
    Connections {
        target: root.action
        function onBusyChanged() { if (root.action.confirmingSnapshot && !snapshotDialog.visible) snapshotDialog.open() }
    }
    PanelBusyIndicator {
        visible: (!!root.frame && root.frame.exporting) || root.busy
    }
    PanelIconButton {
        id: button
        objectName: "panelKebabButton"
        visible: !(root.frame && root.frame.exporting) && !root.busy
        iconName: "more"
        tooltip: qsTr("More")
        onPressed: {
            if (!menu.closed) {
                menu.dismiss()
                return
            }
            const rows = root.action ? root.action.rows : []
            if (rows.length === 0) return
            menu.items = rows.map(row => ({ value: row.action, label: row.label, destructive: row.destructive }))
            menu.show()
        }
    }
    ElegantPopup {
        id: menu
        objectName: "panelKebabMenu"
        anchorItem: button
        onSelected: value => root.action.choose(value)
    }
    ElegantConfirmDialog {
        id: snapshotDialog
        objectName: "snapshotDialog"
        title: qsTr("Save snapshot to your library?")
        body: qsTr("A copy of this document will be saved to your library so the agent can reference it. The snapshot won't sync if the original changes.")
        confirmLabel: qsTr("Save snapshot")
        cancelLabel: qsTr("Cancel")
        onFinished: result => root.action.answerSnapshot(result === true)
    }
}
