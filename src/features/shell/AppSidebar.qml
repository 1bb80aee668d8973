pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Shell

// The conversation column of the shell: "Recents" with new chat, search, the source filter and
// refresh; the user's conversations as the service orders them, the open one tinted; a right
// click offers "Delete", which asks first. The list pages on as it scrolls and keeps itself
// current (AppSidebarModel).
Item {
    id: root
    objectName: "appSidebar"
    readonly property color accent: AppTheme.accent
    readonly property color primary: AppTheme.schemePrimary
    // The list's state, made by the shell's controller with this list.
    required property AppSidebarModel sidebar
    implicitWidth: 280
    Connections {
        target: RouterBridge
        function onLocationChanged() { root.sidebar.setLocation(RouterBridge.currentLocation) }
    }
    Component.onCompleted: {
        root.sidebar.setLocation(RouterBridge.currentLocation)
        root.sidebar.start()
    }
    Component.onDestruction: {
        filterPopup.close()
        root.sidebar.dispose()
    }

    component HeaderButton: Item {
        id: button
        property string glyph
        property real glyphSize: 16
        property color glyphColor: AppTheme.txtTertiary
        property color fill: AppTheme.transparent
        property string tooltip
        signal activated()
        width: 32
        height: 32
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: buttonHover.hovered && button.fill.a === 0 ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : button.fill
        }
        Text {
            anchors.centerIn: parent
            text: button.glyph
            font.family: AppTheme.iconFontFamily
            font.pixelSize: button.glyphSize
            color: button.glyphColor
        }
        HoverHandler { id: buttonHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: button.activated() }
        ToolTip.visible: button.tooltip.length > 0 && buttonHover.hovered
        ToolTip.delay: 400
        ToolTip.text: button.tooltip
    }

    Column {
        id: top
        width: parent.width
        topPadding: 8

        Rectangle {
            id: searchBox
            objectName: "sidebarSearch"
            visible: root.sidebar.searchVisible
            x: 12
            width: parent.width - 24
            height: visible ? 32 : 0
            radius: 8
            color: AppTheme.bgCard
            border.width: 1
            border.color: AppTheme.sidebarBorderColor
            Text {
                id: searchGlyph
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.glyph("search")
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 16
                color: AppTheme.txtTertiary
            }
            TextInput {
                id: searchField
                objectName: "sidebarSearchField"
                anchors.left: searchGlyph.right
                anchors.leftMargin: 8
                anchors.right: clearGlyph.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                font.pixelSize: 13
                color: AppTheme.txtPrimary
                selectByMouse: true
                onAccepted: root.sidebar.submitSearch(searchField.text)
                Text {
                    visible: searchField.text.length === 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Search by title — press Enter"
                    font.pixelSize: 13
                    color: AppTheme.txtTertiary
                }
            }
            Text {
                id: clearGlyph
                objectName: "sidebarSearchClear"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.glyph("close")
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 14
                color: AppTheme.txtTertiary
                TapHandler {
                    onTapped: {
                        searchField.text = ""
                        root.sidebar.clearSearch()
                    }
                }
            }
            onVisibleChanged: {
                if (visible) searchField.forceActiveFocus()
                else searchField.text = ""
            }
        }
        Item {
            width: 1
            height: root.sidebar.searchVisible ? 8 : 0
        }

        Item {
            objectName: "sidebarHeader"
            width: parent.width
            height: 42
            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "Recents"
                font: AppTheme.font(11, 500, 0.8)
                color: AppTheme.txtTertiary
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                HeaderButton {
                    objectName: "sidebarNewChat"
                    glyph: ShellNav.glyphFor("new-chat")
                    glyphColor: root.accent
                    tooltip: "New chat"
                    onActivated: root.sidebar.startNewChat()
                }
                HeaderButton {
                    objectName: "sidebarSearchButton"
                    glyph: Icons.glyph("search")
                    glyphColor: root.sidebar.searchVisible ? AppTheme.txtPrimary : AppTheme.txtTertiary
                    fill: root.sidebar.searchVisible ? AppTheme.subtleOverlay(0.08, AppTheme.isDark) : AppTheme.transparent
                    onActivated: root.sidebar.toggleSearch()
                }
                HeaderButton {
                    id: filterButton
                    objectName: "sidebarFilterButton"
                    glyph: ShellNav.glyphFor("filter")
                    glyphColor: root.sidebar.selectedSources.length > 0 ? root.primary : AppTheme.txtTertiary
                    onActivated: {
                        if (filterPopup.opened) {
                            filterPopup.close()
                            return
                        }
                        const corner = filterButton.mapToItem(null, filterButton.width, filterButton.height)
                        const at = root.sidebar.filterPopupPosition(corner.x, corner.y, root.Window.height)
                        filterPopup.x = at.x
                        filterPopup.y = at.y
                        filterPopup.open()
                    }
                    Rectangle {
                        objectName: "sidebarFilterBadge"
                        visible: root.sidebar.selectedSources.length > 0
                        x: parent.width - 12
                        y: -2
                        width: 14
                        height: 14
                        radius: 7
                        color: root.primary
                        Text {
                            anchors.centerIn: parent
                            text: root.sidebar.selectedSources.length
                            font: AppTheme.font(9, 600)
                            color: AppTheme.white
                        }
                    }
                }
                Item {
                    width: 24
                    height: 24
                    anchors.verticalCenter: parent.verticalCenter
                    CircularLoader {
                        visible: root.sidebar.refreshing
                        anchors.fill: parent
                        anchors.margins: 5
                        size: 14
                        strokeWidth: 1.5
                        color: AppTheme.txtTertiary
                    }
                    HeaderButton {
                        objectName: "sidebarRefresh"
                        visible: !root.sidebar.refreshing
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        glyph: ShellNav.glyphFor("refresh")
                        glyphSize: 14
                        tooltip: "Refresh"
                        onActivated: root.sidebar.manualRefresh()
                    }
                }
            }
        }
    }

    // Placeholders while a first or filtered load runs.
    Column {
        objectName: "sidebarPlaceholders"
        visible: root.sidebar.loading
        y: top.height + 4
        x: 8
        width: parent.width - 16
        spacing: 8
        Repeater {
            model: 8
            delegate: Rectangle {
                width: parent.width
                height: 56
                radius: 8
                color: AppTheme.subtleOverlay(0.04, AppTheme.isDark)
            }
        }
    }

    Text {
        objectName: "sidebarEmpty"
        visible: !root.sidebar.loading && root.sidebar.conversations.count === 0
        y: top.height
        width: parent.width
        padding: 24
        horizontalAlignment: Text.AlignHCenter
        text: "No conversations yet"
        font.pixelSize: 13
        color: AppTheme.txtTertiary
    }

    ListView {
        id: list
        objectName: "sidebarList"
        visible: !root.sidebar.loading && root.sidebar.conversations.count > 0
        y: top.height
        width: parent.width
        height: parent.height - top.height
        clip: true
        topMargin: 4
        // While the next page loads the list ends in a spinner row.
        bottomMargin: root.sidebar.loadingMore ? 48 : 4
        leftMargin: 8
        rightMargin: 8
        boundsBehavior: Flickable.StopAtBounds
        model: root.sidebar.conversations
        onContentYChanged: root.sidebar.onScroll(list.contentY + list.topMargin,
                                          Math.max(0, list.contentHeight + list.topMargin + list.bottomMargin - list.height))
        delegate: Item {
            id: row
            required property int index
            required property string conversationId
            required property string title
            required property string age
            required property string lastMessage
            required property bool hasLastMessage
            required property bool selected
            objectName: "conversationRow"
            width: ListView.view.width - 16
            height: box.height + 8
            Rectangle {
                id: box
                y: 4
                width: parent.width
                height: lines.height + 24
                radius: 8
                color: row.selected ? AppTheme.withOpacity(root.primary, 0.10)
                     : rowMouse.pressed ? AppTheme.subtleOverlay(0.08, AppTheme.isDark)
                     : rowMouse.containsMouse ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : AppTheme.transparent
                Column {
                    id: lines
                    x: 14
                    y: 12
                    width: parent.width - 28
                    spacing: 2
                    Item {
                        width: parent.width
                        height: titleText.implicitHeight
                        Text {
                            id: titleText
                            objectName: "conversationTitle"
                            width: parent.width - ageText.implicitWidth - 6
                            text: row.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: AppTheme.font(13, row.selected ? 600 : 500)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            id: ageText
                            objectName: "conversationAge"
                            anchors.right: parent.right
                            anchors.verticalCenter: titleText.verticalCenter
                            text: row.age
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            color: AppTheme.txtTertiary
                        }
                    }
                    Text {
                        objectName: "conversationLastMessage"
                        visible: row.hasLastMessage
                        width: parent.width
                        text: row.lastMessage
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 12
                        color: AppTheme.txtSecondary
                    }
                }
                MouseArea {
                    id: rowMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    cursorShape: Qt.PointingHandCursor
                    onClicked: mouse => {
                        if (mouse.button === Qt.LeftButton) root.sidebar.openConversation(row.conversationId)
                    }
                    onReleased: mouse => {
                        if (mouse.button !== Qt.RightButton) return
                        root.showRowMenu(row.conversationId, row.title, mapToItem(null, mouse.x, mouse.y))
                    }
                }
            }
        }
    }

    Item {
        objectName: "sidebarLoadingMore"
        visible: list.visible && root.sidebar.loadingMore
        anchors.bottom: list.bottom
        width: parent.width
        height: 44
        CircularLoader {
            anchors.centerIn: parent
            size: 20
            strokeWidth: 2
        }
    }

    // The row a menu or dialog is open for.
    property string pendingId
    property string pendingTitle

    function showRowMenu(id: string, title: string, at: point) {
        root.pendingId = id
        root.pendingTitle = title
        rowMenu.show(at)
    }

    CustomPopupMenu {
        id: rowMenu
        objectName: "conversationMenu"
        items: [{ value: "delete", icon: "trash", label: "Delete", iconColor: AppTheme.schemeError, labelColor: AppTheme.schemeError }]
        onFinished: value => {
            if (value === "delete") deleteDialog.open()
        }
    }

    ElegantConfirmDialog {
        id: deleteDialog
        objectName: "deleteConversationDialog"
        title: "Delete Conversation"
        body: root.sidebar.deleteQuestion(root.pendingTitle)
        confirmLabel: "Delete"
        destructive: true
        onFinished: result => {
            if (result === true) root.sidebar.confirmDelete(root.pendingId)
        }
    }

    Popup {
        id: filterPopup
        objectName: "sidebarFilterPopup"
        parent: Overlay.overlay
        modal: true
        dim: false
        padding: 0
        width: 240
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Overlay.modal: Item {}
        background: null
        transformOrigin: Popup.TopRight
        enter: Transition {
            ParallelAnimation {
                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutCubic }
                NumberAnimation { property: "scale"; from: 0.95; to: 1; duration: 120; easing.type: Easing.OutCubic }
            }
        }
        contentItem: SourceFilterDropdown {
            rows: root.sidebar.sourceFilters
            onToggled: source => root.sidebar.toggleSourceFilter(source)
            onClearAll: root.sidebar.clearFilters()
        }
    }
}
