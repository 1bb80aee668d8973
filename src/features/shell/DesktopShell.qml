import QtQuick
import Morvane
import Morvane.Shell
import Morvane.Composer

// The frame around every page of the shell route. In a wide window: the top bar across the
// window, the left rail, the middle column of the current area (280 wide, sliding to 0 when
// collapsed), the main pane with the routed page and the composer's slot at its bottom, the
// artifact panel's slot at the right and the developer console under the working area. The
// narrow layout shows the page alone with the composer's slot over its bottom edge; "/switching"
// and onboarding show the page alone. Every measure comes from ShellFrameLayout.
Item {
    id: root
    objectName: "desktopShell"
    // What the frame shows and keeps: the shell page's controller.
    required property ShellController controller
    // The routed page (the shell's router view).
    default property alias page: pageHolder.data
    readonly property string path: ShellFrameLayout.pathOf(RouterBridge.currentLocation)
    readonly property int frame: ShellFrameLayout.frame(root.path, root.width)
    readonly property bool full: root.frame === ShellFrameLayout.Full
    readonly property int middleColumn: root.full ? ShellFrameLayout.middleColumn(root.path) : ShellFrameLayout.NoColumn
    readonly property int menu: ShellFrameLayout.menuOf(root.middleColumn)
    // The table the menu column shows: the area's, kept while a column leaves, so that a column
    // on its way out never empties (its rows may still be in the making).
    property int columnMenu: MenuColumnModel.NoMenu
    function keepMenu() {
        if (root.menu !== MenuColumnModel.NoMenu) root.columnMenu = root.menu
    }
    onMenuChanged: root.keepMenu()
    Component.onCompleted: root.keepMenu()
    readonly property AbstractArtifactPanel panel: AppRoot.artifactPanel as AbstractArtifactPanel
    readonly property ZoomProvider zoom: AppRoot.zoomProvider as ZoomProvider

    Shortcut {
        enabled: root.full
        sequence: "Ctrl+`"
        onActivated: WindowMenus.trigger("console", root.Window.window)
    }
    Shortcut {
        enabled: root.full
        sequence: "Ctrl+,"
        onActivated: WindowMenus.trigger("settings", root.Window.window)
    }
    Shortcut {
        enabled: root.full
        sequence: "Ctrl+."
        onActivated: WindowMenus.trigger("document-panel", root.Window.window)
    }
    Shortcut {
        enabled: root.full
        sequence: "Ctrl+Shift+D"
        onActivated: WindowMenus.trigger("dark-mode", root.Window.window)
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.bg
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    Loader {
        id: topBar
        objectName: "shellTopBarSlot"
        active: root.full
        width: root.width
        height: root.full ? 52 : 0
        sourceComponent: DesktopMainPaneTopBar {
            chrome: root.controller.topBar // qmllint disable unqualified
        }
    }

    Item {
        id: workingRow
        objectName: "shellWorkingRow"
        y: topBar.height
        width: root.width
        height: root.height - topBar.height

        LeftRail {
            id: rail
            avatar: root.controller.avatar
            visible: root.full
            width: root.full ? 72 : 0
            height: parent.height
        }

        Item {
            id: workingArea
            objectName: "shellWorkingArea"
            x: rail.width
            width: parent.width - rail.width
            height: parent.height

            Item {
                id: contentRow
                objectName: "shellContentRow"
                width: parent.width
                height: parent.height - consoleSlot.height

                Item {
                    id: middleColumnBox
                    objectName: "shellMiddleColumn"
                    readonly property bool present: root.middleColumn !== ShellFrameLayout.NoColumn
                    clip: true
                    height: parent.height
                    width: !present ? 0 : ShellChromeState.middleColumnCollapsed ? 0 : ShellFrameLayout.middleColumnWidth
                    Behavior on width {
                        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
                    }
                    // Laid out at its full width always, so collapsing slides it out of view.
                    Rectangle {
                        objectName: "shellMiddleColumnContent"
                        width: ShellFrameLayout.middleColumnWidth
                        height: parent.height
                        color: AppTheme.sidebarBackground
                        // The column of the current area.
                        Loader {
                            id: sidebarLoader
                            objectName: "shellSidebarLoader"
                            width: parent.width - 1
                            height: parent.height
                            readonly property bool wanted: root.middleColumn === ShellFrameLayout.Sidebar
                            // By its file: a start on a page without it does not load it. The
                            // list's state comes from the controller with the list and goes
                            // after it.
                            // Once per change: the item made for it is kept while it is wanted.
                            property bool shown: false
                            function follow() {
                                if (sidebarLoader.shown === sidebarLoader.wanted) return
                                sidebarLoader.shown = sidebarLoader.wanted
                                if (sidebarLoader.wanted) {
                                    root.controller.setSidebarShown(true)
                                    sidebarLoader.setSource(Qt.resolvedUrl("AppSidebar.qml"), { sidebar: root.controller.sidebar })
                                } else {
                                    sidebarLoader.source = ""
                                    root.controller.setSidebarShown(false)
                                }
                            }
                            onWantedChanged: sidebarLoader.follow()
                            Component.onCompleted: sidebarLoader.follow()
                        }
                        Loader {
                            id: menuLoader
                            objectName: "shellMenuLoader"
                            width: parent.width - 1
                            height: parent.height
                            readonly property bool wanted: root.menu !== MenuColumnModel.NoMenu
                            // The column's rows come from the controller with the column.
                            // Once per change: the item made for it is kept while it is wanted.
                            property bool shown: false
                            function follow() {
                                if (menuLoader.shown === menuLoader.wanted) return
                                menuLoader.shown = menuLoader.wanted
                                if (menuLoader.wanted) {
                                    root.controller.setMenuColumnShown(true)
                                    menuLoader.setSource(Qt.resolvedUrl("ShellMenuColumn.qml"), { rows: root.controller.menuColumn })
                                } else {
                                    menuLoader.source = ""
                                    root.controller.setMenuColumnShown(false)
                                }
                            }
                            onWantedChanged: menuLoader.follow()
                            Component.onCompleted: menuLoader.follow()
                        }
                        Binding {
                            target: menuLoader.item
                            property: "menu"
                            value: root.columnMenu
                            when: menuLoader.item !== null
                            restoreMode: Binding.RestoreNone
                        }
                        Binding {
                            target: menuLoader.item
                            property: "uploads"
                            value: root.logUpload
                            when: menuLoader.item !== null
                            restoreMode: Binding.RestoreNone
                        }
                        Loader {
                            objectName: "shellScopeLoader"
                            width: parent.width - 1
                            height: parent.height
                            active: root.middleColumn === ShellFrameLayout.ScopeMenu
                            source: "ShellScopeColumn.qml"
                        }
                        Rectangle {
                            anchors.right: parent.right
                            width: 1
                            height: parent.height
                            color: AppTheme.sidebarBorderColor
                        }
                    }
                }

                Item {
                    id: mainPane
                    objectName: "shellMainPane"
                    x: middleColumnBox.width
                    width: parent.width - middleColumnBox.width - panelSlot.width
                    height: parent.height

                    ZoomScope {
                        anchors.fill: parent
                        zoomFactor: root.zoom ? root.zoom.zoomFactor : 1.0
                        Item {
                            id: paneContent
                            readonly property bool fills: !root.full || ShellFrameLayout.pageFillsPane(root.path)
                            // Only the full frame keeps the page's end clear of the composer.
                            readonly property real clearance: !root.full ? 0
                                : ShellFrameLayout.composerClearance(root.path, ModalPresence.count)
                            Item {
                                id: pageHolder
                                objectName: "shellPageArea"
                                width: paneContent.fills ? paneContent.width
                                                         : Math.min(paneContent.width, ShellFrameLayout.pageMaxWidth)
                                x: (paneContent.width - width) / 2
                                height: paneContent.height - paneContent.clearance
                            }
                            // The floating composer's place, across the pane's full width.
                            Item {
                                objectName: "composerSlot"
                                visible: root.frame !== ShellFrameLayout.Bare
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: paneContent.clearance
                                // The one composer of the shell, over the host the shell's
                                // controller keeps; it rises over the page's end.
                                Loader {
                                    id: composerLoader
                                    objectName: "floatingComposerLoader"
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    Component.onCompleted: setSource("qrc:/qt/qml/Morvane/Composer/FloatingComposerHost.qml",
                                                                     { controller: root.controller.composerHost })
                                }
                                Binding {
                                    target: composerLoader.item
                                    property: "path"
                                    value: root.path
                                    when: composerLoader.item !== null
                                    restoreMode: Binding.RestoreNone
                                }
                            }
                        }
                    }
                    // Against the open panel, in the light theme: a faint shadow at the seam.
                    Rectangle {
                        objectName: "panelSeamShadow"
                        visible: !AppTheme.isDark && root.panel !== null && root.panel.isShown
                        anchors.right: parent.right
                        width: 24
                        height: parent.height
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: AppTheme.transparent }
                            GradientStop { position: 1; color: AppTheme.withOpacity(AppTheme.black, 0.03) }
                        }
                    }
                }

                ArtifactPanelSlot {
                    id: panelSlot
                    x: parent.width - width
                    height: parent.height
                    panel: root.panel
                    windowWidth: root.width
                    enabled: root.full
                    visible: root.full
                }
            }

            Loader {
                id: consoleSlot
                objectName: "shellConsoleSlot"
                active: root.full && ShellChromeState.consoleVisible
                anchors.bottom: parent.bottom
                width: parent.width
                height: active ? Math.min(ShellChromeState.consoleHeight, parent.height) : 0
                source: ShellChromeState.consolePanel
            }
        }
    }

    // The root's one upload, which the diagnostics page starts too.
    readonly property LogUploadController logUpload: RootLogUploads.controller
    // Made (and its file loaded) at the first upload and kept: its own closing hides it.
    Loader {
        id: logUploadSlot
        active: (root.logUpload && root.logUpload.dialogVisible) || item !== null
        source: "LogUploadDialog.qml"
    }
    Binding {
        target: logUploadSlot.item
        property: "controller"
        value: root.logUpload
    }

    // Outside the full frame the console still opens over the page.
    DebugConsoleMount {
        anchors.fill: parent
        visible: !root.full
    }
}
