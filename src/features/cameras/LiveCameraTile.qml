// Its picture loader makes components of this file, which Qt 6.4 refuses for bound
// components, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.SidePanel
import Morvane.Cameras

// One camera's live picture in a rounded 16:9 frame: the web view (a new one at every reload),
// the spinner while loading, "Feed unreachable" with "Reload" after a failure, and the control
// bar along the bottom. Everything it decides is its state's.
Item {
    id: root
    objectName: "liveCameraTile"
    property string pageUrl
    property string streamUrl
    property string caption
    property color accent: AppTheme.accent
    property bool wide: false
    property bool hasWideToggle: false
    property bool hasFullScreen: false
    property bool autoHideChrome: false
    property bool showChrome: true
    // False shows the tile without its web view (previews and tests that start no browser).
    property bool livePicture: true
    // What the tile decides, made by the page's controller; the tile hands it its addresses,
    // the chrome mode and the hover.
    required property LiveCameraTileState tileState
    signal wideToggled()
    signal fullScreenRequested()

    implicitWidth: 640
    implicitHeight: width * 9 / 16

    Binding { target: root.tileState; property: "pageUrl"; value: root.pageUrl }
    Binding { target: root.tileState; property: "streamUrl"; value: root.streamUrl }
    Binding { target: root.tileState; property: "autoHideChrome"; value: root.autoHideChrome }
    Binding { target: root.tileState; property: "hovered"; value: hover.hovered }
    HoverHandler { id: hover }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 6
        clip: true
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: AppTheme.withOpacity(root.accent, 0.18) }
            GradientStop { position: 1; color: AppTheme.withOpacity(root.accent, 0.06) }
        }

        Loader {
            id: picture
            objectName: "cameraPicture"
            anchors.fill: parent
            // A failed tile holds no web view until it reloads.
            active: !root.tileState.failed
            sourceComponent: root.livePicture ? webView : stillPicture
        }
        Component {
            id: webView
            PanelWebView {
                id: web
                objectName: "cameraWebView"
                viewKey: root.tileState.viewKey
                url: root.tileState.loadUrl
                html: root.tileState.inlineDocument
                baseUrl: root.tileState.baseUrl
                mediaWithoutGesture: true
                alsoAllowedOrigins: root.tileState.allowedOrigins
                onLoadStopped: root.tileState.loadStopped(web)
                onLoadFailed: root.tileState.loadFailed()
            }
        }
        Component {
            id: stillPicture
            Item { objectName: "cameraStillPicture" }
        }

        CircularLoader {
            objectName: "cameraSpinner"
            anchors.centerIn: parent
            visible: root.tileState.loading && !root.tileState.failed
            size: 28
            strokeWidth: 2.4
            color: AppTheme.withOpacity(root.accent, 0.8)
        }

        Column {
            objectName: "cameraFailure"
            anchors.centerIn: parent
            visible: root.tileState.failed
            spacing: 8
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "videoOff"
                size: 28
                color: AppTheme.withOpacity(root.accent, 0.7)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Feed unreachable"
                textFormat: Text.PlainText
                font: AppTheme.font(14, 600)
                color: AppTheme.white
            }
            TextActionButton {
                objectName: "cameraReload"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Reload"
                iconName: "refresh"
                textColor: AppTheme.white
                onClicked: root.tileState.reload()
            }
        }

        Item {
            id: bar
            objectName: "cameraControlBar"
            visible: root.showChrome
            anchors.bottom: parent.bottom
            width: parent.width
            height: 44
            opacity: root.tileState.chromeVisible ? 1 : 0
            enabled: root.tileState.chromeVisible
            Behavior on opacity { NumberAnimation { duration: 160 } }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: AppTheme.transparent }
                    GradientStop { position: 1; color: AppTheme.withOpacity(AppTheme.black, 0.55) }
                }
            }
            Text {
                objectName: "cameraCaption"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24 - buttons.width - 8
                text: root.caption
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTheme.font(13, 600)
                color: AppTheme.white
            }
            Row {
                id: buttons
                objectName: "cameraButtons"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                ControlButton {
                    objectName: "cameraReloadFeed"
                    iconName: "refresh"
                    tooltip: "Reload feed"
                    onTapped: root.tileState.reload()
                }
                ControlButton {
                    objectName: "cameraWideToggle"
                    visible: root.hasWideToggle
                    iconName: "scaling"
                    tooltip: root.wide ? "Collapse" : "Wide view"
                    onTapped: root.wideToggled()
                }
                ControlButton {
                    objectName: "cameraFullScreen"
                    visible: root.hasFullScreen
                    iconName: "monitor"
                    tooltip: "Full screen"
                    onTapped: root.fullScreenRequested()
                }
                ControlButton {
                    objectName: "cameraOpenBrowser"
                    iconName: "externalLink"
                    tooltip: "Open in browser"
                    onTapped: root.tileState.openInBrowser()
                }
                ControlButton {
                    objectName: "cameraCopyUrl"
                    iconName: "copy"
                    tooltip: "Copy embed URL"
                    onTapped: root.tileState.copyEmbedUrl()
                }
            }
        }
    }

    component ControlButton: ShellIconButton {
        width: Math.max(28, implicitWidth)
        height: Math.max(28, implicitHeight)
        iconSize: 16
        iconColor: AppTheme.white
    }
}
