pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Messaging

// One broadcast: its header with the conversation it came from, and every post it produced.
// The controller decides everything; this file lays it out.
RoutedPage {
    id: root
    objectName: "broadcastSagaPage"
    required property BroadcastSagaDetailController controller
    background: Rectangle { color: AppTheme.bg }
    readonly property color indigo: "#3D4A94"

    component Avatar: Rectangle {
        id: avatar
        property string letter
        implicitWidth: 28
        implicitHeight: 28
        radius: 14
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "#3D4A94" }
            GradientStop { position: 1; color: "#6A3D94" }
        }
        Text {
            anchors.centerIn: parent
            text: avatar.letter
            textFormat: Text.PlainText
            color: "white"
            font: AppTheme.font(12, 600)
        }
    }

    component Badge: Rectangle {
        id: badge
        property string text
        property color tint
        property string icon
        radius: 12
        color: Qt.rgba(badge.tint.r, badge.tint.g, badge.tint.b, 0.1)
        implicitWidth: badgeRow.implicitWidth + 14
        implicitHeight: badgeRow.implicitHeight + 6
        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 4
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: badge.icon
                size: 12
                color: badge.tint
            }
            Text {
                objectName: "badgeText"
                text: badge.text
                textFormat: Text.PlainText
                color: badge.tint
                font: AppTheme.font(11, 600)
            }
        }
    }

    component LinkBox: Rectangle {
        id: box
        property color tint
        property string icon
        property string text
        property string trailing
        signal tapped()
        Layout.fillWidth: true
        implicitHeight: boxRow.implicitHeight + 20
        radius: 8
        color: Qt.rgba(box.tint.r, box.tint.g, box.tint.b, 0.1)
        border.width: 1
        border.color: Qt.rgba(box.tint.r, box.tint.g, box.tint.b, 0.3)
        RowLayout {
            id: boxRow
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Icon {
                name: box.icon
                size: 16
                color: box.tint
            }
            Text {
                Layout.fillWidth: true
                text: box.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: box.tint
                font: AppTheme.font(13, 500)
            }
            Icon {
                visible: box.trailing.length > 0
                name: box.trailing
                size: 14
                color: box.tint
            }
        }
        TapHandler { onTapped: box.tapped() }
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Broadcast Details")
        showBackButton: true

        Item {
            anchors.fill: parent

            BusyIndicator {
                objectName: "sagaSpinner"
                anchors.centerIn: parent
                visible: root.controller.view === BroadcastSagaDetailController.Loading
                running: visible
            }

            Column {
                objectName: "sagaError"
                visible: root.controller.view === BroadcastSagaDetailController.Error
                anchors.centerIn: parent
                spacing: 12
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "circleX"
                    size: 48
                    color: Qt.rgba(0.898, 0.243, 0.243, 0.5)
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.controller.errorText.length > 0 ? root.controller.errorText : qsTr("Something went wrong")
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(16, 600)
                }
                TextActionButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Try Again")
                    onClicked: root.controller.retry()
                }
            }

            Text {
                objectName: "sagaNoData"
                visible: root.controller.view === BroadcastSagaDetailController.NoData
                anchors.centerIn: parent
                text: qsTr("No data available")
                textFormat: Text.PlainText
                color: AppTheme.txtSecondary
                font: AppTheme.font(15)
            }

            Flickable {
                id: flick
                objectName: "sagaContent"
                visible: root.controller.view === BroadcastSagaDetailController.Ready
                anchors.fill: parent
                contentHeight: content.implicitHeight + 48
                clip: true
                ColumnLayout {
                    id: content
                    x: Math.max(16, (flick.width - 760) / 2)
                    y: 24
                    width: Math.min(760, flick.width - 32)
                    spacing: 16

                    Rectangle {
                        objectName: "sagaHeader"
                        Layout.fillWidth: true
                        implicitHeight: header.implicitHeight + 32
                        radius: 12
                        color: AppTheme.bgCard
                        border.width: 0.5
                        border.color: AppTheme.bdrHairline
                        ColumnLayout {
                            id: header
                            x: 16
                            y: 16
                            width: parent.width - 32
                            spacing: 12
                            RowLayout {
                                Layout.fillWidth: true
                                Text {
                                    objectName: "sagaHeading"
                                    Layout.fillWidth: true
                                    text: root.controller.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(20, 600)
                                }
                                Badge {
                                    text: root.controller.badgeText
                                    tint: root.controller.badgeNeutral ? AppTheme.txtSecondary : root.controller.badgeColor
                                    icon: root.controller.badgeIcon
                                }
                            }
                            RowLayout {
                                spacing: 10
                                Avatar { letter: root.controller.starterInitial }
                                Column {
                                    Text {
                                        text: root.controller.starter
                                        textFormat: Text.PlainText
                                        color: AppTheme.txtPrimary
                                        font: AppTheme.font(14, 600)
                                    }
                                    Text {
                                        text: qsTr("Initiated this broadcast")
                                        textFormat: Text.PlainText
                                        color: AppTheme.txtSecondary
                                        font: AppTheme.font(12)
                                    }
                                }
                            }
                            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: AppTheme.bdrHairline }
                            RowLayout {
                                spacing: 6
                                Icon { name: "clock"; size: 14; color: AppTheme.txtSecondary }
                                Text {
                                    objectName: "sagaCreated"
                                    text: root.controller.createdText
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtSecondary
                                    font: AppTheme.font(13)
                                }
                            }
                            RowLayout {
                                visible: root.controller.completedText.length > 0
                                spacing: 6
                                Icon { name: "circleCheck"; size: 14; color: "#0F7B0F" }
                                Text {
                                    objectName: "sagaCompleted"
                                    text: root.controller.completedText
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtSecondary
                                    font: AppTheme.font(13)
                                }
                            }
                            Rectangle {
                                visible: root.controller.hasConversation
                                Layout.fillWidth: true
                                implicitHeight: 1
                                color: AppTheme.bdrHairline
                            }
                            LinkBox {
                                objectName: "viewConversation"
                                visible: root.controller.hasConversation
                                tint: root.indigo
                                icon: "messageSquare"
                                text: qsTr("View Conversation")
                                trailing: "chevronRight"
                                onTapped: root.controller.openConversation()
                            }
                        }
                    }

                    Text {
                        objectName: "sagaPostsLabel"
                        text: root.controller.postsLabel
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(12, 600)
                    }

                    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                    // their next pass, and a resize before it would reach the deleted ones. Its items keep
                    // the whole sizes, rounded up, that the layout gave them.
                    Column {
                        id: postsColumn
                        Layout.fillWidth: true
                        visible: postsRepeater.count > 0
                        spacing: 16
                        Repeater {
                            id: postsRepeater
                            model: root.controller.posts
                            delegate: Rectangle {
                                id: post
                                required property int index
                                required property int number
                                required property string platformName
                                required property color platformColor
                                required property string platformIcon
                                required property string platformPicture
                                required property string action
                                required property string author
                                required property string authorInitial
                                required property string statusText
                                required property color statusColor
                                required property bool statusNeutral
                                required property string statusIcon
                                required property string text
                                required property var media
                                required property string postUrl
                                required property string error
                                objectName: "sagaPost_" + post.index
                                // The column makes every post at once, so only the posts within a
                                // screen of the view hold their pictures: a saga of hundreds of posts
                                // would otherwise keep every decoded picture alive.
                                readonly property bool nearView: content.y + postsColumn.y + post.y + post.height > flick.contentY - flick.height
                                    && content.y + postsColumn.y + post.y < flick.contentY + 2 * flick.height
                                width: postsColumn.width
                                height: Math.ceil(implicitHeight)
                                implicitHeight: postColumn.implicitHeight + 32
                                radius: 12
                                color: AppTheme.bgCard
                                border.width: 0.5
                                border.color: AppTheme.bdrHairline
                                ColumnLayout {
                                    id: postColumn
                                    x: 16
                                    y: 16
                                    width: parent.width - 32
                                    spacing: 10
                                    RowLayout {
                                        Layout.fillWidth: true
                                        spacing: 8
                                        Rectangle {
                                            implicitWidth: 24
                                            implicitHeight: 24
                                            radius: 12
                                            color: Qt.rgba(0.239, 0.29, 0.58, 0.12)
                                            Text {
                                                objectName: "postNumber"
                                                anchors.centerIn: parent
                                                text: post.number
                                                textFormat: Text.PlainText
                                                color: root.indigo
                                                font: AppTheme.font(12, 600)
                                            }
                                        }
                                        Rectangle {
                                            radius: 10
                                            color: Qt.rgba(post.platformColor.r, post.platformColor.g, post.platformColor.b, 0.1)
                                            implicitWidth: platformRow.implicitWidth + 14
                                            implicitHeight: platformRow.implicitHeight + 6
                                            Row {
                                                id: platformRow
                                                anchors.centerIn: parent
                                                spacing: 4
                                                Image {
                                                    visible: post.platformPicture.length > 0
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    source: post.platformPicture
                                                    sourceSize.width: 14
                                                    sourceSize.height: 14
                                                    width: 14
                                                    height: 14
                                                }
                                                Icon {
                                                    visible: post.platformPicture.length === 0
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    name: post.platformIcon
                                                    size: 14
                                                    color: post.platformColor
                                                }
                                                Text {
                                                    objectName: "postPlatform"
                                                    text: post.platformName
                                                    textFormat: Text.PlainText
                                                    color: post.platformColor
                                                    font: AppTheme.font(12, 600)
                                                }
                                            }
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: post.action
                                            textFormat: Text.PlainText
                                            color: AppTheme.txtTertiary
                                            font: AppTheme.font(11, 600)
                                        }
                                        Badge {
                                            text: post.statusText
                                            tint: post.statusNeutral ? AppTheme.txtSecondary : post.statusColor
                                            icon: post.statusIcon
                                        }
                                    }
                                    RowLayout {
                                        spacing: 8
                                        Avatar { letter: post.authorInitial }
                                        Text {
                                            Layout.fillWidth: true
                                            text: post.author
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            color: AppTheme.txtPrimary
                                            font: AppTheme.font(13, 500)
                                        }
                                    }
                                    Text {
                                        visible: post.text.length > 0
                                        Layout.fillWidth: true
                                        text: post.text
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        color: AppTheme.txtPrimary
                                        font: AppTheme.font(14)
                                    }
                                    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                                    // their next pass, and a resize before it would reach the deleted ones. Its items keep
                                    // the whole sizes, rounded up, that the layout gave them.
                                    Column {
                                        id: mediaColumn
                                        Layout.fillWidth: true
                                        visible: mediaRepeater.count > 0
                                        spacing: 10
                                        Repeater {
                                            id: mediaRepeater
                                            model: post.media
                                            delegate: Rectangle {
                                                id: block
                                                required property var modelData
                                                readonly property bool failed: block.modelData.image
                                                    && (block.modelData.url.length === 0 || picture.status === Image.Error)
                                                objectName: block.modelData.image ? "postPicture" : "postMediaBlock"
                                                width: mediaColumn.width
                                                height: Math.ceil(implicitHeight)
                                                implicitHeight: 200
                                                radius: 6
                                                color: AppTheme.subtleOverlay(0.06, AppTheme.isDark)
                                                clip: true
                                                Image {
                                                    id: picture
                                                    anchors.fill: parent
                                                    visible: block.modelData.image && status === Image.Ready
                                                    source: block.modelData.image && post.nearView ? block.modelData.url : ""
                                                    fillMode: Image.PreserveAspectCrop
                                                    asynchronous: true
                                                    // Decoded at the size it is shown, not the size it was sent.
                                                    sourceSize.width: Math.ceil(block.width)
                                                    sourceSize.height: 200
                                                }
                                                BusyIndicator {
                                                    anchors.centerIn: parent
                                                    visible: block.modelData.image && picture.status === Image.Loading
                                                    running: visible
                                                }
                                                Icon {
                                                    objectName: block.failed ? "postPictureFailed" : "postMediaIcon"
                                                    anchors.centerIn: parent
                                                    visible: !block.modelData.image || block.failed
                                                    name: block.failed ? "circleX" : "video"
                                                    size: 32
                                                    color: AppTheme.txtTertiary
                                                }
                                            }
                                        }
                                    }
                                    LinkBox {
                                        objectName: "viewLivePost"
                                        visible: post.postUrl.length > 0
                                        tint: "#0F7B0F"
                                        icon: "externalLink"
                                        text: qsTr("View live post")
                                        trailing: "chevronRight"
                                        onTapped: root.controller.openPost(post.index)
                                    }
                                    LinkBox {
                                        objectName: "postError"
                                        visible: post.error.length > 0
                                        tint: "#E53E3E"
                                        icon: "circleX"
                                        text: post.error
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

}
