import QtQuick
import Morvane
import Morvane.SidePanel

// The document's earlier versions, shown when there is more than one: a popup of them, the
// newest first; choosing one opens it in the panel.
Item {
    id: root
    property ArtifactPanelController panel: null
    property string backendArtifactId
    property string conversationId
    readonly property PreviousVersionsModel versions: model

    visible: model.shown
    implicitWidth: model.shown ? 32 : 0
    implicitHeight: 32

    PreviousVersionsModel {
        id: model
        objectName: "previousVersionsModel"
        panel: root.panel
        backendArtifactId: root.backendArtifactId
        conversationId: root.conversationId
    }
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
            const rows = model.rows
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
        onSelected: value => model.choose(value)
    }
}
