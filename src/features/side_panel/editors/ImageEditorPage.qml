import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.SidePanel

// The full-window image editor: the top bar (back, the image's name, "Done"), the editor's
// page in a web view under the loading panel until the editor is ready, or the failure panel
// with "Try again"; the library picker and the leave question. Behaviour is the controller's.
// Unbound: the top bar's button makes its "Saving" content from a component of this file.
RoutedPage {
    id: root
    objectName: "imageEditorPage"
    required property ImageEditorController controller

    Connections {
        target: root.controller
        function onLeaveAsked(message: string) {
            leaveDialog.body = message
            leaveDialog.open()
        }
    }
    Binding {
        target: root.controller
        property: "dark"
        value: AppTheme.isDark
    }

    background: Rectangle { color: AppTheme.bg }

    PageTopBar {
        id: bar
        objectName: "imageEditorTopBar"
        width: parent.width
        title: root.controller.title
        showBack: true
        backAction: () => root.controller.back()
        trailing: PrimaryButton {
            objectName: "imageEditorDone"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            topBar: true
            height: 34
            enabled: !root.controller.saving
            text: root.controller.saving ? "Saving" : "Done"
            contentComponent: root.controller.saving ? savingContent : null
            onClicked: root.controller.done()
        }
    }
    Component {
        id: savingContent
        Row {
            spacing: 8
            CircularLoader {
                anchors.verticalCenter: parent.verticalCenter
                size: 14
                color: AppTheme.txtTertiary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Saving"
                textFormat: Text.PlainText
                font: AppTheme.font(14, 600)
                color: AppTheme.txtTertiary
            }
        }
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        PanelWebView {
            id: web
            objectName: "imageEditorWebView"
            anchors.fill: parent
            readonly property bool shown: root.controller.viewState === ImageEditorController.Loading
                                          || root.controller.viewState === ImageEditorController.Editing
            visible: shown
            active: shown
            viewKey: root.controller.viewKey
            html: root.controller.editorHtml
            baseUrl: root.controller.baseUrl
            scriptHandlers: true
            keyboardFocus: true
            mediaWithoutGesture: true
            stayOnPage: true
            onCreated: page => root.controller.viewCreated(page)
            onLoadStopped: root.controller.loadStopped()
            onLoadFailed: status => root.controller.loadFailed(status)
            onRendererTerminated: root.controller.rendererTerminated()
            onNavigationRefused: url => root.controller.navigationRefused(url)
        }
        Rectangle {
            objectName: "imageEditorLoading"
            anchors.fill: parent
            visible: root.controller.viewState === ImageEditorController.Starting || root.controller.viewState === ImageEditorController.Loading
            color: AppTheme.bg
            // The editor's page takes no input while it is covered.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
            }
            Column {
                anchors.centerIn: parent
                spacing: 12
                CircularLoader {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 24
                    color: AppTheme.accent
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Opening the image for editing…"
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtSecondary
                }
            }
        }
        Column {
            objectName: "imageEditorFailure"
            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 420)
            visible: root.controller.viewState === ImageEditorController.Failed
            spacing: 12
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "image"
                size: 40
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "imageEditorFailureText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.controller.errorMessage
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            TextActionButton {
                objectName: "imageEditorRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "rotateCcw"
                text: "Try again"
                onClicked: root.controller.retryLoad()
            }
        }
    }

    ImageLibraryPickerDialog {
        objectName: "imageLibraryPicker"
        editor: root.controller
    }
    ElegantUnsavedChangesDialog {
        id: leaveDialog
        objectName: "imageEditorLeave"
        onFinished: choice => root.controller.answerLeave(choice === undefined ? UnsavedChangesChoice.Cancel : choice)
    }
}
