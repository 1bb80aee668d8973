pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.SidePanel

// The deck's header buttons: "Open in editor", "Export" (a menu of PowerPoint, PDF and slide
// images; images ask their size first), "Download" and the version history.
Row {
    id: root
    objectName: "deckHeaderActions"
    property ArtifactPanelController panel: null
    // Icons alone, when the header is too narrow for the labels.
    property bool compact: false
    readonly property real fullWidth: {
        let sum = 0
        let shown = 0
        for (let i = 0; i < root.children.length; ++i) {
            const child = root.children[i]
            if (child.fullWidth === undefined || !child.visible) continue
            sum += child.fullWidth
            ++shown
        }
        return sum + Math.max(0, shown - 1) * root.spacing
    }
    // Made by the panel's frame (or a test) for this view.
    required property DeckHeaderActionsModel model
    spacing: 4

    Connections {
        target: root.model
        function onPngScaleRequested() { scaleDialog.open() }
    }
    MediaTextButton {
        compact: root.compact
        objectName: "deckOpenEditor"
        iconName: "pencil"
        label: "Open in editor"
        onTapped: root.model.openEditor()
    }
    MediaTextButton {
        compact: root.compact
        id: exportButton
        objectName: "deckExport"
        iconName: "upload"
        label: root.model.exportLabel
        enabled: !root.model.exporting
        onTapped: {
            if (exportMenu.visible) exportMenu.dismiss()
            else exportMenu.show()
        }
    }
    MediaTextButton {
        compact: root.compact
        objectName: "deckDownload"
        iconName: "download"
        label: root.model.downloadLabel
        enabled: !root.model.saving
        onTapped: root.model.download()
    }
    MediaTextButton {
        compact: root.compact
        objectName: "deckVersionHistory"
        iconName: "clock"
        label: ""
        Accessible.name: "Version history"
        onTapped: {
            const sheet = historySheet.createObject(root, {caller: root.model})
            if (sheet) sheet.open()
        }
    }
    ElegantPopup {
        id: exportMenu
        anchorItem: exportButton
        menuWidth: 200
        items: root.model.exportTargets
        onSelected: value => root.model.choose(value)
    }
    PngScaleDialog {
        id: scaleDialog
        onFinished: result => {
            if (result !== undefined) root.model.exportPng(result)
        }
    }
    Component {
        id: historySheet
        DeckVersionHistorySheet {
            id: sheet
            onClosed: sheet.destroy()
        }
    }
}
