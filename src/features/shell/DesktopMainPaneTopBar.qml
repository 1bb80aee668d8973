import QtQuick
import Morvane
import Morvane.Shell
import Morvane.Composer

// The shell's one top bar across the window: the window's menus, the current page's chrome
// (title, back, actions), the team pill in the centre, then the shell's own actions: the middle
// column toggle and the document panel button (unless the page hides them) and help.
PageTopBar {
    id: root
    objectName: "desktopMainPaneTopBar"
    readonly property AbstractArtifactPanel panel: AppRoot.artifactPanel as AbstractArtifactPanel

    // The shell's chrome of the current page; this bar is on screen from its first frame until
    // it goes.
    required property DesktopTopBarModel chrome
    Component.onCompleted: root.chrome.viewShown()
    Component.onDestruction: root.chrome.viewGone()

    title: root.chrome.title
    showBack: root.chrome.showBack
    backAction: root.chrome.backAction
    fallbackRoute: "/dashboard"
    menuButtons: Component { WindowsMenuButtons {} }
    menuButtonsWidth: 120
    centre: Component { TeamPill {} }

    trailing: [
        // The page's own actions come first.
        Row {
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            spacing: 4
            Repeater {
                model: root.chrome.actions
                delegate: Loader {
                    required property Component modelData
                    sourceComponent: modelData
                }
            }
        },
        // The files of the conversation on screen, shown while there is one (a page without one,
        // the dashboard say, shows none), through the state the chat made for this bar.
        Loader {
            id: filesSlot
            readonly property string conversationId: root.panel ? root.panel.activeConversationId : ""
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            active: filesSlot.conversationId !== "" && root.chrome.conversationFiles !== null
            visible: filesSlot.active
            // By its file: the icon is the chat's, which the shell does not link.
            Component.onCompleted: filesSlot.setSource("qrc:/qt/qml/Morvane/Chat/conversation/ConversationFilesIcon.qml",
                                                       { "files": root.chrome.conversationFiles })
            Binding {
                target: root.chrome.conversationFiles
                property: "conversationId"
                value: filesSlot.conversationId
                when: root.chrome.conversationFiles !== null
                restoreMode: Binding.RestoreNone
            }
            Binding {
                target: filesSlot.item
                property: "objectName"
                value: "files-icon-" + filesSlot.conversationId
                when: filesSlot.item !== null
                restoreMode: Binding.RestoreNone
            }
        },
        ShellIconButton {
            objectName: "middleColumnToggle"
            visible: !root.chrome.hidePanelToggles
            iconName: "panelLeft"
            tooltip: TopBarNavigation.middleColumnTooltip(ShellChromeState.middleColumnCollapsed)
            onTapped: ShellChromeState.toggleMiddleColumn()
        },
        ShellIconButton {
            objectName: "openArtifactAction"
            visible: !root.chrome.hidePanelToggles && root.panel !== null && root.panel.hasArtifact
            iconName: root.panel && root.panel.visible ? "panelRightClose" : "panelRightOpen"
            tooltip: TopBarNavigation.documentPanelTooltip(root.panel !== null && root.panel.visible)
            onTapped: if (root.panel) root.panel.toggleVisibility()
        },
        ShellIconButton {
            objectName: "shellHelpAction"
            iconName: "help"
            tooltip: "Help"
            onTapped: TopBarNavigation.help()
        }
    ]
}
