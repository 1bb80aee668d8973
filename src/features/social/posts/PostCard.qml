pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Social

// One post: its text (six lines while collapsed), its pictures or video, the counts row with
// its age, "Tap to view comments", and the comments section while expanded. Taps go to the list.
CleanContainer {
    id: root
    required property SocialPostListController list
    required property string postId
    required property string text
    required property bool hasText
    required property var images
    required property int imageCount
    required property string videoUrl
    required property int media
    required property string timeText
    required property string likesText
    required property string commentsText
    required property string sharesText
    required property bool showShares
    required property bool showTapHint
    required property bool expanded
    required property bool tappable
    required property bool hasInsights
    padding: 20
    // The pictures' carousel, opened by the list at that picture.
    signal carouselAsked(var images, int index)

    // A tap on the card toggles it, except where a part of it has its own tap (the media, the
    // insights icon, the comments and their actions).
    TapHandler {
        enabled: root.tappable
        onTapped: eventPoint => {
            const p = eventPoint.position
            if (root.hits(videoBlock, p) || root.hits(pictureGrid, p) || root.hits(insightsButton, p) || root.hits(comments, p)) return
            root.list.togglePost(root.postId)
        }
    }
    function hits(item, p) {
        if (!item.visible) return false
        const q = item.mapFromItem(root, p.x, p.y)
        return item.contains(q)
    }

    Text {
        objectName: "postText"
        Layout.fillWidth: true
        text: root.hasText ? root.text : qsTr("(no text)")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        maximumLineCount: root.expanded ? 100000 : 6
        elide: Text.ElideRight
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        font.italic: !root.hasText
        color: root.hasText ? AppTheme.txtPrimary : AppTheme.txtTertiary
    }

    // The video block: the poster under a veil with the play icon.
    Item {
        id: videoBlock
        objectName: "videoBlock"
        Layout.fillWidth: true
        Layout.topMargin: 12
        Layout.preferredHeight: 200
        visible: root.media === 1
        Rectangle { anchors.fill: parent; radius: 8; color: "#212121" }
        SocialPicture {
            anchors.fill: parent
            visible: root.media === 1 && root.imageCount > 0
            source: root.imageCount > 0 ? root.images[0] : ""
            radius: 8
        }
        Rectangle { anchors.fill: parent; radius: 8; color: Qt.rgba(0, 0, 0, 0.26) }
        Icon { anchors.centerIn: parent; name: "play"; size: 56; color: AppTheme.white }
        TapHandler { onTapped: root.list.playVideo(root.videoUrl, root.Window.window ? root.Window.window.width : 0) }
    }

    // The picture grid: one picture, or picture 0 on the left and up to three on the right.
    Item {
        id: pictureGrid
        objectName: "pictureGrid"
        Layout.fillWidth: true
        Layout.topMargin: 12
        Layout.preferredHeight: root.imageCount === 1 ? 200 : 220
        visible: root.media === 2
        SocialPicture {
            objectName: "gridPicture0"
            x: 0
            y: 0
            width: root.imageCount === 1 ? parent.width : (parent.width - 2) / 2
            height: parent.height
            radius: 8
            source: root.imageCount > 0 ? root.images[0] : ""
            TapHandler { onTapped: root.carouselAsked(root.images, 0) }
        }
        Repeater {
            model: root.media === 2 ? Math.min(3, root.imageCount - 1) : 0
            delegate: SocialPicture {
                id: side
                required property int index
                readonly property int rows: Math.min(3, root.imageCount - 1)
                objectName: "gridPicture" + (index + 1)
                x: (parent.width + 2) / 2
                width: (parent.width - 2) / 2
                height: (parent.height - 2 * (rows - 1)) / rows
                y: index * (height + 2)
                radius: 8
                source: root.images[index + 1]
                Rectangle {
                    objectName: "moreVeil"
                    anchors.fill: parent
                    radius: 8
                    visible: side.index === 2 && root.imageCount > 4
                    color: Qt.rgba(0, 0, 0, 0.45)
                    Text {
                        anchors.centerIn: parent
                        text: "+" + (root.imageCount - 4)
                        textFormat: Text.PlainText
                        font: AppTheme.font(20, 700)
                        color: AppTheme.white
                    }
                }
                TapHandler { onTapped: root.carouselAsked(root.images, side.index + 1) }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 16
        spacing: 20
        Metric { objectName: "likesMetric"; icon: "heartHandshake"; value: root.likesText }
        Metric { objectName: "commentsMetric"; icon: "messageCircle"; value: root.commentsText }
        Metric { objectName: "sharesMetric"; visible: root.showShares; icon: "share"; value: root.sharesText }
        Icon {
            id: insightsButton
            objectName: "insightsButton"
            visible: root.hasInsights
            name: "chartColumn"
            size: 15
            color: AppTheme.accent
            opacity: 0.7
            TapHandler { onTapped: root.list.showInsights(root.postId) }
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "postTime"
            visible: root.timeText.length > 0
            text: root.timeText
            textFormat: Text.PlainText
            font: AppTheme.font(12)
            color: AppTheme.txtTertiary
        }
    }
    Text {
        objectName: "tapHint"
        Layout.topMargin: 8
        visible: root.showTapHint
        text: qsTr("Tap to view comments")
        textFormat: Text.PlainText
        font: AppTheme.font(11)
        color: AppTheme.accent
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.bottomMargin: 15
        Layout.preferredHeight: 1
        visible: root.expanded
        color: AppTheme.dividerClr
    }
    CommentsSection {
        id: comments
        Layout.fillWidth: true
        visible: root.expanded
        list: root.list
    }


    component Metric: RowLayout {
        id: metric
        property string icon
        property string value
        spacing: 4
        Icon { name: metric.icon; size: 15; color: AppTheme.txtTertiary }
        Text { objectName: "metricValue"; text: metric.value; textFormat: Text.PlainText; font: AppTheme.font(12); color: AppTheme.txtSecondary }
    }
}
