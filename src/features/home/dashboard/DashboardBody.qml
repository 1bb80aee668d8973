// The top bar's controls are components that the shell's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.Home

// The dashboard body in its scaffold: the page's controls on the shell's top bar (add widget,
// edit widgets, view mode, refresh, more options) without the panel toggles, then the scope chip and what the body's
// state selects: the error, the compiling screen, the cards, or the empty screen.
Item {
    id: root
    // Made by the page's controller, its first load begun with it.
    required property DashboardBodyController body
    readonly property DashboardBodyController controller: root.body
    // Until the body is whole, its compiling screen would only stand in for cards at hand that
    // replace it in the same turn.
    property bool begun: false
    Component.onCompleted: {
        root.begun = true
        root.body.viewMade()
    }

    Connections {
        target: root.body
        function onToastRequested(text: string) { root.showSnack(text) }
        function onResetConfirmRequested() { resetConfirm.ask() }
    }

    PageScaffold {
        anchors.fill: parent
        hidePanelToggles: true
        actions: [addWidgetAction, editWidgetsAction, viewModeAction, refreshAction, overflowAction]

        Rectangle {
            id: backdrop
            anchors.fill: parent
            color: AppTheme.bg

            // The chip, the error and the empty and compiling screens are made while they
            // show: a start on cards makes none of them.
            Loader {
                id: chip
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.topMargin: active ? 12 : 0
                active: controller.scopeChipShown
                visible: active
                sourceComponent: DashboardScopeChip {
                    body: controller
                }
            }
            Item {
                id: display
                anchors.top: chip.active ? chip.bottom : parent.top
                anchors.topMargin: chip.active ? 8 : 0
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom

                // By file: a body that opens on cards compiles none of these screens.
                Loader {
                    id: errorScreen
                    anchors.fill: parent
                    active: controller.display === DashboardBodyController.Error
                    source: "DashboardError.qml"
                    Binding {
                        target: errorScreen.item
                        property: "text"
                        value: controller.errorText
                        when: errorScreen.item !== null
                        restoreMode: Binding.RestoreNone
                    }
                }
                Loader {
                    anchors.fill: parent
                    active: root.begun && controller.display === DashboardBodyController.Compiling
                    source: "DashboardCompiling.qml"
                }
                Loader {
                    anchors.fill: parent
                    active: controller.display === DashboardBodyController.Empty
                    source: "DashboardEmpty.qml"
                }
                DashboardBriefingView {
                    anchors.fill: parent
                    visible: controller.display === DashboardBodyController.Layout
                             && controller.viewMode === DashboardBodyController.Briefing
                    briefing: controller.briefing
                    tileComponent: briefingTile
                }
                // The briefing's Today tab: the card's own tile; the tab's loader is its parent
                // and holds the card's id. By file: the tiles' types are not the body's, and
                // are made only when a row opens on Today.
                Component {
                    id: briefingTile
                    Loader {
                        id: briefingTileLoader
                        readonly property string cardId: parent ? String(Object(parent).cardId) : ""
                        source: "DashboardBriefingTile.qml"
                        Binding {
                            target: briefingTileLoader.item
                            property: "body"
                            value: controller
                            when: briefingTileLoader.item !== null
                            restoreMode: Binding.RestoreNone
                        }
                        Binding {
                            target: briefingTileLoader.item
                            property: "cardId"
                            value: briefingTileLoader.cardId
                            when: briefingTileLoader.item !== null
                            restoreMode: Binding.RestoreNone
                        }
                        Connections {
                            target: briefingTileLoader.item
                            ignoreUnknownSignals: true
                            function onSettingsRequested() { settings.openFor(briefingTileLoader.cardId) }
                        }
                    }
                }
                // The grid and the list, made by file once either is the view mode: the
                // briefing neither compiles nor makes their tiles.
                Loader {
                    id: cardsLoader
                    anchors.fill: parent
                    active: controller.layoutTilesWanted
                    visible: controller.display === DashboardBodyController.Layout
                             && controller.viewMode !== DashboardBodyController.Briefing
                    source: "DashboardCards.qml"
                }
                Binding {
                    target: cardsLoader.item
                    property: "body"
                    value: controller
                    when: cardsLoader.item !== null
                    restoreMode: Binding.RestoreNone
                }
                Binding {
                    target: cardsLoader.item
                    property: "listMode"
                    value: controller.viewMode === DashboardBodyController.List
                    when: cardsLoader.item !== null
                    restoreMode: Binding.RestoreNone
                }
                Connections {
                    target: cardsLoader.item
                    ignoreUnknownSignals: true
                    function onSettingsRequested(cardId) { settings.openFor(cardId) }
                }
            }
        }
    }

    // The message bar is made with the first message, over the body's backdrop.
    property Item snack: null
    function showSnack(text) {
        if (!root.snack) root.snack = snackBar.createObject(backdrop)
        root.snack.show(text)
    }
    Component {
        id: snackBar
        SnackBar {
            objectName: "dashboardSnackBar"
        }
    }

    // The settings sheet and the widget catalogue, each made by file when first asked for: the
    // body's first frame compiles neither.
    Loader {
        id: settings
        objectName: "widgetSettingsLoader"
        // The sheet, untyped: its type is not the body's.
        readonly property var made: settings.item
        function openFor(cardId) {
            if (!controller.prepareSettings(cardId)) return
            if (settings.status === Loader.Null) settings.setSource("WidgetSettingsSheet.qml", { sheet: controller.settings })
            settings.made.showFor(root.Window.window ? root.Window.window.width : root.width)
        }
    }

    // The reset's question, made by file when a reset is first asked for and kept.
    Loader {
        id: resetConfirm
        objectName: "resetConfirmLoader"
        active: false
        source: "DashboardResetConfirm.qml"
        // The dialog, untyped: its type is not the body's.
        readonly property var made: resetConfirm.item
        function ask() {
            resetConfirm.active = true
            resetConfirm.made.open()
        }
    }
    Connections {
        target: resetConfirm.item
        ignoreUnknownSignals: true
        function onFinished(result) { if (result === true) controller.confirmReset() }
    }

    // Every change the catalogue saved, and every close of the add-widget chat by Done or
    // Close, reloads the cards.
    Loader {
        id: catalog
        objectName: "widgetCatalogLoader"
        // The drawer, untyped: its type is not the body's.
        readonly property var made: catalog.item
        function openFor(windowWidth) {
            if (catalog.status === Loader.Null)
                catalog.setSource("../tiles/WidgetCatalogDrawer.qml", { catalog: controller.catalog })
            catalog.made.openFor(windowWidth)
        }
    }
    Connections {
        target: catalog.item
        ignoreUnknownSignals: true
        function onChanged() { controller.refresh() }
        function onMessageRequested(text) { root.showSnack(text) }
    }
    Component {
        id: addWidgetAction
        AddWidgetEntryPoint {
            chats: root.body.addWidgetChats
            inputBars: root.body.addWidgetInputBars
            onWidgetAdded: controller.refresh()
        }
    }
    Component {
        id: editWidgetsAction
        ShellIconButton {
            objectName: "editWidgetsButton"
            iconName: "layoutGrid"
            tooltip: qsTr("Edit widgets")
            onTapped: catalog.openFor(root.Window.window ? root.Window.window.width : root.width)
        }
    }
    Component {
        id: viewModeAction
        ShellIconButton {
            objectName: "viewModeButton"
            iconName: controller.viewModeIcon
            tooltip: controller.viewModeTooltip
            onTapped: controller.cycleViewMode()
        }
    }
    Component {
        id: refreshAction
        ShellIconButton {
            id: refreshButton
            objectName: "refreshButton"
            enabled: !controller.streaming
            tooltip: controller.streaming ? qsTr("Refreshing…") : qsTr("Refresh dashboard")
            onTapped: if (refreshButton.enabled) controller.refresh()
            Icon {
                id: spinner
                anchors.centerIn: parent
                name: "refresh"
                size: 18
                color: AppTheme.txtSecondary
                RotationAnimator on rotation {
                    id: spin
                    from: 0
                    to: 360
                    duration: 900
                    loops: Animation.Infinite
                    running: controller.streaming
                    onRunningChanged: if (!running) spinner.rotation = 0
                }
            }
        }
    }
    Component {
        id: overflowAction
        ShellIconButton {
            id: overflowButton
            objectName: "overflowButton"
            tooltip: qsTr("More dashboard options")
            iconName: "more"
            // The menu (DashboardOverflowMenu), made at the first tap and kept: most starts never
            // open it. Untyped: its type is not the body's.
            property var menu: null
            onTapped: {
                if (!overflowButton.menu)
                    overflowButton.menu = Qt.createComponent("DashboardOverflowMenu.qml").createObject(overflowButton, {
                        anchorItem: overflowButton, body: controller
                    })
                overflowButton.menu.show()
            }
        }
    }
}
