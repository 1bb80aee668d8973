import QtQuick
import Morvane
import Morvane.SidePanel

// The header's "More" menu: add to the conversation, save as a new document, export the
// active sheet, discard changes; and the snapshot question of an artifact not in the library.
Item {
    id: root
    property ArtifactPanelFrame frame: null
    readonly property PanelKebabAction action: kebab

    implicitWidth: 32
    implicitHeight: 32

    PanelKebabAction {
        id: kebab
        objectName: "panelKebabModel"
        panel: root.frame ? root.frame.panel : null
        openId: root.frame ? root.frame.openId : ""
        onBusyChanged: if (kebab.confirmingSnapshot && !snapshotDialog.visible) snapshotDialog.open()
    }
    PanelBusyIndicator {
        visible: (!!root.frame && root.frame.exporting) || kebab.busy
    }
    PanelIconButton {
        id: button
        objectName: "panelKebabButton"
        visible: !(root.frame && root.frame.exporting) && !kebab.busy
        iconName: "more"
        tooltip: qsTr("More")
        onPressed: {
            if (!menu.closed) {
                menu.dismiss()
                return
            }
            const rows = kebab.rows
            if (rows.length === 0) return
            menu.items = rows.map(row => ({ value: row.action, label: row.label, destructive: row.destructive }))
            menu.show()
        }
    }
    ElegantPopup {
        id: menu
        objectName: "panelKebabMenu"
        anchorItem: button
        onSelected: value => kebab.choose(value)
    }
    ElegantConfirmDialog {
        id: snapshotDialog
        objectName: "snapshotDialog"
        title: qsTr("Save snapshot to your library?")
        body: qsTr("A copy of this document will be saved to your library so the agent can reference it. The snapshot won't sync if the original changes.")
        confirmLabel: qsTr("Save snapshot")
        cancelLabel: qsTr("Cancel")
        onFinished: result => kebab.answerSnapshot(result === true)
    }
}
