pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.SidePanel

// The studio's top-bar controls in their order: the view toggle, a divider, copy, download
// (a menu of formats; the busy indicator while an export runs), previous versions, "More" and,
// inside a conversation, a divider, convert and publish.
Row {
    id: root
    property ArtifactPanelController panel: null
    property QtObject buffer: null
    property string backendArtifactId
    property string conversationId
    property bool editMode: true
    signal toggleEditMode()
    required property StudioToolbarModel model

    spacing: 2

    PanelIconButton {
        objectName: "studioViewToggle"
        anchors.verticalCenter: parent.verticalCenter
        iconName: root.editMode ? "eye" : "pencil"
        tooltip: root.editMode ? "Preview" : "Edit"
        onPressed: root.toggleEditMode()
    }
    PanelChromeDivider { anchors.verticalCenter: parent.verticalCenter }
    PanelIconButton {
        objectName: "studioCopyButton"
        anchors.verticalCenter: parent.verticalCenter
        iconName: "copy"
        tooltip: "Copy"
        onPressed: root.model.copy()
    }
    Item {
        objectName: "studioDownloadSlot"
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        PanelBusyIndicator {
            objectName: "studioDownloadBusy"
            visible: root.model.exporting
        }
        PanelIconButton {
            id: downloadButton
            objectName: "studioDownloadButton"
            visible: !root.model.exporting
            iconName: "download"
            tooltip: "Download"
            onPressed: {
                if (!downloadMenu.closed) {
                    downloadMenu.dismiss()
                    return
                }
                const rows = root.model.downloadRows
                const items = []
                for (let i = 0; i < rows.length; ++i) items.push({ value: rows[i].target, label: rows[i].label, icon: "download" })
                downloadMenu.items = items
                downloadMenu.show()
            }
        }
        ElegantPopup {
            id: downloadMenu
            objectName: "studioDownloadMenu"
            anchorItem: downloadButton
            align: PopupAlign.End
            menuWidth: 200
            onSelected: value => root.model.download(value)
        }
    }
    PreviousVersionsButton {
        id: versionsButton
        objectName: "studioVersions"
        anchors.verticalCenter: parent.verticalCenter
        visible: versionsButton.shown
        versions: root.model.versions
    }
    Binding { target: root.model.versions; property: "backendArtifactId"; value: root.backendArtifactId; when: !!root.model.versions }
    Binding { target: root.model.versions; property: "conversationId"; value: root.conversationId; when: !!root.model.versions }
    Item {
        objectName: "studioMoreSlot"
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        PanelIconButton {
            id: moreButton
            objectName: "studioMoreButton"
            iconName: "moreVertical"
            tooltip: "More"
            onPressed: {
                if (!moreMenu.closed) {
                    moreMenu.dismiss()
                    return
                }
                const rows = root.model.moreRows
                const items = []
                for (let i = 0; i < rows.length; ++i)
                    items.push({ value: rows[i].action, label: rows[i].label, destructive: rows[i].destructive,
                                 icon: rows[i].destructive ? "rotateCcw" : "save" })
                moreMenu.items = items
                moreMenu.show()
            }
        }
        ElegantPopup {
            id: moreMenu
            objectName: "studioMoreMenu"
            anchorItem: moreButton
            align: PopupAlign.End
            menuWidth: 220
            onSelected: value => root.model.chooseMore(value)
        }
    }
    PanelChromeDivider {
        objectName: "studioConversationDivider"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.model.inConversation
    }
    ConvertHeaderButton {
        objectName: "studioConvert"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.model.inConversation
        action: root.model.convert
    }
    PublishHeaderButton {
        objectName: "studioPublish"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.model.inConversation
        action: root.model.publish
    }
    // What the two act on: the studio's document.
    Binding { target: root.model.convert; property: "buffer"; value: root.buffer }
    Binding { target: root.model.convert; property: "backendArtifactId"; value: root.backendArtifactId }
    Binding { target: root.model.convert; property: "conversationId"; value: root.conversationId }
    Binding { target: root.model.publish; property: "artifact"; value: root.buffer }
    Binding { target: root.model.publish; property: "kind"; value: 3 }
    Binding { target: root.model.publish; property: "backendArtifactId"; value: root.backendArtifactId }
    Binding { target: root.model.publish; property: "conversationId"; value: root.conversationId }
    Component.onDestruction: {
        downloadMenu.dismiss()
        moreMenu.dismiss()
    }
}
