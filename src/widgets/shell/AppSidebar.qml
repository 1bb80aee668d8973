pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

// The conversation column of the shell: search field, the "Recents" header with its icons,
// then placeholders, the empty text or the rows. Everything it shows comes from its model.
Item {
    id: root
    objectName: "appSidebar"
    // The route location (path with query) the selection and the route-change reload follow.
    property string location: ""
    readonly property AppSidebarModel state: sidebarState
    readonly property color accent: AppTheme.isDark ? "#D97548" : "#3D4A94"
    implicitWidth: 280

    AppSidebarModel {
        id: sidebarState
        Component.onCompleted: {
            sidebarState.setLocation(root.location)
            sidebarState.start()
        }
    }
    onLocationChanged: sidebarState.setLocation(root.location)

    component HeaderButton: Rectangle {
        id: button
        property int codePoint: 0
        property color tint: AppTheme.txtTertiary
        property string tip: ""
        signal activated()
        width: 32
        height: 32
        radius: 6
        color: hover.hovered ? AppTheme.withOpacity(AppTheme.txtPrimary, 0.06) : "transparent"
        Text {
            anchors.centerIn: parent
            text: String.fromCodePoint(button.codePoint)
            font.family: AppTheme.iconFontFamily
            font.pixelSize: 16
            color: button.tint
        }
        HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
        TapHandler { onTapped: button.activated() }
        ToolTip.visible: hover.hovered && button.tip.length > 0
        ToolTip.text: button.tip
        ToolTip.delay: 400
    }

    Column {
        id: head
        width: parent.width
        topPadding: 8

        Rectangle {
            objectName: "sidebarSearchField"
            visible: sidebarState.searchVisible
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
                text: String.fromCodePoint(0xe155)
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 16
                color: AppTheme.txtTertiary
            }
            TextInput {
                id: searchInput
                objectName: "sidebarSearchInput"
                anchors.left: searchGlyph.right
                anchors.leftMargin: 8
                anchors.right: clearGlyph.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                font.pixelSize: 13
                color: AppTheme.txtPrimary
                clip: true
                onAccepted: sidebarState.submitSearch(searchInput.text)
                onVisibleChanged: if (visible) forceActiveFocus(); else text = ""
                Text {
                    visible: searchInput.text.length === 0
                    text: qsTr("Search by title — press Enter")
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
                text: String.fromCodePoint(0xe1b2)
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 14
                color: AppTheme.txtTertiary
                TapHandler {
                    onTapped: {
                        searchInput.text = ""
                        sidebarState.clearSearch()
                    }
                }
            }
        }
        Item { width: 1; height: sidebarState.searchVisible ? 8 : 0 }

        Item {
            width: parent.width
            height: 42
            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Recents")
                font.pixelSize: 11
                font.weight: Font.Medium
                font.letterSpacing: 0.8
                color: AppTheme.txtTertiary
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                HeaderButton {
                    objectName: "sidebarNewChat"
                    codePoint: 0xe176
                    tint: "#D97548"
                    tip: qsTr("New chat")
                    onActivated: sidebarState.startNewChat()
                }
                HeaderButton {
                    objectName: "sidebarSearchButton"
                    codePoint: 0xe155
                    tint: sidebarState.searchVisible ? AppTheme.txtPrimary : AppTheme.txtTertiary
                    color: sidebarState.searchVisible ? AppTheme.withOpacity(AppTheme.txtPrimary, 0.08) : "transparent"
                    onActivated: sidebarState.toggleSearch()
                }
                HeaderButton {
                    id: filterButton
                    objectName: "sidebarFilterButton"
                    codePoint: 0xe0d5
                    tint: sidebarState.selectedSources.length > 0 ? "#3D4A94" : AppTheme.txtTertiary
                    onActivated: filterPopup.opened ? filterPopup.close() : filterPopup.openBelow(filterButton)
                    Rectangle {
                        visible: sidebarState.selectedSources.length > 0
                        x: parent.width - 12
                        y: -2
                        width: 14
                        height: 14
                        radius: 7
                        color: "#3D4A94"
                        Text {
                            anchors.centerIn: parent
                            text: sidebarState.selectedSources.length
                            font.pixelSize: 9
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                    }
                }
                Item {
                    width: 24
                    height: 32
                    BusyIndicator {
                        anchors.fill: parent
                        anchors.margins: 5
                        visible: sidebarState.refreshing
                        running: visible
                    }
                    HeaderButton {
                        objectName: "sidebarRefresh"
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        visible: !sidebarState.refreshing
                        codePoint: 0xe149
                        tip: qsTr("Refresh")
                        onActivated: sidebarState.manualRefresh()
                    }
                }
            }
        }
    }

    // Placeholders while loading.
    Column {
        visible: sidebarState.loading
        y: head.height + 4
        x: 8
        width: parent.width - 16
        spacing: 8
        Repeater {
            model: 8
            Rectangle {
                required property int index
                width: parent.width
                height: 56
                radius: 8
                color: AppTheme.withOpacity(AppTheme.txtPrimary, 0.04)
            }
        }
    }

    Text {
        objectName: "sidebarEmpty"
        visible: !sidebarState.loading && sidebarState.conversations.count === 0
        y: head.height
        width: parent.width
        padding: 24
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("No conversations yet")
        font.pixelSize: 13
        color: AppTheme.txtTertiary
    }

    ListView {
        id: list
        objectName: "sidebarList"
        visible: !sidebarState.loading && sidebarState.conversations.count > 0
        y: head.height
        width: parent.width
        height: parent.height - head.height
        clip: true
        leftMargin: 8
        rightMargin: 8
        topMargin: 4
        bottomMargin: 4
        model: sidebarState.conversations
        onContentYChanged: sidebarState.onScroll(contentY + topMargin, Math.max(0, contentHeight + topMargin + bottomMargin - height))
        footer: Item {
            width: list.width - 16
            height: sidebarState.loadingMore ? 44 : 0
            BusyIndicator {
                anchors.centerIn: parent
                width: 20
                height: 20
                visible: sidebarState.loadingMore
                running: visible
            }
        }
        delegate: Item {
            id: row
            objectName: "sidebarRow"
            required property int index
            required property string conversationId
            required property string title
            required property string age
            required property string lastMessage
            required property bool hasLastMessage
            required property bool selected
            width: list.width - 16
            height: box.height + 8
            Rectangle {
                id: box
                y: 4
                width: parent.width
                height: lines.height + 24
                radius: 8
                color: row.selected ? Qt.rgba(0x3D / 255, 0x4A / 255, 0x94 / 255, 0.10)
                                    : rowHover.hovered ? AppTheme.withOpacity(AppTheme.txtPrimary, 0.04) : "transparent"
                Column {
                    id: lines
                    x: 14
                    y: 12
                    width: parent.width - 28
                    spacing: 2
                    Row {
                        width: parent.width
                        spacing: 6
                        Text {
                            width: parent.width - ageText.width - 6
                            text: row.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            font.weight: row.selected ? Font.DemiBold : Font.Medium
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            id: ageText
                            text: row.age
                            font.pixelSize: 11
                            color: AppTheme.txtTertiary
                        }
                    }
                    Text {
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
                HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: sidebarState.openConversation(row.conversationId) }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: (point) => {
                        const p = box.mapToItem(null, point.position.x, point.position.y)
                        rowMenu.conversationId = row.conversationId
                        rowMenu.conversationTitle = row.title
                        rowMenu.show(Qt.point(p.x, p.y))
                    }
                }
            }
        }
    }

    CustomPopupMenu {
        id: rowMenu
        objectName: "sidebarRowMenu"
        property string conversationId
        property string conversationTitle
        items: [{ value: "delete", icon: "trash", label: qsTr("Delete"), iconColor: "#E53E3E", labelColor: "#E53E3E" }]
        onFinished: (value) => {
            if (value === "delete") root.confirmDelete(rowMenu.conversationId, rowMenu.conversationTitle)
        }
    }

    function confirmDelete(id, title) {
        deleteDialog.conversationId = id
        deleteDialog.body = sidebarState.deleteQuestion(title)
        deleteDialog.open()
    }

    ElegantConfirmDialog {
        id: deleteDialog
        objectName: "sidebarDeleteDialog"
        property string conversationId
        title: qsTr("Delete Conversation")
        confirmLabel: qsTr("Delete")
        onFinished: (result) => { if (result === true) sidebarState.confirmDelete(deleteDialog.conversationId) }
    }

    Popup {
        id: filterPopup
        objectName: "sidebarFilterPopup"
        parent: Overlay.overlay
        width: 240
        padding: 0
        modal: true
        dim: false
        Overlay.modal: Item {}
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        function openBelow(button) {
            const p = button.mapToItem(null, button.width, button.height)
            const place = sidebarState.filterPopupPosition(p.x, p.y, Overlay.overlay.height)
            filterPopup.x = place.x
            filterPopup.y = place.y
            filterPopup.open()
        }
        background: Rectangle {
            radius: 10
            color: AppTheme.bgCard
            border.width: 0.5
            border.color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.15)
        }
        contentItem: Column {
            topPadding: 8
            bottomPadding: 8
            Item {
                visible: sidebarState.selectedSources.length > 0
                width: 240
                height: visible ? 32 : 0
                Text {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Active Filters")
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.5
                    color: AppTheme.txtTertiary
                }
                Text {
                    objectName: "sidebarClearFilters"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Clear All")
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: root.accent
                    TapHandler { onTapped: sidebarState.clearFilters() }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    x: 12
                    width: parent.width - 24
                    height: 1
                    color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.12)
                }
            }
            Repeater {
                model: sidebarState.sourceFilters
                delegate: Item {
                    id: filterRow
                    objectName: "sidebarFilterRow"
                    required property var modelData
                    width: 240
                    height: 40
                    Rectangle {
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        radius: 6
                        color: filterHover.hovered ? AppTheme.withOpacity(AppTheme.txtPrimary, 0.06) : "transparent"
                        Behavior on color { ColorAnimation { duration: 80 } }
                    }
                    Text {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: filterRow.modelData.label
                        font.pixelSize: 14
                        font.weight: filterRow.modelData.selected ? Font.Medium : Font.Normal
                        color: filterRow.modelData.selected ? root.accent : AppTheme.txtPrimary
                    }
                    Text {
                        visible: filterRow.modelData.selected
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: String.fromCodePoint(0xe070)
                        font.family: AppTheme.iconFontFamily
                        font.pixelSize: 14
                        color: root.accent
                    }
                    HoverHandler { id: filterHover }
                    TapHandler { onTapped: sidebarState.toggleSourceFilter(filterRow.modelData.source) }
                }
            }
        }
    }
}
