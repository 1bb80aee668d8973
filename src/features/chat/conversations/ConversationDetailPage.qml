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
    readonly property ConversationPageController page: header

    ConversationPageController {
        id: header
        conversationId: String(root.routeArguments.conversationId || "")
        from: String(root.routeArguments.from || "")
        chat: chat.item ? (chat.item as ChatView).chat : null
    }
    PageChromePublisher {
        title: root.wide ? header.shortTitle : undefined
    }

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
                    onClicked: if (!RouterBridge.pop()) RouterBridge.go(header.fallbackBackTarget)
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
                            text: header.shortTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: AppTheme.font(16, 600)
                            color: AppTheme.txtPrimary
                        }
                        Icon {
                            objectName: "conversationChevron"
                            visible: header.hasConversationId
                            anchors.verticalCenter: parent.verticalCenter
                            name: header.expanded ? "chevronUp" : "chevronDown"
                            size: 20
                            color: AppTheme.txtSecondary
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: header.hasConversationId
                        onClicked: header.toggleExpanded()
                    }
                }
                ConversationFilesIcon {
                    id: files
                    objectName: "mobile-files-icon-" + header.shownConversationId
                    visible: header.hasConversationId
                    anchors.verticalCenter: parent.verticalCenter
                    conversationId: header.shownConversationId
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

        // The details, sliding open under the header.
        Item {
            id: details
            objectName: "conversationDetails"
            width: parent.width
            clip: true
            height: header.expanded ? detailsColumn.implicitHeight : 0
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
                    text: header.title
                    textFormat: Text.PlainText
                    font: AppTheme.font(15, 600)
                    color: AppTheme.txtPrimary
                }
                Row {
                    spacing: 8
                    Icon { name: "info"; size: 16; color: AppTheme.txtSecondary }
                    Text {
                        objectName: "conversationSource"
                        text: qsTr("Source: ") + header.sourceText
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
                        text: qsTr("Created: ") + header.createdText
                        textFormat: Text.PlainText
                        font: AppTheme.font(13)
                        color: AppTheme.txtSecondary
                    }
                }
            }
        }
    }

    // A new conversation id starts a fresh chat view.
    Loader {
        id: chat
        objectName: "conversationChatLoader"
        anchors.top: narrowChrome.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        property string shownId: header.conversationId
        onShownIdChanged: { active = false; active = true }
        sourceComponent: ChatView {
            objectName: "conversationChatView"
            routeArguments: root.routeArguments
            presets: header.presets
            maxContentWidth: root.wide ? 920 : 0
        }
    }
}
