import QtQuick
import Morvane
import Morvane.SidePanel

// The PDF in the panel's body: the action strip on top, below it the page in the panel's web
// view, the loading pane while it loads, and the failed or timed-out pane with "Try again".
Item {
    id: root
    objectName: "pdfArtifactView"
    property ArtifactPanelController panel: null
    readonly property PdfViewModel model: vm

    PdfViewModel {
        id: vm
        panel: root.panel
    }
    Rectangle {
        anchors.fill: parent
        color: AppTheme.documentCanvas
    }
    PdfActionStrip {
        id: strip
        objectName: "pdfActionStrip"
        width: parent.width
        saving: vm.saving
        onDownload: vm.download()
        onOpenExternal: vm.openExternal()
        onCopyLink: vm.copyLink()
    }
    Item {
        anchors.top: strip.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        PanelWebView {
            objectName: "pdfWebView"
            anchors.fill: parent
            active: vm.showsWebView
            url: vm.pageUrl
            viewKey: vm.viewKey
            onLoadStopped: vm.onLoadStop()
            onLoadFailed: status => {
                if (status > 0) vm.onReceivedHttpError(status, false)
                else vm.onReceivedError(false)
            }
        }
        MediaLoadingPane {
            objectName: "pdfLoading"
            anchors.fill: parent
            visible: vm.viewState === ExpiringPageViewModel.Loading
            text: "Loading PDF…"
        }
        MediaMessagePane {
            objectName: "pdfMessage"
            anchors.fill: parent
            visible: vm.viewState === ExpiringPageViewModel.Failed || vm.viewState === ExpiringPageViewModel.TimedOut
            text: vm.messageText
            onRetry: vm.retry()
        }
    }
}
