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
    required property DeckEditorController controller

    Connections {
        target: root.controller
        function onLeaveAsked(message: string) {
            leaveDialog.body = message
            leaveDialog.open()
        }
        function onConflictAsked(title: string, message: string) {
            conflictDialog.title = title
            conflictDialog.body = message
            conflictDialog.open()
        }
    }
    Binding {
        target: root.controller
        property: "dialogOpen"
        value: conflictDialog.visible || leaveDialog.visible || exportMenu.visible
    }

    background: Rectangle { color: AppTheme.bg }

    PageTopBar {
        id: bar
        objectName: "deckEditorTopBar"
        width: parent.width
        title: root.controller.title
        showBack: true
        backAction: () => root.controller.back()
        trailing: Row {
            spacing: 12
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            Item {
                id: exportButton
                objectName: "deckEditorExport"
                width: 34
                height: 34
                enabled: !root.controller.exporting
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
                    visible: !root.controller.exporting
                    name: "upload"
                    size: 18
                    color: AppTheme.txtSecondary
                }
                CircularLoader {
                    anchors.centerIn: parent
                    visible: root.controller.exporting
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
                enabled: root.controller.saveEnabled
                text: root.controller.saving ? "Saving" : "Save"
                contentComponent: root.controller.saving ? savingContent : null
                onClicked: root.controller.save()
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
        items: root.controller.exportTargets
        onSelected: value => root.controller.exportAs(value)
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
            visible: root.controller.viewState !== DeckEditorController.Failed
            active: root.controller.viewState !== DeckEditorController.Failed
            url: root.controller.pageUrl
            viewKey: root.controller.viewKey
            userScripts: root.controller.userScripts
            scriptHandlers: true
            keyboardFocus: true
            mediaWithoutGesture: true
            onCreated: page => root.controller.viewCreated(page)
            onLoadStopped: root.controller.loadStopped()
            onLoadFailed: status => root.controller.loadFailed(status)
        }
        Rectangle {
            objectName: "deckEditorLoading"
            anchors.fill: parent
            visible: root.controller.viewState === DeckEditorController.Loading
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
            visible: root.controller.viewState === DeckEditorController.Failed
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
                onClicked: root.controller.retryLoad()
            }
        }
    }

    ElegantConfirmDialog {
        id: conflictDialog
        objectName: "deckEditorConflict"
        confirmLabel: "Reload"
        cancelLabel: "Not now"
        onFinished: result => root.controller.answerConflict(result === true)
    }
    ElegantUnsavedChangesDialog {
        id: leaveDialog
        objectName: "deckEditorLeave"
        onFinished: choice => root.controller.answerLeave(choice === undefined ? UnsavedChangesChoice.Cancel : choice)
    }
}
