// The chat view, the sheets and the rails are components this file's loaders and popups make;
// Qt 6.4 cannot instantiate bound components outside their creation context, so this file is
// unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Chat
import Morvane.Composer
import Morvane.Home

// The leader's phone home: in home mode the header (avatar and greeting or the team pill, the
// inbox button) over the stage (the monogram behind the card carousel or the empty state with
// its prompts); in conversation mode the header with the title and its details over the chat
// view. Swipes open the setup hub and the command centre; the two side rails open from the
// avatar and the inbox button. Everything it decides is MobileHomeController's.
Item {
    id: root
    objectName: "mobileHomePage"
    // The narrow home's phone controller (UnifiedHomeController.phone), made in C++.
    required property MobileHomeController controller
    readonly property real windowWidth: root.Window.window ? root.Window.window.width : root.width
    readonly property bool conversation: root.controller.mode === MobileHomeController.Conversation

    Rectangle {
        objectName: "mobileHomeBackground"
        anchors.fill: parent
        color: AppTheme.bg
    }

    // The window's layout, set before the controller starts (its route gave it the conversation).
    Binding {
        target: root.controller
        property: "expandedLayout"
        value: ShellNav.isExpanded(root.windowWidth)
    }
    Connections {
        target: root.controller
        function onCatalogRequested() { catalog.openFor(root.windowWidth) }
        function onAddWidgetRequested() { addWidget.open() }
    }
    Component.onCompleted: root.controller.start()

    function railEntries(rows, trailing, choose) {
        const out = []
        for (let i = 0; i < rows.length - 1; ++i) {
            if (rows[i].trailing !== trailing) continue
            const row = i
            out.push({ label: rows[i].label, icon: rows[i].icon,
                       glyph: rows[i].glyph.length > 0 ? Icons.glyph(rows[i].glyph) : "",
                       action: () => choose(row) })
        }
        return out
    }
    function openRail(rail, rows, choose) {
        rail.items = root.railEntries(rows, false, choose)
        rail.trailingItems = root.railEntries(rows, true, choose)
        rail.moreAction = () => choose(rows.length - 1)
        rail.show()
    }
    function openSetupRail() { root.openRail(setupRail, root.controller.setupRail, row => root.controller.chooseSetupRail(row)) }
    function openInboxRail() { root.openRail(inboxRail, root.controller.inboxRail, row => root.controller.chooseInboxRail(row)) }

    // --- The header, and in conversation mode the details card ---
    Column {
        id: top
        width: parent.width
        topPadding: root.controller.expandedLayout ? 0 : 4

        Item {
            objectName: "mobileHomeHeader"
            width: parent.width
            height: 56

            // Leading: the avatar block (home) or back (conversation).
            Item {
                id: leading
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: root.conversation ? 40 : avatarRow.implicitWidth + 8
                height: 48
                Row {
                    id: avatarRow
                    visible: !root.conversation
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    Rectangle {
                        objectName: "mobileHomeAvatar"
                        width: 40
                        height: 40
                        radius: 20
                        color: AppTheme.bgSecondary
                        border.width: 1
                        border.color: AppTheme.bdrLight
                        clip: true
                        Image {
                            id: avatarImage
                            anchors.fill: parent
                            visible: status === Image.Ready
                            source: root.controller.avatarUrl
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                        Text {
                            anchors.centerIn: parent
                            visible: avatarImage.status !== Image.Ready
                            text: ShellNav.glyphFor("assets/icons/profile.svg")
                            textFormat: Text.PlainText
                            font.family: AppTheme.iconFontFamily
                            font.pixelSize: 24
                            color: AppTheme.txtSecondary
                        }
                    }
                    Column {
                        objectName: "mobileHomeGreeting"
                        visible: root.controller.showGreeting
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            text: "namaste,"
                            textFormat: Text.PlainText
                            font: AppTheme.font(12, 300)
                            color: AppTheme.txtSecondary
                        }
                        Text {
                            objectName: "mobileHomeGreetingName"
                            text: root.controller.greetingName
                            textFormat: Text.PlainText
                            font: AppTheme.font(15, 600)
                            color: AppTheme.txtPrimary
                        }
                    }
                }
                MouseArea {
                    objectName: "mobileHomeAvatarButton"
                    anchors.fill: parent
                    visible: !root.conversation
                    onClicked: root.openSetupRail()
                    onPressAndHold: root.controller.openProfile()
                }
                MessageActionButton {
                    objectName: "mobileHomeBack"
                    visible: root.conversation
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    iconName: "arrowLeft"
                    iconColor: AppTheme.txtPrimary
                    onClicked: root.controller.goBack()
                }
            }

            // Middle: the team pill (home) or the title with its chevron (conversation).
            Item {
                anchors.left: leading.right
                anchors.right: trailing.left
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                height: parent.height
                TeamPill {
                    objectName: "mobileHomeTeamPill"
                    anchors.centerIn: parent
                    visible: !root.conversation && root.controller.showTeamPill
                    compact: true
                    onTapped: if (root.controller.canSwitchTeam()) teamSheet.open()
                }
                Row {
                    visible: root.conversation
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    spacing: 4
                    Text {
                        objectName: "mobileHomeTitle"
                        width: Math.min(implicitWidth, parent.width - 24)
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.controller.shortTitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppTheme.font(16, 600)
                        color: AppTheme.txtPrimary
                    }
                    Icon {
                        objectName: "mobileHomeChevron"
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.controller.expanded ? "chevronUp" : "chevronDown"
                        size: 20
                        color: AppTheme.txtSecondary
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: root.conversation
                    onClicked: root.controller.toggleExpanded()
                }
            }

            // Trailing: the inbox rail.
            MessageActionButton {
                id: trailing
                objectName: "mobileHomeInbox"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                iconName: "inbox"
                iconColor: AppTheme.txtPrimary
                tooltip: "Inbox"
                onClicked: root.openInboxRail()
            }

            Rectangle {
                visible: root.conversation
                anchors.bottom: parent.bottom
                width: parent.width
                height: 0.5
                color: AppTheme.bdrLight
            }
        }

        // The details card, opening with the 300 ms expand animation.
        Item {
            objectName: "mobileHomeDetails"
            width: parent.width
            clip: true
            visible: root.conversation && height > 0
            height: root.controller.expanded ? details.implicitHeight : 0
            Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
            Rectangle {
                width: parent.width
                height: details.implicitHeight
                color: AppTheme.bgCard
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 0.5
                    color: AppTheme.bdrLight
                }
            }
            Column {
                id: details
                width: parent.width
                padding: 16
                spacing: 8
                Text {
                    objectName: "mobileHomeFullTitle"
                    width: parent.width - 32
                    wrapMode: Text.Wrap
                    text: root.controller.title
                    textFormat: Text.PlainText
                    font: AppTheme.font(15, 600)
                    color: AppTheme.txtPrimary
                }
                Row {
                    spacing: 8
                    Icon { name: "info"; size: 16; color: AppTheme.txtSecondary }
                    Text {
                        objectName: "mobileHomeSource"
                        text: "Source: " + root.controller.sourceText
                        textFormat: Text.PlainText
                        font: AppTheme.font(13)
                        color: AppTheme.txtSecondary
                    }
                }
                Row {
                    spacing: 8
                    Icon { name: "calendar"; size: 16; color: AppTheme.txtSecondary }
                    Text {
                        objectName: "mobileHomeCreated"
                        text: "Created: " + root.controller.createdText
                        textFormat: Text.PlainText
                        font: AppTheme.font(13)
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
    }

    // --- Conversation mode: the chat view, made anew for each chat key ---
    Loader {
        id: chat
        objectName: "mobileHomeChatLoader"
        anchors.top: top.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: root.conversation
        property int key: root.controller.chatKey
        onKeyChanged: if (active) { active = false; active = Qt.binding(() => root.conversation) }
        sourceComponent: ChatView {
            objectName: "mobileHomeChatView"
            controller: root.controller.chatViews.make()
        }
    }

    // --- Home mode: the stage ---
    Item {
        id: stage
        objectName: "mobileHomeStage"
        visible: !root.conversation
        anchors.top: top.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // The brand's monogram in the primary text colour.
        TintedImage {
            objectName: "mobileHomeMonogram"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 64
            width: 120
            height: 120
            source: root.controller.monogramSource
            color: AppTheme.txtPrimary
            scale: root.controller.monogramScale
            opacity: 0.6 * root.controller.monogramOpacity
            Behavior on opacity { NumberAnimation { duration: 100 } }
            Behavior on y { NumberAnimation { duration: 500; easing.type: Easing.InOutCubic } }
        }

        MobileWidgetCarousel {
            id: carousel
            objectName: "mobileHomeCarousel"
            visible: root.controller.showCarousel
            anchors.fill: parent
            anchors.topMargin: 16
            anchors.bottomMargin: root.controller.bottomClearance
            model: root.controller.carousel
            scopeRows: root.controller.body ? (root.controller.body as DashboardBodyController).scopeRows : []
            onScopeChosen: value => (root.controller.body as DashboardBodyController).chooseScope(value)
            onTapped: cardId => root.controller.tap(cardId)
            onDismissRequested: (cardId, persistent) => root.controller.dismiss(cardId, persistent)
            onRefreshWidgetRequested: cardId => root.controller.resync(cardId)
            onRefreshRequested: root.controller.refresh()
            onRouteRequested: route => root.controller.openRoute(route)
            onReorderRequested: reorder.openWith(root.controller.reorderTitles())
            onCatalogRequested: catalog.openFor(root.windowWidth)
        }

        // The empty state, over a scroll view that always scrolls so that a pull refreshes.
        Flickable {
            id: empty
            objectName: "mobileHomeEmpty"
            visible: !root.controller.showCarousel
            anchors.fill: parent
            topMargin: 232
            bottomMargin: root.controller.bottomClearance
            contentWidth: width
            contentHeight: Math.max(emptyColumn.implicitHeight, height - 232 - root.controller.bottomClearance + 1)
            boundsBehavior: Flickable.DragOverBounds
            onContentYChanged: root.controller.setScrollOffset(contentY + topMargin)
            onDragEnded: root.controller.pullReleased(-(contentY + topMargin))

            Column {
                id: emptyColumn
                width: empty.width
                Item {
                    width: parent.width
                    height: block.implicitHeight + 64
                    Rectangle {
                        id: block
                        objectName: "mobileHomeEmptyBlock"
                        x: 24
                        y: 32
                        width: parent.width - 48
                        implicitHeight: blockColumn.implicitHeight + 32
                        height: implicitHeight
                        radius: 16
                        color: AppTheme.transparent
                        Column {
                            id: blockColumn
                            anchors.centerIn: parent
                            width: parent.width - 32
                            spacing: 10
                            Icon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: root.controller.caughtUp ? "circleCheck" : "sparkles"
                                size: 44
                                color: AppTheme.txtSecondary
                            }
                            Text {
                                objectName: "mobileHomeEmptyTitle"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: root.controller.emptyTitle
                                textFormat: Text.PlainText
                                font: AppTheme.font(17, 600)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                objectName: "mobileHomeEmptyText"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: root.controller.emptyText
                                textFormat: Text.PlainText
                                font: AppTheme.font(14)
                                color: AppTheme.txtSecondary
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.focusComposer()
                        }
                    }
                }
                Loader {
                    objectName: "mobileHomePromptsLoader"
                    x: 16
                    width: parent.width - 32
                    active: root.controller.showPrompts
                    opacity: root.controller.promptsFadedIn ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                    sourceComponent: PromptSuggestions {
                        objectName: "mobileHomePrompts"
                        presets: root.controller.presets
                        onTapped: preset => root.controller.choosePreset(preset)
                    }
                }
                Item { width: 1; height: 16 }
            }
        }
        // The pull's indicator, measured from the top of the stage.
        PullRefreshIndicator {
            objectName: "emptyPullIndicator"
            visible: empty.visible && (refreshing || pulled > 0)
            anchors.horizontalCenter: parent.horizontalCenter
            pulled: -(empty.contentY + empty.topMargin)
            threshold: root.controller.pullDisplacement
            displacement: root.controller.pullDisplacement
            refreshing: root.controller.pullRefreshing
        }
    }

    // A fling sideways in a narrow window (the controller ignores it in a wide one).
    DragHandler {
        target: null
        yAxis.enabled: false
        onActiveChanged: if (!active) root.controller.dragEnded(centroid.velocity.x, root.windowWidth)
    }

    MobileRail {
        id: setupRail
        objectName: "mobileHomeSetupRail"
        leftSide: true
    }
    MobileRail {
        id: inboxRail
        objectName: "mobileHomeInboxRail"
        leftSide: false
    }

    // The team sheet: the user's teams and the own workspace, through the switch flow.
    ElegantDraggableSheet {
        id: teamSheet
        objectName: "mobileHomeTeamSheet"
        initialSize: 0.6
        maxSize: 0.9
        scrollTarget: teamModal.scrollTarget
        TeamSwitchModal {
            id: teamModal
            anchors.fill: parent
            onCloseRequested: teamSheet.close()
        }
    }

    ReorderWidgetsSheet {
        id: reorder
        reorder: root.controller.reorder
        onSaved: result => { if (result) root.controller.refresh() }
        onAddWidgetsRequested: catalog.openFor(root.windowWidth)
        onMessageRequested: text => snack.show(text)
    }
    WidgetCatalogDrawer {
        id: catalog
        catalog: root.controller.catalog
        onChanged: root.controller.refresh()
        onMessageRequested: text => snack.show(text)
    }
    AddWidgetChatSheet {
        id: addWidget
        chats: root.controller.addWidgetChats
        inputBars: root.controller.addWidgetInputBars
        onWidgetAdded: root.controller.refresh()
    }
    SnackBar {
        id: snack
        objectName: "mobileHomeSnackBar"
    }
}
