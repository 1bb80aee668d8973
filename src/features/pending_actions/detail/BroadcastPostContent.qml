pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// A post for a social platform: who asks, the post itself, and either "Post Now" (the server
// publishes) or the manual road: copy, download, open the platform, then "Mark as posted".
Flickable {
    id: root
    property PendingActionDetailController controller: null
    readonly property BroadcastPostSection post: root.controller ? root.controller.post : null
    readonly property bool busy: root.controller ? root.controller.isSubmitting : false
    readonly property bool downloading: root.controller ? root.controller.isDownloading : false

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 24 + 140
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        y: 24
        width: Math.min(root.width - 48, 760)
        x: (root.width - width) / 2
        spacing: 16

        ElegantCard {
            objectName: "postHeaderCard"
            Layout.fillWidth: true
            padding: 20
            spacing: 10
            Rectangle {
                objectName: "platformPill"
                Layout.preferredWidth: pillRow.implicitWidth + 20
                Layout.preferredHeight: pillRow.implicitHeight + 10
                radius: height / 2
                color: AppTheme.withOpacity(root.post ? root.post.platformColor : AppTheme.approvalAccent, 0.12)
                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 6
                    Image {
                        visible: !!root.post && root.post.platformIcon.length > 0
                        source: root.post ? root.post.platformIcon : ""
                        width: 16
                        height: 16
                        sourceSize.width: 16
                        sourceSize.height: 16
                    }
                    Icon {
                        visible: !root.post || root.post.platformIcon.length === 0
                        name: "globe"
                        size: 16
                        color: root.post ? root.post.platformColor : AppTheme.approvalAccent
                    }
                    Text {
                        objectName: "platformName"
                        text: root.post ? root.post.platformName : ""
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 600)
                        color: root.post ? root.post.platformColor : AppTheme.approvalAccent
                    }
                }
            }
            Text {
                objectName: "postTitle"
                Layout.fillWidth: true
                text: root.post ? root.post.headerTitle : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "postMetaLine"
                Layout.fillWidth: true
                text: root.post ? root.post.metaLine : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(13)
                color: AppTheme.txtSecondary
            }
            Text {
                objectName: "postReason"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.post ? root.post.reasonText : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(14)
                color: AppTheme.txtPrimary
            }
            RowLayout {
                visible: !!root.post && root.post.expiresText.length > 0
                spacing: 6
                Icon { name: "clock"; size: 14; color: AppTheme.txtSecondary }
                Text {
                    objectName: "postExpires"
                    text: root.post ? root.post.expiresText : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                }
            }
        }

        ElegantCard {
            objectName: "contentPreviewCard"
            Layout.fillWidth: true
            visible: !!root.post && root.post.hasPreview
            padding: 20
            spacing: 14
            ElegantSectionLabel { text: qsTr("Content Preview") }
            Rectangle {
                Layout.fillWidth: true
                visible: !!root.post && root.post.contentText.length > 0
                implicitHeight: contentText.implicitHeight + 24
                radius: 8
                color: AppTheme.bgSecondary
                border.width: 1
                border.color: AppTheme.bdrLight
                Text {
                    id: contentText
                    objectName: "postContentText"
                    anchors.fill: parent
                    anchors.margins: 12
                    text: root.post ? root.post.contentText : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(14)
                    color: AppTheme.txtPrimary
                }
            }
            PostMediaStrip {
                objectName: "imageStrip"
                Layout.fillWidth: true
                label: qsTr("Images")
                tiles: root.post ? root.post.images : []
            }
            PostMediaStrip {
                objectName: "videoStrip"
                Layout.fillWidth: true
                label: qsTr("Videos")
                video: true
                tiles: root.post ? root.post.videos : []
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: !!root.post && root.post.documents.length > 0
                spacing: 6
                Text {
                    text: qsTr("Documents") + " (" + (root.post ? root.post.documents.length : 0) + ")"
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 600)
                    color: AppTheme.txtSecondary
                }
                // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                // until their next pass, and a resize before it would reach the deleted ones.
                Column {
                    id: documentsColumn
                    Layout.fillWidth: true
                    visible: documentsRepeater.count > 0
                    spacing: 6
                    Repeater {
                        id: documentsRepeater
                        model: root.post ? root.post.documents : []
                        delegate: RowLayout {
                            id: documentRow
                            required property var modelData
                            width: documentsColumn.width
                            spacing: 8
                            Icon { name: "fileText"; size: 16; color: AppTheme.txtSecondary }
                            Text {
                                Layout.fillWidth: true
                                text: documentRow.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(14)
                                color: AppTheme.txtPrimary
                            }
                        }
                    }
                }
            }
        }

        ElegantCard {
            objectName: "postActionsCard"
            Layout.fillWidth: true
            visible: !!root.post && !root.post.processed
            padding: 20
            spacing: 12

            // The server publishes it.
            RowLayout {
                Layout.fillWidth: true
                visible: !!root.post && root.post.supportsApiPosting
                spacing: 12
                Item { Layout.fillWidth: true }
                CleanButton {
                    objectName: "postDeclineButton"
                    text: qsTr("Decline")
                    variant: CleanButtonVariant.Outline
                    verticalPadding: 12
                    enabled: !root.busy
                    onClicked: root.controller.showRejectDialog()
                }
                PrimaryButton {
                    objectName: "postNowButton"
                    text: root.busy ? qsTr("Posting...") : qsTr("Post Now")
                    enabled: !root.busy
                    onClicked: root.controller.approve()
                }
            }

            // The user posts it by hand.
            ColumnLayout {
                Layout.fillWidth: true
                visible: !!root.post && !root.post.supportsApiPosting
                spacing: 10
                Flow {
                    Layout.fillWidth: true
                    spacing: 10
                    CleanButton {
                        objectName: "copyTextButton"
                        visible: !!root.post && root.post.contentText.length > 0
                        variant: CleanButtonVariant.Outline
                        verticalPadding: 10
                        horizontalPadding: 16
                        iconName: "copy"
                        text: qsTr("Copy Text")
                        onClicked: root.controller.copyText()
                    }
                    CleanButton {
                        objectName: "downloadImagesButton"
                        visible: !!root.post && root.post.images.length > 0
                        variant: CleanButtonVariant.Outline
                        verticalPadding: 10
                        horizontalPadding: 16
                        iconName: "image"
                        isLoading: root.downloading
                        text: qsTr("Download Images") + " (" + (root.post ? root.post.images.length : 0) + ")"
                        onClicked: root.controller.downloadMedia("images")
                    }
                    CleanButton {
                        objectName: "downloadVideosButton"
                        visible: !!root.post && root.post.videos.length > 0
                        variant: CleanButtonVariant.Outline
                        verticalPadding: 10
                        horizontalPadding: 16
                        iconName: "video"
                        isLoading: root.downloading
                        text: qsTr("Download Videos") + " (" + (root.post ? root.post.videos.length : 0) + ")"
                        onClicked: root.controller.downloadMedia("videos")
                    }
                    CleanButton {
                        objectName: "downloadDocumentsButton"
                        visible: !!root.post && root.post.documents.length > 0
                        variant: CleanButtonVariant.Outline
                        verticalPadding: 10
                        horizontalPadding: 16
                        iconName: "file"
                        isLoading: root.downloading
                        text: qsTr("Download Documents") + " (" + (root.post ? root.post.documents.length : 0) + ")"
                        onClicked: root.controller.downloadMedia("documents")
                    }
                }
                ElegantDivider { Layout.fillWidth: true }
                CleanButton {
                    objectName: "openPlatformButton"
                    variant: CleanButtonVariant.Secondary
                    verticalPadding: 10
                    horizontalPadding: 16
                    iconName: "globe"
                    text: root.post ? root.post.openLabel : ""
                    onClicked: root.controller.openPlatform()
                }
                Text {
                    objectName: "postedHint"
                    Layout.fillWidth: true
                    text: root.post ? root.post.postedHint : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(13)
                    color: AppTheme.txtSecondary
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Item { Layout.fillWidth: true }
                    CleanButton {
                        objectName: "manualDeclineButton"
                        text: qsTr("Decline")
                        variant: CleanButtonVariant.Outline
                        verticalPadding: 12
                        enabled: !root.busy
                        onClicked: root.controller.showRejectDialog()
                    }
                    PrimaryButton {
                        objectName: "markPostedButton"
                        text: root.busy ? qsTr("Saving...") : qsTr("Mark as posted")
                        enabled: !root.busy
                        onClicked: root.controller.approveManualPost()
                    }
                }
            }
        }

        PendingActionProcessedCard {
            objectName: "postProcessedCard"
            visible: !!root.post && root.post.processed
            postLook: true
            outcome: root.post ? root.post.outcome : PendingOutcome.None
            text: root.post ? root.post.processedText : ""
        }
    }
}
