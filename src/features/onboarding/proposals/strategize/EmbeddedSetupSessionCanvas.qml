// qmllint disable unqualified
// The transcript's state views are components of this file that ConversationView's Loader
// makes; Qt 6.4 cannot instantiate bound components outside their creation context, so this
// file is unbound and the linter cannot follow its ids.
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer
import Morvane.Onboarding

// One goal's planning chat inside the strategize page: a bordered panel with the transcript
// over the canvas's own chat controller (three skeleton bubbles while it loads, "Starting your
// strategy session…" while empty, "Refreshing your session…" while the session is repaired,
// else the error with "Try again"), a thin divider and the composer. A failure while the
// transcript is shown stands in a band right above the composer, where the user looks, with
// "Try again" doing the failed action again. The canvas serves one conversation: the host
// makes a new one for another id. Its chat ends with it.
Rectangle {
    id: root
    objectName: "setupSessionCanvas"
    property string conversationId
    property string initialMessage
    property real availableHeight: 600
    property real keyboardInset: 0
    // Made by the page's controller for this conversation; the host hands it in.
    required property SetupSessionCanvasController controller
    readonly property SetupSessionCanvasController canvas: root.controller
    signal ratified()
    signal sessionNotFound()
    signal retryRequested()

    height: Math.max(200, root.availableHeight - root.keyboardInset)
    radius: 16
    color: AppTheme.bg
    border.width: 1
    border.color: AppTheme.withOpacity(AppTheme.accent, 0.25)

    Binding { target: root.canvas; property: "conversationId"; value: root.conversationId }
    Binding { target: root.canvas; property: "initialMessage"; value: root.initialMessage }
    Binding { target: root.canvas; property: "windowWidth"; value: root.Window.window ? root.Window.window.width : root.width }
    Connections {
        target: root.canvas
        function onRatified() { root.ratified() }
        function onSessionNotFound() { root.sessionNotFound() }
        function onScrollToEndRequested(animated) { root.scrollToEnd(animated) }
    }
    Component.onCompleted: root.canvas.start()
    Component.onDestruction: if (root.canvas) root.canvas.release()

    BoxShadow {
        anchors.fill: parent
        z: -1
        radius: root.radius
        shadows: [{ color: Qt.rgba(0, 0, 0, 7 / 255), x: 0, y: 3, blur: 12, spread: 0 }]
    }

    // A new message glides into sight; a reply that grows is followed by putting the view at
    // its end (once per frame at most). A glide still running ends where it was going and
    // then catches up with the end, if that moved meanwhile.
    property bool endMovedWhileGliding: false
    function scrollToEnd(animated) {
        const list = transcript.listView
        if (!list || list.height <= 0) return
        // Asked ahead of the frame: the rows take the reply's newest text first.
        list.forceLayout()
        const end = Math.max(list.originY - list.topMargin, list.originY + list.contentHeight + list.bottomMargin - list.height)
        if (animated) {
            scrollAnimation.stop()
            scrollAnimation.to = end
            scrollAnimation.start()
        } else if (scrollAnimation.running) {
            root.endMovedWhileGliding = root.endMovedWhileGliding || end !== scrollAnimation.to
        } else if (Math.abs(list.contentY - end) >= 0.5) {
            list.contentY = end
        }
    }
    // A band that takes its room from the transcript's bottom (or any other shrinking of it)
    // leaves what the user was looking at there, the card whose action failed, where it was.
    property real shownTranscriptHeight: 0
    function keepBottomEdge() {
        const list = transcript.listView
        if (!list) return
        const shrunk = root.shownTranscriptHeight - list.height
        root.shownTranscriptHeight = list.height
        if (shrunk <= 0 || list.height <= 0 || scrollAnimation.running) return
        const end = Math.max(list.originY - list.topMargin, list.originY + list.contentHeight + list.bottomMargin - list.height)
        list.contentY = Math.min(end, list.contentY + shrunk)
    }
    Connections {
        target: transcript.listView
        function onHeightChanged() { root.keepBottomEdge() }
    }
    NumberAnimation {
        id: scrollAnimation
        target: transcript.listView
        property: "contentY"
        duration: 300
        easing.type: Easing.OutCubic
        onFinished: {
            if (!root.endMovedWhileGliding) return
            root.endMovedWhileGliding = false
            root.scrollToEnd(false)
        }
    }

    ConversationView {
        id: transcript
        objectName: "canvasTranscript"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: failureBand.visible ? failureBand.top : divider.top
        anchors.margins: 1
        source: root.canvas.source
        bottomPadding: 8
        errorText: root.canvas.errorText
        showsInlineError: false
        onRetryRequested: if (root.canvas.errorOffersRetry) root.retryRequested()
        emptyState: Component {
            Item {
                objectName: "canvasEmpty"
                Text {
                    anchors.centerIn: parent
                    width: parent.width - 48
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Starting your strategy session…"
                    textFormat: Text.PlainText
                    font: AppTheme.font(13)
                    color: AppTheme.txtTertiary
                }
            }
        }
        loadingSkeleton: Component {
            Column {
                objectName: "canvasSkeleton"
                topPadding: 16
                leftPadding: 16
                rightPadding: 16
                spacing: 12
                Repeater {
                    model: 3
                    delegate: StrategizeSkeletonBubble {
                        width: transcript.width - 32
                        userSide: index === 1
                    }
                }
            }
        }
        errorState: Component {
            Item {
                objectName: "canvasError"
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: 12
                    Text {
                        objectName: "canvasErrorText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: root.canvas.errorText
                        textFormat: Text.PlainText
                        font: AppTheme.font(13)
                        color: AppTheme.txtTertiary
                    }
                    TextActionButton {
                        objectName: "canvasTryAgain"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: root.canvas.errorOffersRetry
                        text: "Try again"
                        onClicked: root.retryRequested()
                    }
                }
            }
        }
    }
    Rectangle {
        id: failureBand
        objectName: "canvasFailureBand"
        visible: root.canvas.failureBandShown
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: divider.top
        anchors.margins: 8
        height: visible ? Math.max(40, failureText.implicitHeight + 16) : 0
        radius: 12
        color: AppTheme.errorBg
        Text {
            id: failureText
            objectName: "canvasFailureText"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: failureRetry.visible ? failureRetry.left : parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.Wrap
            text: root.canvas.errorText
            textFormat: Text.PlainText
            font: AppTheme.font(13)
            color: AppTheme.txtPrimary
        }
        TextActionButton {
            id: failureRetry
            objectName: "canvasFailureRetry"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: root.canvas.errorOffersRetry
            text: "Try again"
            onClicked: root.canvas.retry()
        }
    }
    Rectangle {
        id: divider
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: composer.top
        anchors.bottomMargin: 8
        height: 0.6
        color: AppTheme.withOpacity(AppTheme.warmBorderSubtleClr, 0.35)
    }
    Composer {
        id: composer
        objectName: "canvasComposer"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        presentation: root.canvas.presentation
        desktopController: root.canvas.desktopBar
        homeController: root.canvas.homeBar
        conversationId: root.canvas.conversationId
        showAttachButton: false
        autofocus: false
    }
}
