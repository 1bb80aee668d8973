import QtQuick
import Morvane
import Morvane.SidePanel

// The document's earlier versions, shown when there is more than one: a popup of them, the
// newest first; choosing one opens it in the panel.
Item {
    id: root
    // The frame's versions of the open document.
    required property PreviousVersionsModel versions
    readonly property bool shown: !!root.versions && root.versions.shown

    visible: root.shown
    implicitWidth: root.shown ? 32 : 0
    implicitHeight: 32

    PanelIconButton {
        id: button
        objectName: "previousVersionsButton"
        iconName: "history"
        tooltip: qsTr("Previous versions")
        onPressed: {
            if (!menu.closed) {
                menu.dismiss()
                return
            }
            const rows = root.versions.rows
            const items = []
            for (let i = 0; i < rows.length; ++i)
                items.push({ value: rows[i].index, label: rows[i].label, icon: "history", selected: rows[i].current })
            menu.items = items
            menu.show()
        }
    }
    ElegantPopup {
        id: menu
        objectName: "previousVersionsMenu"
        anchorItem: button
        align: PopupAlign.End
        onSelected: value => root.versions.choose(value)
    }
}
