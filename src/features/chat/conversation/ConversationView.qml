// qmllint disable unqualified
// Rows are drawn by Loaders from components of this file; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound and the linter cannot
// follow its ids.
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Chat

// One conversation as a single scrolling transcript, oldest row first: the skeleton during
// the first load, the error view when a load failed and nothing is shown yet, the empty
// view, or the list of rows. An error while messages are shown keeps them and adds an inline
// error row with Retry at the end.
Item {
    id: root
    objectName: "conversationView"
    property ConversationDataSource source
    property string currentUserId
    property real maxContentWidth: 0       // 0: not capped
    property real bottomPadding: 96
    property Component emptyState
    // The text of the error views; the source's error unless the host words it.
    property string errorText: root.source ? root.source.errorMessage : ""
    // The error row after the last row; a host that shows the error where the user looks
    // (beside its composer) turns it off.
    property bool showsInlineError: true
    property Component loadingSkeleton: defaultSkeleton
    property Component errorState: defaultError
    readonly property alias listView: list
    // The rows, made by the source.
    readonly property TranscriptEntryModel entries: root.source ? root.source.entries : null
    readonly property QtObject chat: root.source ? root.source.chat : null
    readonly property bool hasRows: root.entries !== null && (root.entries.messageCount > 0 || root.entries.cellCount > 0)
    // What the view shows (a TranscriptEntryModel.ViewState), as the model works it out.
    readonly property int viewState: root.entries ? root.entries.viewState : TranscriptEntryModel.Empty
    signal retryRequested()

    // Keeps the top row on screen in place while older rows arrive above it (the anchor holds
    // the rules): the row is held before the older page is asked for.
    // The anchor is the source's, over its rows; the view hands it the list.
    readonly property TranscriptAnchor anchor: root.source ? root.source.anchor : null
    Binding {
        target: root.anchor
        property: "list"
        value: list
        when: root.anchor !== null
    }
    readonly property int heldIndex: root.anchor ? root.anchor.heldIndex : -1
    readonly property int anchoredIndex: root.anchor ? root.anchor.anchoredIndex : -1
    // The rows on screen stay where they are (an older page loads or has just been put in).
    readonly property bool holdsRows: root.anchor !== null && root.anchor.holdsRows
    function holdTopRow() { if (root.anchor) root.anchor.holdTopRow() }

    // Shows the transcript's end with the room kept below it (where a floating composer sits):
    // ListView's positionViewAtEnd stops at the last row or the footer and leaves the bottom
    // margin out of view.
    function positionAtEnd() {
        list.positionViewAtEnd()
        const end = list.originY + list.contentHeight + list.bottomMargin - list.height
        list.contentY = Math.max(list.originY - list.topMargin, end)
    }

    // Glides to the end after the current frame (300 ms, easing out), then settles exactly there:
    // rows made on the way can change the list's height.
    function scrollToEnd() { endGlideLater.restart() }
    Timer {
        id: endGlideLater
        interval: 0
        onTriggered: root.glideToEnd()
    }
    function glideToEnd() {
        endGlide.stop()
        endGlide.to = Math.max(list.originY - list.topMargin, list.originY + list.contentHeight + list.bottomMargin - list.height)
        endGlide.start()
    }
    NumberAnimation {
        id: endGlide
        target: list
        property: "contentY"
        duration: 300
        easing.type: Easing.OutCubic
        onFinished: root.positionAtEnd()
    }

    function contentWidth(available) {
        return root.maxContentWidth > 0 ? Math.min(available, root.maxContentWidth) : available
    }

    Loader {
        objectName: "conversationStateView"
        anchors.fill: parent
        active: root.viewState !== TranscriptEntryModel.List
        sourceComponent: root.viewState === TranscriptEntryModel.Loading ? root.loadingSkeleton
                         : root.viewState === TranscriptEntryModel.Error ? root.errorState
                         : root.emptyState
    }

    ListView {
        id: list
        objectName: "transcriptList"
        anchors.fill: parent
        visible: root.viewState === TranscriptEntryModel.List
        model: root.entries
        topMargin: 16
        bottomMargin: root.bottomPadding
        leftMargin: 0
        rightMargin: 0
        cacheBuffer: 1200
        // The current row (the first, as no one picks another) keeps its default highlight, an
        // invisible item: it need not follow the row, which it would do by an animation of its
        // height at every line a reply adds.
        highlightFollowsCurrentItem: false
        // Rows scrolled past the top would otherwise draw over the page's header.
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { objectName: "transcriptScrollBar" }
        // The keyboard reaches the transcript once the user clicks into it or tabs to it (a
        // click on a message's text focuses that text, which passes the key on): End shows the
        // end, as the jump to the end does.
        activeFocusOnTab: true
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_End && event.modifiers === Qt.NoModifier) {
                root.positionAtEnd()
                event.accepted = true
            }
        }
        TapHandler {
            onTapped: {
                if (!list.activeFocus)
                    list.forceActiveFocus(Qt.MouseFocusReason)
            }
        }

        delegate: Item {
            id: entry
            required property int index
            required property int entryKind
            required property int messageIndex
            required property int total
            required property string statusMessage
            required property string messageId
            // The roles as one object: a message row reads its text from the chat itself, and
            // a required text role would copy a streamed reply into the script engine at every
            // frame.
            required property var model
            required property string metadataJson
            required property string interruptId
            required property bool isPending
            required property var cellData
            required property string cellId
            required property var metadata
            width: list.width
            height: rowLoader.height
            Loader {
                id: rowLoader
                width: root.contentWidth(list.width - 32)
                x: (list.width - width) / 2
                height: item ? (item as Item).implicitHeight : 0
                sourceComponent: entry.entryKind === TranscriptEntryModel.Message ? (root.chat ? messageRow : directMessageRow)
                               : entry.entryKind === TranscriptEntryModel.Top ? topRow
                               : entry.entryKind === TranscriptEntryModel.Polling ? pollingRow
                               : entry.entryKind === TranscriptEntryModel.Hitl ? hitlRow
                               : entry.entryKind === TranscriptEntryModel.Snapshot ? snapshotRow
                               : entry.entryKind === TranscriptEntryModel.Setup ? setupRow : null
            }
            Component {
                id: messageRow
                ChatMessageRow {
                    chat: root.chat
                    row: entry.messageIndex
                    index: entry.messageIndex
                    total: entry.total
                    statusMessage: entry.statusMessage
                    messageId: entry.messageId
                    metadataJson: entry.metadataJson
                    interruptId: entry.interruptId
                    pending: entry.isPending
                    currentUserId: root.currentUserId
                }
            }
            Component {
                id: topRow
                Item {
                    objectName: "loadingOlderRow"
                    implicitHeight: root.source && root.source.isLoadingOlder ? 44 : 8
                    BusyIndicator {
                        anchors.centerIn: parent
                        visible: root.source !== null && root.source.isLoadingOlder
                        width: 20
                        height: 20
                    }
                }
            }
            Component {
                id: pollingRow
                Item {
                    objectName: "pollingRow"
                    implicitHeight: 32
                    Row {
                        anchors.centerIn: parent
                        spacing: 8
                        BusyIndicator {
                            width: 16
                            height: 16
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.source ? root.source.pollStatusText : ""
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 300)
                            color: Qt.rgba(AppTheme.txtPrimary.r, AppTheme.txtPrimary.g, AppTheme.txtPrimary.b, 0.5)
                        }
                    }
                }
            }
            Component {
                id: hitlRow
                // A drafted reply of the thread; its answer goes to the transcript's source.
                DmReplyHitlCard {
                    objectName: "hitlRow"
                    snapshot: entry.cellData ? entry.cellData.snapshot : undefined
                    dimmed: entry.cellData ? entry.cellData.dimmed === true : false
                    // The row itself is made again whenever the drafts change (the answer's
                    // own optimistic status does), so the view stands for it.
                    onApproveRequested: DmReplyCards.act(root.source, entry.cellId, true, root)
                    onDeclineRequested: DmReplyCards.act(root.source, entry.cellId, false, root)
                }
            }
            // The cards of what the conversation started from: the screen and the setup session.
            Component {
                id: snapshotRow
                ScreenSnapshotAccordion {
                    card: ContextAccordions.snapshotCard(root.chat)
                }
            }
            Component {
                id: setupRow
                SetupSessionContextAccordion {
                    card: ContextAccordions.setupCard(root.chat)
                }
            }
            // A message of a source without a chat controller (a direct-message thread).
            Component {
                id: directMessageRow
                DirectMessageBubble {
                    text: entry.model.content
                    outgoing: entry.metadata.outgoing === true
                    unsupported: entry.metadata.unsupported === true
                    senderName: entry.metadata.fromName !== undefined ? entry.metadata.fromName : ""
                    timeText: entry.metadata.timeText !== undefined ? entry.metadata.timeText : ""
                }
            }
        }

        footer: Item {
            width: list.width
            height: inlineError.visible ? inlineError.height + 8 : 0
            Rectangle {
                id: inlineError
                objectName: "inlineErrorRow"
                visible: root.showsInlineError && root.source !== null && root.source.hasError && root.hasRows
                width: root.contentWidth(list.width - 32)
                x: (list.width - width) / 2
                height: 48
                radius: 12
                color: AppTheme.errorBg
                Text {
                    objectName: "inlineErrorText"
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: retry.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.errorText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(14)
                    color: AppTheme.txtPrimary
                }
                TextActionButton {
                    id: retry
                    objectName: "inlineRetryButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Retry")
                    onClicked: root.retryRequested()
                }
            }
        }
    }

    Component {
        id: defaultSkeleton
        ChatSkeleton { maxContentWidth: root.maxContentWidth }
    }
    Component {
        id: defaultError
        Item {
            Text {
                anchors.centerIn: parent
                width: parent.width - 48
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.errorText
                textFormat: Text.PlainText
                font: AppTheme.font(16)
                color: AppTheme.txtSecondary
            }
        }
    }
}
