pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The navigation drawer of the narrow layouts: it slides in from the left over a dimmed window,
// counts as an open overlay for as long as it is up, and closes before a row's navigation runs.
Drawer {
    id: root
    objectName: "appDrawer"
    edge: Qt.LeftEdge
    // The scaffold's own edge swipe opens it; the toolkit's would double it.
    dragMargin: 0
    modal: true
    width: Math.min(304, (Overlay.overlay ? Overlay.overlay.width : 360) - 56)
    height: Overlay.overlay ? Overlay.overlay.height : 0
    enter: Transition { NumberAnimation { property: "position"; to: 1; duration: 246; easing.type: Easing.OutCubic } }
    exit: Transition { NumberAnimation { property: "position"; to: 0; duration: 246; easing.type: Easing.OutCubic } }
    Overlay.modal: Rectangle {
        objectName: "drawerBarrier"
        color: AppTheme.withOpacity(AppTheme.black, 0.54)
        Accessible.name: "Dismiss"
    }
    background: Rectangle { color: AppTheme.bg }

    ModalPresenceGuard { active: root.visible }

    Connections {
        target: AppDrawerModel
        function onSignOutFinished() { progress.close() }
    }

    // While signing out: a spinner that no tap outside can close.
    ElegantDialogBase {
        id: progress
        objectName: "drawerSignOutProgress"
        maxCardWidth: 96
        closePolicy: Popup.NoAutoClose
        CircularLoader { Layout.alignment: Qt.AlignHCenter }
    }

    component SectionLabel: Text {
        x: 20
        topPadding: 8
        bottomPadding: 8
        font: AppTheme.font(12, 500, 1.0)
        lineHeight: 1.4
        color: AppTheme.txtTertiary
    }
    component Divider: Item {
        width: ListView.view ? ListView.view.width : 0
        height: 33
        Rectangle {
            x: 20
            y: 16
            width: parent.width - 40
            height: 1
            color: AppTheme.dividerClr
        }
    }
    component Tile: Item {
        id: tile
        property string glyph
        property string label
        property color tint: AppTheme.withOpacity(AppTheme.txtSecondary, 0.8)
        property color labelColor: AppTheme.txtPrimary
        property string trailingGlyph
        signal activated()
        width: ListView.view ? ListView.view.width : 0
        height: 48
        Rectangle {
            anchors.fill: parent
            color: tileHover.hovered ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
        }
        Text {
            id: tileIcon
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            text: tile.glyph
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 22
            color: tile.tint
        }
        Text {
            anchors.left: tileIcon.right
            anchors.leftMargin: 16
            anchors.right: trailing.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: tile.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.font(16, 500, 0)
            color: tile.labelColor
        }
        Text {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            text: tile.trailingGlyph
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 16
            color: AppTheme.txtTertiary
        }
        HoverHandler { id: tileHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: tile.activated() }
    }

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: ObjectModel {
            Rectangle {
                objectName: "drawerHeader"
                width: list.width
                height: 140
                color: AppTheme.bgCard
                Text {
                    anchors.centerIn: parent
                    width: 180
                    horizontalAlignment: Text.AlignHCenter
                    text: ShellNav.appName()
                    textFormat: Text.PlainText
                    fontSizeMode: Text.HorizontalFit
                    font: AppTheme.font(28, 700, 0.2)
                    color: AppTheme.schemePrimary
                }
                Rectangle {
                    visible: !AppTheme.isDark
                    anchors.top: parent.bottom
                    width: parent.width
                    height: 2
                    color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.10)
                }
            }
            Item { width: 1; height: 8 }
            SectionLabel { text: "NAVIGATION" }
            Column {
                width: list.width
                Repeater {
                    model: root.visible ? AppDrawerModel.navigationRows() : []
                    delegate: Tile {
                        required property var modelData
                        objectName: "drawerRow_" + modelData.label
                        width: list.width
                        glyph: ShellNav.glyphFor(modelData.icon)
                        label: modelData.label
                        onActivated: root.navigateTo(modelData.route)
                    }
                }
            }
            Divider { width: list.width }
            SectionLabel { text: "SUPPORT" }
            Tile {
                objectName: "drawerRow_Contact us"
                width: list.width
                glyph: ShellNav.glyphFor("help")
                label: "Contact us"
                onActivated: root.navigateTo("/settings/contact")
            }
            Divider { width: list.width }
            SectionLabel { text: "LEGAL & INFO" }
            Column {
                width: list.width
                Repeater {
                    model: AppDrawerModel.legalRows()
                    delegate: Tile {
                        required property var modelData
                        objectName: "drawerRow_" + modelData.label
                        width: list.width
                        glyph: modelData.glyph
                        label: modelData.label
                        trailingGlyph: ShellNav.glyphFor("external-link")
                        onActivated: {
                            root.close()
                            AppDrawerModel.openExternal(modelData.url)
                        }
                    }
                }
            }
            Divider { width: list.width }
            Tile {
                objectName: "drawerRow_Logout"
                width: list.width
                glyph: ShellNav.glyphFor("logout")
                label: "Logout"
                tint: AppTheme.schemeError
                labelColor: AppTheme.schemeError
                onActivated: {
                    progress.open()
                    AppDrawerModel.signOut()
                }
            }
            Item { width: 1; height: 96 }
        }
    }

    function navigateTo(route: string) {
        AppDrawerModel.navigateAfterClose(route)
        root.close()
    }
}
