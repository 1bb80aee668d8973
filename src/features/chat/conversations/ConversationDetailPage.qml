// qmllint disable unqualified
// Its components are made by the kit's views of other files; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound.
import QtQuick
import Morvane
import Morvane.Chat

// One conversation with the assistant ("/conversation/<id>", or "/conversation/new" with an
// optional hand-off): the chat view, capped at 920 px on a wide window. On a narrow window the
// page adds its own header (back, the title with the details panel, the files button); on a
// wide one the shell's top bar shows the title.
RoutedPage {
    id: root
    objectName: "conversationDetailPage"
    background: Rectangle { color: AppTheme.bg }
    readonly property bool wide: ShellNav.isExpanded(root.width)
    // Made by the route with the page's arguments; it makes the chat view's controller.
    required property ConversationPageController controller
    readonly property ConversationPageController page: root.controller
    readonly property PageChromePublisher chrome: KitParts.pageChrome(root)
    Binding { target: root.chrome; property: "title"; value: root.wide ? root.controller.shortTitle : undefined }

    Column {
        id: narrowChrome
        objectName: "conversationHeader"
        visible: !root.wide
        width: parent.width
        height: visible ? implicitHeight : 0

        Item {
            width: parent.width
            height: 56
            Row {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 8
                spacing: 4
                MessageActionButton {
                    objectName: "conversationBackButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    iconName: "arrowLeft"
                    iconColor: AppTheme.txtPrimary
                    onClicked: if (!RouterBridge.pop()) RouterBridge.go(root.controller.fallbackBackTarget)
                }
                Item {
                    objectName: "conversationTitleArea"
                    width: parent.width - 44 - files.width - 8
                    height: parent.height
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        spacing: 4
                        Text {
                            objectName: "conversationTitle"
                            width: Math.min(implicitWidth, parent.width - 24)
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.controller.shortTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: AppTheme.font(16, 600)
                            color: AppTheme.txtPrimary
                        }
                        Icon {
                            objectName: "conversationChevron"
                            visible: root.controller.hasConversationId
                            anchors.verticalCenter: parent.verticalCenter
                            name: root.controller.expanded ? "chevronUp" : "chevronDown"
                            size: 20
                            color: AppTheme.txtSecondary
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: root.controller.hasConversationId
                        onClicked: root.controller.toggleExpanded()
                    }
                }
                ConversationFilesIcon {
                    id: files
                    objectName: "mobile-files-icon-" + root.controller.shownConversationId
                    visible: root.controller.hasConversationId
                    anchors.verticalCenter: parent.verticalCenter
                    files: root.controller.files
                    popupWidth: Math.max(200, Math.min(320, root.width - 40))
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 0.5
                color: AppTheme.bdrLight
            }
        }

        // The details, sliding open under the root.controller.
        Item {
            id: details
            objectName: "conversationDetails"
            width: parent.width
            clip: true
            height: root.controller.expanded ? detailsColumn.implicitHeight : 0
            visible: height > 0
            Behavior on height { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
            Rectangle {
                width: parent.width
                height: detailsColumn.implicitHeight
                color: AppTheme.bgCard
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 0.5
                    color: AppTheme.bdrLight
                }
            }
            Column {
                id: detailsColumn
                width: parent.width
                padding: 16
                spacing: 8
                Text {
                    objectName: "conversationFullTitle"
                    width: parent.width - 32
                    wrapMode: Text.Wrap
                    text: root.controller.title
                    textFormat: Text.PlainText
                    font: AppTheme.font(15, 600)
                    color: AppTheme.txtPrimary
                }
                Row {
                    spacing: 8
                    Icon { name: "info"; size: 16; color: AppTheme.txtSecondary }
                    Text {
                        objectName: "conversationSource"
                        text: qsTr("Source: ") + root.controller.sourceText
                        textFormat: Text.PlainText
                        font: AppTheme.font(13)
                        color: AppTheme.txtSecondary
                    }
                }
                Row {
                    spacing: 8
                    Icon { name: "calendar"; size: 16; color: AppTheme.txtSecondary }
                    Text {
                        objectName: "conversationCreated"
                        text: qsTr("Created: ") + root.controller.createdText
                        textFormat: Text.PlainText
                        font: AppTheme.font(13)
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
    }

    Loader {
        id: chat
        objectName: "conversationChatLoader"
        anchors.top: narrowChrome.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: ChatView {
            objectName: "conversationChatView"
            controller: root.controller.chatView
            maxContentWidth: root.wide ? 920 : 0
        }
    }
}
