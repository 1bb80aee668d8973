pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// A drafted answer to a public comment: the commenter, the comment and the post under it, what
// the assistant noticed, and the draft.
PendingContentFrame {
    id: root
    property PendingActionDetailController controller: null
    readonly property CommentReplySection comment: root.controller ? root.controller.comment : null
    readonly property PendingDraftComposer composer: root.controller ? root.controller.composer : null
    readonly property bool processed: !!root.comment && root.comment.processed

    bottomPadding: root.composer ? root.composer.bottomPadding : 140

    PendingActionHeaderCard {
        objectName: "commentHeader"
        title: qsTr("Comment reply")
        iconName: "messageCircle"
        subtitle: root.comment ? root.comment.platform : ""
        status: root.comment ? root.comment.status : ""
    }
    ContentBox {
        title: qsTr("The comment you are replying to")
        Text {
            objectName: "commentAuthorLine"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.comment ? root.comment.authorLine : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(15, 600)
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "commentHeadline"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.comment ? root.comment.headline : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall
            color: AppTheme.txtSecondary
        }
        BorderedText {
            objectName: "commentText"
            text: root.comment ? root.comment.commentText : ""
            dimmed: !!root.comment && root.comment.commentMissing
        }
        ElegantDivider { Layout.fillWidth: true }
        Text {
            Layout.fillWidth: true
            visible: !!root.comment && root.comment.parentPostText.length > 0
            text: qsTr("On the post")
            textFormat: Text.PlainText
            font: AppTheme.font(13, 600)
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "parentPostText"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.comment ? root.comment.parentPostText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
        }
        TextActionButton {
            objectName: "viewPostButton"
            visible: !!root.comment && root.comment.showsPostLink
            text: qsTr("View the original post")
            iconName: "globe"
            textColor: AppTheme.accent
            horizontalPadding: 0
            onClicked: root.controller.openParentPost()
        }
        Text {
            objectName: "postMissing"
            Layout.fillWidth: true
            visible: !!root.comment && root.comment.postMissing
            text: qsTr("Post text not available")
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtTertiary
        }
    }
    ReplySeeingCard {
        objectName: "commentSeeingCard"
        visible: !!root.comment && root.comment.showsSeeing
        timeSensitive: !!root.comment && root.comment.timeSensitive
        reason: root.comment ? root.comment.criticalityReason : ""
    }
    DraftReplyCard {
        objectName: "commentDraftCard"
        composer: root.composer
    }
    PendingActionDecisionRow {
        objectName: "commentDecisionRow"
        visible: !root.processed
        approveLabel: qsTr("Send reply")
        busy: root.controller ? root.controller.isSubmitting : false
        onApproveClicked: root.controller.approveGeneralized()
        onDeclineClicked: root.controller.showRejectDialogGeneralized()
    }
    PendingActionProcessedCard {
        objectName: "commentProcessedCard"
        visible: root.processed
        outcome: root.controller ? root.controller.outcome : PendingOutcome.None
        text: root.controller ? root.controller.processedText : ""
    }
}
