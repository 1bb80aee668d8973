import QtQuick
import Morvane
import Morvane.SidePanel

// The header's download: a menu of formats for markdown and CSV, else the download at once.
Item {
    id: root
    property ArtifactPanelFrame frame: null

    implicitWidth: 32
    implicitHeight: 32

    PanelDownloadAction {
        id: action
        objectName: "panelDownloadModel"
        panel: root.frame ? root.frame.panel : null
        openId: root.frame ? root.frame.openId : ""
    }
    PanelBusyIndicator {
        visible: (!!root.frame && root.frame.exporting) || action.busy
    }
    PanelIconButton {
        id: button
        objectName: "panelDownloadButton"
        visible: !(root.frame && root.frame.exporting) && !action.busy
        iconName: "download"
        tooltip: qsTr("Download")
        pressable: !root.frame || !root.frame.saving
        onPressed: {
            if (!action.hasMenu) {
                action.download()
                return
            }
            if (!menu.closed) {
                menu.dismiss()
                return
            }
            const rows = action.menuRows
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
        onSelected: value => action.choose(value)
    }
}
