// qmllint disable unqualified
// The chat is a component the loader makes anew for each opening; Qt 6.4 cannot do that for a
// bound component, so this file is unbound.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.Composer
import Morvane.Home

// "Add new widget": a modal card over the window (barrier black at 0.32; faded in and scaled
// from 0.98 over 220 ms) holding a new general chat without a conversation, its input hint,
// three example prompts and the input focused. Done and Close close it and then report
// `widgetAdded` (every time, whether or not a card was made); the barrier closes it silently.
Popup {
    id: root
    objectName: "addWidgetSheet"
    readonly property real windowWidth: Overlay.overlay ? Overlay.overlay.width : 0
    readonly property real windowHeight: Overlay.overlay ? Overlay.overlay.height : 0
    readonly property size sheetSize: AddWidgetChatRules.sheetSize(root.windowWidth, root.windowHeight)
    property real progress: 0
    property bool reportOnClose: false
    // Makes the chat of each opening (its controller set up with the example prompts and an
    // input bar of its own), given by the page's controller.
    required property ChatViewMaker chats
    // Makes the input bar's controller of each opening's chat, given by the page's controller too.
    required property InputBarMaker inputBars
    signal widgetAdded()

    function finishWithReload() {
        root.reportOnClose = true
        root.close()
    }

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: root.sheetSize.width
    height: root.sheetSize.height
    x: (root.windowWidth - width) / 2
    y: (root.windowHeight - height) / 2
    opacity: root.progress
    scale: 0.98 + 0.02 * root.progress
    Overlay.modal: Rectangle {
        objectName: "addWidgetBarrier"
        color: AppTheme.withOpacity(AppTheme.barrierColor, 0.32)
    }
    enter: Transition {
        NumberAnimation { property: "progress"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "progress"; from: 1; to: 0; duration: 220; easing.type: Easing.InCubic }
    }
    onAboutToShow: root.reportOnClose = false
    onClosed: {
        if (root.reportOnClose) {
            root.reportOnClose = false
            root.widgetAdded()
        }
    }
    background: Item {
        BoxShadow {
            anchors.fill: parent
            radius: 12
            shadows: AppTheme.cleanCardShadowThemed
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: AppTheme.bg
        }
    }
    ModalPresenceGuard { active: root.visible }

    contentItem: Item {
        clip: true
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 1
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 18
                Layout.rightMargin: 8
                Layout.preferredHeight: 56
                spacing: 10
                Icon {
                    name: "plus"
                    size: 20
                    color: TilePalette.dashboardAccent
                }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Add new widget")
                    textFormat: Text.PlainText
                    font: AppTheme.font(17, 700)
                    color: AppTheme.txtPrimary
                }
                ShellIconButton {
                    objectName: "addWidgetClose"
                    iconName: "close"
                    tooltip: qsTr("Close")
                    onTapped: root.finishWithReload()
                }
            }
            // A new chat host for each opening.
            Loader {
                objectName: "addWidgetChatLoader"
                Layout.fillWidth: true
                Layout.fillHeight: true
                active: root.visible
                sourceComponent: ChatView {
                    id: chatView
                    objectName: "addWidgetChat"
                    controller: root.chats.make()
                    // The bar goes with the chat's controller, which it sends through.
                    inputBar: Component { DesktopInputBar { controller: root.inputBars.make(chatView.controller) } }
                    inputHint: qsTr("Tell me what you want me to watch...")
                    focusOnStart: true
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                Item { Layout.fillWidth: true }
                PrimaryButton {
                    objectName: "addWidgetDone"
                    text: qsTr("Done")
                    onClicked: root.finishWithReload()
                }
            }
        }
    }
}
