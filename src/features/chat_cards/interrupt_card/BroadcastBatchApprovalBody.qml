pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// A broadcast batch waiting for release: the title with its state, what it holds per channel
// and the way to its review; a batch of one post shows that post. `cardState` is a
// BroadcastBatchApprovalBodyState.
Item {
    id: root
    property BroadcastBatchApprovalBodyState cardState: null

    implicitWidth: body.implicitWidth
    implicitHeight: body.implicitHeight

    Column {
        id: body
        width: root.width
        Repeater {
            model: root.cardState ? [root.cardState] : []
            delegate: ColumnLayout {
                id: batch
                required property BroadcastBatchApprovalBodyState modelData
                readonly property BroadcastBatchApprovalBodyState batchState: modelData
                objectName: "broadcastBatchBody"
                width: body.width
                spacing: 0

                // Anchored, not a row layout: the wrapping title's height follows its width.
                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(title.implicitHeight, stateChip.implicitHeight)
                    Text {
                        id: title
                        objectName: "broadcastTitle"
                        anchors.left: parent.left
                        anchors.right: stateChip.left
                        anchors.rightMargin: 8
                        text: batch.batchState.title
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 500)
                        color: AppTheme.txtPrimary
                        wrapMode: Text.Wrap
                    }
                    ElegantToneChip {
                        id: stateChip
                        objectName: "broadcastStateChip"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        label: batch.batchState.chipLabel
                        tone: batch.batchState.chipTone
                    }
                }
                Text {
                    objectName: "broadcastSummary"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    text: batch.batchState.summaryLine
                    textFormat: Text.PlainText
                    font: AppTheme.font(13)
                    color: AppTheme.txtTertiary
                    wrapMode: Text.Wrap
                }
                PrimaryButton {
                    objectName: "broadcastReviewButton"
                    Layout.topMargin: 12
                    visible: !batch.batchState.showsPreview
                    text: batch.batchState.reviewButtonText
                    onClicked: batch.batchState.openSagaReview()
                }
                Rectangle {
                    objectName: "broadcastPreview"
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    visible: batch.batchState.showsPreview
                    implicitHeight: preview.implicitHeight + 24
                    radius: 8
                    color: AppTheme.bgSecondary
                    ColumnLayout {
                        id: preview
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 8
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            Image {
                                visible: batch.batchState.channelIcon.length > 0
                                source: batch.batchState.channelIcon.length > 0 ? "qrc:/" + batch.batchState.channelIcon : ""
                                sourceSize.width: 16
                                sourceSize.height: 16
                                Layout.preferredWidth: 16
                                Layout.preferredHeight: 16
                            }
                            Text {
                                objectName: "broadcastChannelLine"
                                Layout.fillWidth: true
                                text: batch.batchState.channelLine
                                textFormat: Text.PlainText
                                font: AppTheme.font(13, 600)
                                color: AppTheme.txtSecondary
                                elide: Text.ElideRight
                            }
                        }
                        Text {
                            objectName: "broadcastPostText"
                            Layout.fillWidth: true
                            visible: batch.batchState.previewText.length > 0
                            text: batch.batchState.previewText
                            textFormat: Text.PlainText
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtPrimary
                            wrapMode: Text.Wrap
                            maximumLineCount: 6
                            elide: Text.ElideRight
                        }
                        ListView {
                            objectName: "broadcastMediaStrip"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 56
                            visible: batch.batchState.media.length > 0
                            orientation: ListView.Horizontal
                            spacing: 8
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            model: batch.batchState.media
                            delegate: BroadcastMediaChip {
                                required property var modelData
                                pictureUrl: String(modelData.pictureUrl)
                                isVideo: modelData.isVideo === true
                                placeholderIcon: String(modelData.placeholderIconName)
                            }
                        }
                    }
                }
                TextActionButton {
                    objectName: "broadcastReviewEdit"
                    Layout.topMargin: 6
                    Layout.alignment: Qt.AlignLeft
                    visible: batch.batchState.showsPreview
                    text: "Review & edit"
                    textColor: AppTheme.txtSecondary
                    horizontalPadding: 4
                    onClicked: batch.batchState.openSagaReview()
                }
            }
        }
    }
}
