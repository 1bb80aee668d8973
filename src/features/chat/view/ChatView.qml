// qmllint disable unqualified
// Rows are drawn by Loaders from components of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import Morvane
import Morvane.Chat

// The chat view: the warning banner, the transcript with its empty, loading and error
// states, the jump to the end, the starting prompts or reply suggestions, and (while no
// floating composer is bound to this chat) an input bar of its own.
Item {
    id: root
    objectName: "chatView"
    // Made by the host (its page's controller, or its ChatViewMaker), set up with the route's
    // arguments, the starting prompts and whether the floating composer binds to it.
    required property ChatViewController controller
    property real maxContentWidth: 0
    property string currentUserId
    // An input bar of its own, for a host without the shell's floating composer (the shell's
    // composer binds to this chat and sends through it).
    property bool fallbackInputBar: false
    // A host that covers the shell (a modal) keeps its own input bar in every layout; the
    // example prompts then fill that bar. Its controller then binds no floating composer.
    readonly property bool ownInputBar: !root.controller.usesComposer
    // The input bar the host supplies (a composer's bar, given the chat to send through); none:
    // this view has no bar of its own.
    property Component inputBar: null
    property string inputHint: qsTr("Tell me what to do...")
    property bool focusOnStart: true
    readonly property ChatService chat: root.controller.chat as ChatService

    Binding {
        target: root.controller
        property: "artifactPanel"
        value: AppRoot.artifactPanel
    }
    Connections {
        target: root.controller
        function onEndPositionRequested() { transcript.positionAtEnd() }
        function onOlderPageRequested() { transcript.holdTopRow() }
    }
    Component.onCompleted: root.controller.start()

    // The library picker while the controller holds one.
    Loader {
        id: pickerSlot
        objectName: "documentPickerSlot"
        active: root.controller.documentPicker !== null
        source: root.controller.documentPickerSheet
        Binding {
            target: pickerSlot.item
            property: "model"
            value: root.controller.documentPicker
            when: pickerSlot.item !== null
        }
        Connections {
            target: pickerSlot.item
            ignoreUnknownSignals: true
            function onDismissed() { root.controller.closeDocumentPicker() }
        }
    }
    Component.onDestruction: if (root.controller) root.controller.dispose()

    Rectangle {
        anchors.fill: parent
        color: AppTheme.bg
    }

    // The view reports the transcript list's geometry at every change; the controller decides
    // when the end is followed and where the user is, and asks for the end when it is shown.
    function report(change) {
        const list = transcript.listView
        root.controller.reportTranscript(change, list.contentY, list.originY, list.contentHeight, list.topMargin, list.bottomMargin,
                              list.height, list.visible && list.count > 0, list.moving, transcript.holdsRows)
    }
    Connections {
        target: transcript.listView
        function onContentHeightChanged() { root.report(ChatViewController.Content) }
        function onOriginYChanged() { root.report(ChatViewController.Content) }
        function onBottomMarginChanged() { root.report(ChatViewController.Content) }
        function onContentYChanged() { root.report(ChatViewController.Position) }
        function onHeightChanged() { root.report(ChatViewController.Size) }
        function onMovingChanged() { root.report(ChatViewController.State) }
        function onVisibleChanged() { root.report(ChatViewController.State) }
        function onCountChanged() { root.report(ChatViewController.State) }
    }
    Connections {
        target: transcript
        function onHoldsRowsChanged() { root.report(ChatViewController.State) }
    }

    Column {
        anchors.fill: parent

        ChatWarningBanner {
            id: banner
            width: root.maxContentWidth > 0 ? Math.min(parent.width, root.maxContentWidth) : parent.width
            x: (parent.width - width) / 2
            shown: root.controller.showWarningBanner
            text: root.controller.warningBannerText
        }

        Item {
            id: chatArea
            width: parent.width
            height: parent.height - banner.height - prompts.height - inputBar.height

            ConversationView {
                id: transcript
                anchors.fill: parent
                source: root.controller.source
                currentUserId: root.currentUserId
                maxContentWidth: root.maxContentWidth
                errorText: root.controller.errorText
                // The window's layout, not the view's width: beside an open side panel the view is
                // narrow while the page still ends above the composer's clearance.
                bottomPadding: FloatingComposerMetrics.height > 0
                               && !ShellNav.isExpanded(root.Window.window ? root.Window.window.width : root.width)
                               ? FloatingComposerMetrics.height + 40 : (inputBar.visible ? 24 : 96)
                emptyState: Component {
                    Item {
                        objectName: "chatEmptyState"
                        Rectangle {
                            anchors.centerIn: parent
                            width: 120
                            height: 120
                            radius: 60
                            color: AppTheme.transparent
                            border.width: 6
                            border.color: Qt.rgba(AppTheme.txtPrimary.r, AppTheme.txtPrimary.g, AppTheme.txtPrimary.b,
                                                  AppTheme.isDark ? 0.15 : 0.12)
                            Text {
                                anchors.centerIn: parent
                                text: "M"
                                textFormat: Text.PlainText
                                font: AppTheme.font(56, 600)
                                color: parent.border.color
                            }
                        }
                    }
                }
                errorState: Component {
                    Item {
                        objectName: "chatErrorState"
                        Column {
                            anchors.centerIn: parent
                            width: Math.min(parent.width - 48, 480)
                            spacing: 16
                            Text {
                                objectName: "chatErrorText"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: root.controller.errorText
                                textFormat: Text.PlainText
                                font: AppTheme.font(16)
                                color: AppTheme.txtSecondary
                            }
                            CleanButton {
                                objectName: "chatRetryButton"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: qsTr("Retry")
                                onClicked: root.controller.retry()
                            }
                        }
                    }
                }
                onRetryRequested: root.controller.retry()
            }

            // Jump to the end.
            Rectangle {
                objectName: "scrollToBottomButton"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                width: 36
                height: 36
                radius: 18
                color: AppTheme.bgCard
                border.width: 0.5
                border.color: Qt.rgba(AppTheme.bdrNeutral.r, AppTheme.bdrNeutral.g, AppTheme.bdrNeutral.b, 0.4)
                opacity: root.controller.showScrollToBottom ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 150 } }
                Icon {
                    anchors.centerIn: parent
                    anchors.verticalCenterOffset: 2
                    name: "chevronDown"
                    size: 18
                    color: AppTheme.txtSecondary
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: root.controller.showScrollToBottom
                    cursorShape: Qt.PointingHandCursor
                    onClicked: transcript.positionAtEnd()
                }
            }
        }

        // Starting prompts of an empty chat, or the reply's suggestions.
        Item {
            id: prompts
            objectName: "chatPrompts"
            width: parent.width
            visible: root.controller.prompts !== ChatViewController.NoPrompts
            height: visible ? chipsFlow.implicitHeight + 16 : 0
            Flow {
                id: chipsFlow
                x: 16
                width: parent.width - 32
                spacing: 8
                Repeater {
                    model: root.controller.prompts === ChatViewController.Presets ? root.controller.startingPrompts : root.controller.promptChips
                    delegate: Rectangle {
                        id: chip
                        required property var modelData
                        objectName: "promptChip"
                        width: chipLabel.implicitWidth + 24
                        height: 36
                        radius: root.controller.prompts === ChatViewController.Presets ? 12 : 18
                        color: AppTheme.bgCard
                        border.width: 0.5
                        border.color: AppTheme.bdrLight
                        Text {
                            id: chipLabel
                            anchors.centerIn: parent
                            text: String(chip.modelData.label)
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 500)
                            color: AppTheme.txtPrimary
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                if (root.ownInputBar && inputBar.item) inputBar.item.controller.text = String(chip.modelData.prompt)
                                else root.controller.presetTapped(String(chip.modelData.prompt))
                            }
                        }
                    }
                }
            }
        }

        Loader {
            id: inputBar
            objectName: "chatInputBarSlot"
            width: root.maxContentWidth > 0 ? Math.min(parent.width, root.maxContentWidth + 32) : parent.width
            x: (parent.width - width) / 2
            active: root.inputBar !== null
            sourceComponent: root.inputBar
            focus: root.focusOnStart
            visible: item !== null && (root.ownInputBar || (root.fallbackInputBar && FloatingComposerMetrics.height <= 0))
            height: visible ? (item as Item).implicitHeight + 10 : 0
            onLoaded: {
                item.objectName = "chatInputBar"
                item.hintText = Qt.binding(() => root.inputHint)
                item.autofocus = Qt.binding(() => root.focusOnStart)
                root.controller.bindInputBar(item.controller)
            }
        }
    }
}
