import QtQuick
import Morvane
import Morvane.SidePanel

// The deck in the panel's body: its page in the panel's web view, the navigation overlay while
// it is ready, the loading pane while it loads, and the failed or timed-out pane with "Try
// again". The arrow keys step through the slides. Made anew for every deck artifact.
FocusScope {
    id: root
    objectName: "deckArtifactView"
    property ArtifactPanelController panel: null
    readonly property DeckViewModel model: vm
    focus: true

    DeckViewModel {
        id: vm
        panel: root.panel
    }

    Keys.onPressed: event => event.accepted = vm.handleKey(event.key, true, event.isAutoRepeat)

    Rectangle {
        anchors.fill: parent
        color: AppTheme.documentCanvas
    }
    PanelWebView {
        id: web
        objectName: "deckWebView"
        anchors.fill: parent
        active: vm.showsWebView
        url: vm.pageUrl
        viewKey: vm.viewKey
        userScripts: vm.userScripts
        mediaWithoutGesture: true
        onCreated: page => vm.webViewCreated(page)
        onLoadStopped: vm.onLoadStop()
        onLoadFailed: status => {
            if (status > 0) vm.onReceivedHttpError(status, false)
            else vm.onReceivedError(false)
        }
    }
    DeckNavOverlay {
        objectName: "deckNavOverlay"
        anchors.fill: parent
        visible: vm.showsOverlay
        backEnabled: vm.backEnabled
        forwardEnabled: vm.forwardEnabled
        onBack: vm.navigate(false)
        onForward: vm.navigate(true)
    }
    MediaLoadingPane {
        objectName: "deckLoading"
        anchors.fill: parent
        visible: vm.viewState === ExpiringPageViewModel.Loading
        text: "Loading presentation…"
    }
    MediaMessagePane {
        objectName: "deckMessage"
        anchors.fill: parent
        visible: vm.viewState === ExpiringPageViewModel.Failed || vm.viewState === ExpiringPageViewModel.TimedOut
        text: vm.messageText
        onRetry: vm.retry()
    }
}
