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
    property var routeArguments: ({})
    property var presets: []
    property real maxContentWidth: 0
    property string currentUserId
    // An input bar of its own, for a host without the shell's floating composer (the shell's
    // composer binds to this chat and sends through it).
    property bool fallbackInputBar: false
    // A host that covers the shell (a modal) keeps its own input bar in every layout; the
    // example prompts then fill that bar.
    property bool ownInputBar: false
    // The input bar the host supplies (a composer's bar, given the chat to send through); none:
    // this view has no bar of its own.
    property Component inputBar: null
    property string inputHint: qsTr("Tell me what to do...")
    property bool focusOnStart: true
    readonly property ChatViewController controller: view
    readonly property ChatService chat: view.chat as ChatService

    ChatViewController {
        id: view
        objectName: "chatViewController"
        routeArguments: root.routeArguments
        presets: root.presets
        usesComposer: !root.ownInputBar
        artifactPanel: AppRoot.artifactPanel
        onEndPositionRequested: transcript.positionAtEnd()
        onOlderPageRequested: transcript.holdTopRow()
    }
    Component.onCompleted: view.start()

    // The library picker while the controller holds one.
    Loader {
        id: pickerSlot
        objectName: "documentPickerSlot"
        active: view.documentPicker !== null
        source: view.documentPickerSheet
        Binding {
            target: pickerSlot.item
            property: "model"
            value: view.documentPicker
            when: pickerSlot.item !== null
        }
        Connections {
            target: pickerSlot.item
            ignoreUnknownSignals: true
            function onDismissed() { view.closeDocumentPicker() }
        }
    }
    Component.onDestruction: view.dispose()

    Rectangle {
        anchors.fill: parent
        color: AppTheme.bg
    }

    // The view reports the transcript list's geometry at every change; the controller decides
    // when the end is followed and where the user is, and asks for the end when it is shown.
    function report(change) {
        const list = transcript.listView
        view.reportTranscript(change, list.contentY, list.originY, list.contentHeight, list.topMargin, list.bottomMargin,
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
            shown: view.showWarningBanner
            text: view.warningBannerText
        }

        Item {
            id: chatArea
            width: parent.width
            height: parent.height - banner.height - prompts.height - inputBar.height

            ConversationView {
                id: transcript
                anchors.fill: parent
                source: view.source
                currentUserId: root.currentUserId
                maxContentWidth: root.maxContentWidth
                errorText: view.errorText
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
                                text: view.errorText
                                textFormat: Text.PlainText
                                font: AppTheme.font(16)
                                color: AppTheme.txtSecondary
                            }
                            CleanButton {
                                objectName: "chatRetryButton"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: qsTr("Retry")
                                onClicked: view.retry()
                            }
                        }
                    }
                }
                onRetryRequested: view.retry()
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
                opacity: view.showScrollToBottom ? 1 : 0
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
                    enabled: view.showScrollToBottom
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
            visible: view.prompts !== ChatViewController.NoPrompts
            height: visible ? chipsFlow.implicitHeight + 16 : 0
            Flow {
                id: chipsFlow
                x: 16
                width: parent.width - 32
                spacing: 8
                Repeater {
                    model: view.prompts === ChatViewController.Presets ? root.presets.slice(0, 3) : view.promptChips
                    delegate: Rectangle {
                        id: chip
                        required property var modelData
                        objectName: "promptChip"
                        width: chipLabel.implicitWidth + 24
                        height: 36
                        radius: view.prompts === ChatViewController.Presets ? 12 : 18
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
                                else view.presetTapped(String(chip.modelData.prompt))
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
                view.bindInputBar(item.controller)
            }
        }
    }
}
