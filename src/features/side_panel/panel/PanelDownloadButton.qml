import QtQuick
import Morvane
import Morvane.SidePanel

// The header's download: a menu of formats for markdown and CSV, else the download at once.
Item {
    id: root
    property ArtifactPanelFrame frame: null
    // The frame's download control.
    required property PanelDownloadAction action
    readonly property bool busy: !!root.action && root.action.busy

    implicitWidth: 32
    implicitHeight: 32

    PanelBusyIndicator {
        visible: (!!root.frame && root.frame.exporting) || root.busy
    }
    PanelIconButton {
        id: button
        objectName: "panelDownloadButton"
        visible: !(root.frame && root.frame.exporting) && !root.busy
        iconName: "download"
        tooltip: qsTr("Download")
        pressable: !root.frame || !root.frame.saving
        onPressed: {
            if (!root.action) return
            if (!root.action.hasMenu) {
                root.action.download()
                return
            }
            if (!menu.closed) {
                menu.dismiss()
                return
            }
            const rows = root.action.menuRows
            const items = []
            for (let i = 0; i < rows.length; ++i) items.push({ value: rows[i].target, label: rows[i].label, icon: "download" })
            menu.items = items
            menu.show()
        }
    }
    ElegantPopup {
        id: menu
        objectName: "panelDownloadMenu"
        anchorItem: button
        align: PopupAlign.End
        menuWidth: 200
        onSelected: value => root.action.choose(value)
    }
}
