pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// The drafted replies under one post: the post's preview, the count, "Approve all (<n>)" and
// one threaded row per reply, oldest first.
ElegantCard {
    id: root
    property PendingActionReviewList list: null
    property string rowKey
    property string platformIcon
    property string postText
    property string postUrl
    property string countLine
    property string approveAllLabel
    property bool approving
    property bool critical
    property var replies: []

    padding: 16
    radius: 12
    accent: root.critical ? AppTheme.schemeError : AppTheme.transparent

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Item {
            implicitWidth: 36
            implicitHeight: 36
            Image {
                anchors.centerIn: parent
                visible: root.platformIcon.length > 0
                source: root.platformIcon.length > 0 ? "qrc:/" + root.platformIcon : ""
                sourceSize.width: 22
                sourceSize.height: 22
            }
            Text {
                anchors.centerIn: parent
                visible: root.platformIcon.length === 0
                text: "\ue156"
                textFormat: Text.PlainText
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 20
                color: AppTheme.txtSecondary
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "postPreview"
                Layout.fillWidth: true
                visible: root.postText.length > 0
                text: root.postText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: AppTheme.font(14, 600)
                color: AppTheme.txtPrimary
            }
            TextActionButton {
                objectName: "originalPostLink"
                visible: root.postText.length === 0 && root.postUrl.length > 0
                text: qsTr("View the original post")
                horizontalPadding: 0
                onClicked: if (root.list) root.list.openOriginalPost(root.postUrl)
            }
            Text {
                visible: root.postText.length === 0 && root.postUrl.length === 0
                text: qsTr("Post text not available")
                textFormat: Text.PlainText
                font: AppTheme.font(14, 400)
                color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.6)
            }
            ElegantToneChip {
                visible: root.critical
                label: qsTr("Time-sensitive")
                tone: ElegantTone.Critical
            }
            Text {
                objectName: "countLine"
                text: root.countLine
                textFormat: Text.PlainText
                font: AppTheme.font(12, 400)
                color: AppTheme.txtSecondary
            }
        }
        CleanButton {
            objectName: "approveGroupButton"
            visible: root.approveAllLabel.length > 0
            text: root.approveAllLabel
            verticalPadding: 8
            horizontalPadding: 16
            enabled: root.list ? !root.list.bulkBusy : false
            isLoading: root.approving
            onClicked: if (root.list) root.list.approveGroup(root.rowKey)
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 12
        implicitHeight: 1
        color: AppTheme.bdrHairline
    }
    Repeater {
        model: root.replies
        delegate: Rectangle {
            id: reply
            required property var modelData
            readonly property bool busy: reply.modelData.rowAction !== PendingActionReviewList.NoAction
            objectName: "reply_" + reply.modelData.actionId
            Layout.fillWidth: true
            implicitHeight: replyColumn.implicitHeight + 16
            color: reply.modelData.position % 2 === 1 ? AppTheme.withOpacity(AppTheme.txtSecondary, 0.05) : AppTheme.transparent
            radius: 6
            TapHandler { onTapped: if (root.list) root.list.tapRow(reply.modelData.actionId) }
            ColumnLayout {
                id: replyColumn
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 4
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Text {
                        visible: root.list ? root.list.selectionMode : false
                        text: reply.modelData.selected ? "\ue559" : "\ue167"
                        textFormat: Text.PlainText
                        font.family: AppTheme.iconFontFamily
                        font.pixelSize: 18
                        color: reply.modelData.selected ? AppTheme.accent : AppTheme.txtSecondary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        RowLayout {
                            spacing: 6
                            Text {
                                visible: reply.modelData.author.length > 0
                                text: reply.modelData.author
                                textFormat: Text.PlainText
                                font: AppTheme.font(13, 600)
                                color: AppTheme.txtPrimary
                            }
                            ElegantToneChip {
                                visible: reply.modelData.critical
                                label: qsTr("Time-sensitive")
                                tone: ElegantTone.Critical
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: reply.modelData.comment.length > 0
                            text: reply.modelData.comment
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: reply.modelData.expanded ? 1000 : 2
                            elide: Text.ElideRight
                            font: AppTheme.font(13, 400)
                            color: AppTheme.txtSecondary
                        }
                    }
                    TextActionButton {
                        objectName: "expandToggle"
                        text: reply.modelData.expanded ? "\ue070" : "\ue06d"
                        font.family: AppTheme.iconFontFamily
                        font.pixelSize: 16
                        horizontalPadding: 6
                        onClicked: if (root.list) root.list.toggleExpanded(reply.modelData.actionId)
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: reply.modelData.draft.length > 0 ? reply.modelData.draft : qsTr("Still working on a reply for this one.")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: reply.modelData.expanded ? 1000 : 2
                    elide: Text.ElideRight
                    font: AppTheme.font(14, 400)
                    color: AppTheme.txtPrimary
                }
                RowLayout {
                    Layout.fillWidth: true
                    visible: reply.modelData.showButtons
                    spacing: 8
                    Item { Layout.fillWidth: true }
                    CleanButton {
                        text: qsTr("Decline")
                        variant: CleanButtonVariant.Outline
                        verticalPadding: 6
                        horizontalPadding: 14
                        enabled: !reply.busy
                        isLoading: reply.modelData.rowAction === PendingActionReviewList.Declining
                        onClicked: if (root.list) root.list.decline(reply.modelData.actionId)
                    }
                    CleanButton {
                        text: qsTr("Approve")
                        verticalPadding: 6
                        horizontalPadding: 14
                        enabled: !reply.busy
                        isLoading: reply.modelData.rowAction === PendingActionReviewList.Approving
                        onClicked: if (root.list) root.list.approve(reply.modelData.actionId)
                    }
                }
            }
        }
    }
}
