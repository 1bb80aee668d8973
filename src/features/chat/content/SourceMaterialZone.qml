pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat

// The source material of a story update: the quoted post, the news headline, the video, or
// the fallback line. Opens the item's link through the card.
ColumnLayout {
    id: root
    // The model of the card it belongs to.
    required property ContentCardModel card
    signal openLink(string url)
    spacing: 0
    objectName: "sourceMaterialZone"

    readonly property int semiBold: AppTheme.isDark ? Font.Medium : Font.DemiBold

    // The post, quoted.
    ColumnLayout {
        objectName: "tweetQuote"
        visible: root.card.sourceBlock === ContentSourceBlock.Tweet
        Layout.fillWidth: true
        spacing: 0

        Rectangle {
            objectName: "replyContext"
            visible: root.card.replyText.length > 0
            Layout.fillWidth: true
            Layout.bottomMargin: 10
            implicitHeight: replyColumn.implicitHeight + 16
            radius: 8
            color: AppTheme.warmSurfaceMutedClr
            border.width: 1
            border.color: AppTheme.bdrHairline
            ColumnLayout {
                id: replyColumn
                anchors.fill: parent
                anchors.margins: 8
                spacing: 2
                Text {
                    visible: root.card.replyAuthor.length > 0
                    text: "Replying to " + root.card.replyAuthor
                    textFormat: Text.PlainText
                    color: AppTheme.warmTextMutedClr
                    font.pixelSize: 11
                    font.weight: root.semiBold
                }
                Text {
                    Layout.fillWidth: true
                    text: root.card.replyText
                    textFormat: Text.PlainText
                    color: AppTheme.warmTextMutedClr
                    font.pixelSize: 12
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
        }
        Rectangle {
            visible: root.card.postAuthor.length > 0
            Layout.bottomMargin: 8
            implicitWidth: handle.implicitWidth + 12
            implicitHeight: handle.implicitHeight + 6
            radius: 6
            color: AppTheme.warmSurfaceMutedClr
            border.width: 1
            border.color: AppTheme.bdrHairline
            Text {
                id: handle
                anchors.centerIn: parent
                text: root.card.postAuthor
                textFormat: Text.PlainText
                color: AppTheme.warmTextMutedClr
                font.pixelSize: 12
                font.weight: root.semiBold
            }
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: quote.implicitHeight
            Rectangle {
                width: 3
                height: parent.height
                color: AppTheme.withOpacity(AppTheme.accent, 0.5)
            }
            Text {
                id: quote
                objectName: "postText"
                x: 13
                width: parent.width - 13
                text: root.card.postText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
                font.italic: true
                color: AppTheme.warmTextBodyClr
            }
        }
        Flow {
            objectName: "postPictures"
            visible: root.card.pictures.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 10
            spacing: 8
            Repeater {
                model: root.card.pictures
                delegate: Item {
                    id: picture
                    required property string modelData
                    width: image.status === Image.Error ? 0 : 120
                    height: image.status === Image.Error ? 0 : 120
                    clip: true
                    Image {
                        id: image
                        anchors.fill: parent
                        source: picture.modelData
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                }
            }
        }
    }

    Text {
        objectName: "newsHeadline"
        visible: root.card.sourceBlock === ContentSourceBlock.News
        Layout.fillWidth: true
        text: root.card.headline
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: AppTheme.fontFamily
        font.pixelSize: 17
        font.weight: root.semiBold
        color: AppTheme.warmTextNearBlackClr
        HoverHandler {
            enabled: root.card.sourceUrl.length > 0
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            enabled: root.card.sourceUrl.length > 0
            onTapped: root.openLink(root.card.sourceUrl)
        }
    }

    ColumnLayout {
        objectName: "videoSource"
        visible: root.card.sourceBlock === ContentSourceBlock.Youtube
        Layout.fillWidth: true
        spacing: 0
        Rectangle {
            visible: root.card.videoThumbnailUrl.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: width * 9 / 16
            Layout.bottomMargin: 10
            radius: 10
            clip: true
            color: AppTheme.warmSurfaceMutedClr
            Image {
                anchors.fill: parent
                source: root.card.videoThumbnailUrl
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: status === Image.Ready
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.card.videoTitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.weight: root.semiBold
            color: AppTheme.warmTextNearBlackClr
        }
        HoverHandler {
            enabled: root.card.sourceUrl.length > 0
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            enabled: root.card.sourceUrl.length > 0
            onTapped: root.openLink(root.card.sourceUrl)
        }
    }

    Text {
        objectName: "fallbackLine"
        visible: root.card.sourceBlock === ContentSourceBlock.Fallback
        Layout.fillWidth: true
        text: root.card.fallbackLine
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: AppTheme.fontFamily
        font.pixelSize: 17
        font.weight: Font.Medium
        color: AppTheme.warmTextBodyClr
    }
}
