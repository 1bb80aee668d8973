pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// A drafted public answer to a review: the stars, who wrote it where, the review, and the draft.
PendingContentFrame {
    id: root
    property PendingActionDetailController controller: null
    readonly property ReviewReplySection review: root.controller ? root.controller.review : null
    readonly property bool processed: !!root.review && root.review.processed

    PendingActionHeaderCard {
        objectName: "reviewHeader"
        title: qsTr("Reply to review")
        iconName: "star"
        subtitle: root.review ? root.review.providerLabel : ""
        status: root.review ? root.review.status : ""
    }
    ContentBox {
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Text {
                objectName: "reviewStars"
                text: root.review ? root.review.stars : ""
                textFormat: Text.PlainText
                font: AppTheme.font(22, 500)
                color: AppTheme.warningClr
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "reviewSubject"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.review ? root.review.subjectName : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(15, 600)
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "reviewAuthor"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.review ? root.review.author : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.bodySmall
                    color: AppTheme.txtSecondary
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            visible: !!root.review && root.review.chips.length > 0
            spacing: 6
            Repeater {
                model: root.review ? root.review.chips : []
                delegate: DetailChip {
                    required property string modelData
                    text: modelData
                }
            }
        }
        BorderedText {
            objectName: "reviewText"
            text: root.review ? root.review.reviewText : ""
            dimmed: !!root.review && root.review.reviewTextMissing
        }
        Text {
            objectName: "reviewVendorUrl"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.review ? root.review.vendorUrl : ""
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font: AppTheme.bodySmall
            color: AppTheme.txtTertiary
        }
    }
    ContentBox {
        title: qsTr("My drafted reply")
        BorderedText {
            objectName: "reviewDraft"
            text: root.review ? root.review.draftText : ""
            dimmed: !!root.review && root.review.draftMissing
        }
    }
    PendingActionDecisionRow {
        objectName: "reviewDecisionRow"
        visible: !root.processed
        approveLabel: qsTr("Send reply")
        busy: root.controller ? root.controller.isSubmitting : false
        onApproveClicked: root.controller.approveGeneralized()
        onDeclineClicked: root.controller.showRejectDialogGeneralized()
    }
    PendingActionProcessedCard {
        objectName: "reviewProcessedCard"
        visible: root.processed
        outcome: root.controller ? root.controller.outcome : PendingOutcome.None
        text: root.controller ? root.controller.processedText : ""
    }
}
