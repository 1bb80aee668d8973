pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.SidePanel

// The full-window deck editor: the top bar (back, the deck's title, Export and Save), the
// deck's editing page in a web view with the loading overlay, or the failure panel with "Try
// again"; the conflict and leave questions. Behaviour is the controller's.
RoutedPage {
    id: root
    objectName: "deckEditorPage"
    readonly property DeckEditorController controller: editor

    DeckEditorController {
        id: editor
        routeArguments: root.routeArguments
        routeLocation: root.routeLocation
        dialogOpen: conflictDialog.visible || leaveDialog.visible || exportMenu.visible
        onLeaveAsked: message => {
            leaveDialog.body = message
            leaveDialog.open()
        }
        onConflictAsked: (title, message) => {
            conflictDialog.title = title
            conflictDialog.body = message
            conflictDialog.open()
        }
    }

    background: Rectangle { color: AppTheme.bg }

    PageTopBar {
        id: bar
        objectName: "deckEditorTopBar"
        width: parent.width
        title: editor.title
        showBack: true
        backAction: () => editor.back()
        trailing: Row {
            spacing: 12
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            Item {
                id: exportButton
                objectName: "deckEditorExport"
                width: 34
                height: 34
                enabled: !editor.exporting
                Accessible.role: Accessible.Button
                Accessible.name: "Export"
                ToolTip.visible: exportMouse.containsMouse
                ToolTip.text: "Export"
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    color: exportMouse.containsMouse ? AppTheme.subtleOverlay(0.08, AppTheme.isDark) : AppTheme.transparent
                }
                Icon {
                    anchors.centerIn: parent
                    visible: !editor.exporting
                    name: "upload"
                    size: 18
                    color: AppTheme.txtSecondary
                }
                CircularLoader {
                    anchors.centerIn: parent
                    visible: editor.exporting
                    size: 18
                }
                MouseArea {
                    id: exportMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: if (exportButton.enabled) exportMenu.show()
                }
            }
            PrimaryButton {
                objectName: "deckEditorSave"
                topBar: true
                height: 34
                enabled: editor.saveEnabled
                text: editor.saving ? "Saving" : "Save"
                contentComponent: editor.saving ? savingContent : null
                onClicked: editor.save()
            }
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
    ElegantPopup {
        id: exportMenu
        anchorItem: exportButton
        align: PopupAlign.End
        menuWidth: 180
        items: editor.exportTargets
        onSelected: value => editor.exportAs(value)
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        PanelWebView {
            id: web
            objectName: "deckEditorWebView"
            anchors.fill: parent
            visible: editor.viewState !== DeckEditorController.Failed
            active: editor.viewState !== DeckEditorController.Failed
            url: editor.pageUrl
            viewKey: editor.viewKey
            userScripts: editor.userScripts
            scriptHandlers: true
            keyboardFocus: true
            mediaWithoutGesture: true
            onCreated: page => editor.viewCreated(page)
            onLoadStopped: editor.loadStopped()
            onLoadFailed: status => editor.loadFailed(status)
        }
        Rectangle {
            objectName: "deckEditorLoading"
            anchors.fill: parent
            visible: editor.viewState === DeckEditorController.Loading
            color: AppTheme.bg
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
                    text: "Loading presentation…"
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtSecondary
                }
            }
        }
        Column {
            objectName: "deckEditorFailure"
            anchors.centerIn: parent
            width: Math.min(parent.width - 64, 420)
            visible: editor.viewState === DeckEditorController.Failed
            spacing: 12
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "monitor"
                size: 40
                color: AppTheme.txtTertiary
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Couldn't load this presentation. Ask for it again in chat."
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            TextActionButton {
                objectName: "deckEditorRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                iconName: "rotateCcw"
                text: "Try again"
                onClicked: editor.retryLoad()
            }
        }
    }

    ElegantConfirmDialog {
        id: conflictDialog
        objectName: "deckEditorConflict"
        confirmLabel: "Reload"
        cancelLabel: "Not now"
        onFinished: result => editor.answerConflict(result === true)
    }
    ElegantUnsavedChangesDialog {
        id: leaveDialog
        objectName: "deckEditorLeave"
        onFinished: choice => editor.answerLeave(choice === undefined ? UnsavedChangesChoice.Cancel : choice)
    }
}
