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
    readonly property ImageEditorController controller: editor

    ImageEditorController {
        id: editor
        routeArguments: root.routeArguments
        routeLocation: root.routeLocation
        dark: AppTheme.isDark
        onLeaveAsked: message => {
            leaveDialog.body = message
            leaveDialog.open()
        }
    }

    background: Rectangle { color: AppTheme.bg }

    PageTopBar {
        id: bar
        objectName: "imageEditorTopBar"
        width: parent.width
        title: editor.title
        showBack: true
        backAction: () => editor.back()
        trailing: PrimaryButton {
            objectName: "imageEditorDone"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            topBar: true
            height: 34
            enabled: !editor.saving
            text: editor.saving ? "Saving" : "Done"
            contentComponent: editor.saving ? savingContent : null
            onClicked: editor.done()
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
            readonly property bool shown: editor.viewState === ImageEditorController.Loading
                                          || editor.viewState === ImageEditorController.Editing
            visible: shown
            active: shown
            viewKey: editor.viewKey
            html: editor.editorHtml
            baseUrl: editor.baseUrl
            scriptHandlers: true
            keyboardFocus: true
            mediaWithoutGesture: true
            stayOnPage: true
            onCreated: page => editor.viewCreated(page)
            onLoadStopped: editor.loadStopped()
            onLoadFailed: status => editor.loadFailed(status)
            onRendererTerminated: editor.rendererTerminated()
            onNavigationRefused: url => editor.navigationRefused(url)
        }
        Rectangle {
            objectName: "imageEditorLoading"
            anchors.fill: parent
            visible: editor.viewState === ImageEditorController.Starting || editor.viewState === ImageEditorController.Loading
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
            visible: editor.viewState === ImageEditorController.Failed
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
                text: editor.errorMessage
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            TextActionButton {
                objectName: "imageEditorRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "rotateCcw"
                text: "Try again"
                onClicked: editor.retryLoad()
            }
        }
    }

    ImageLibraryPickerDialog {
        objectName: "imageLibraryPicker"
        editor: editor
    }
    ElegantUnsavedChangesDialog {
        id: leaveDialog
        objectName: "imageEditorLeave"
        onFinished: choice => editor.answerLeave(choice === undefined ? UnsavedChangesChoice.Cancel : choice)
    }
}
