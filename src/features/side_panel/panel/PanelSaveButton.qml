import QtQuick
import Morvane
import Morvane.SidePanel

// The header's save control: a busy indicator while saving, else the save icon, enabled in
// the accent colour when there is something to save in place.
Item {
    id: root
    property ArtifactPanelFrame frame: null
    // The frame's save control.
    required property PanelSaveAction action
    signal snack(string message)

    implicitWidth: 32
    implicitHeight: 32

    Connections {
        target: root.action
        function onSnack(message: string) { root.snack(message) }
    }
    PanelBusyIndicator {
        visible: !!root.frame && root.frame.saving
    }
    PanelIconButton {
        objectName: "panelSaveButton"
        visible: !root.frame || !root.frame.saving
        iconName: "save"
        tooltip: root.frame ? root.frame.saveTooltip : ""
        pressable: !!root.frame && root.frame.saveEnabled
        iconColor: AppTheme.accent
        onPressed: if (root.action) root.action.save()
    }
}
