pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One item of the watch feed: source tile, title, author and date, "+N more" of its story,
// summary and thumbnail, and a relevance footer when it has a score.
Item {
    id: root
    property string title
    property string summary
    property string source
    property string dateText
    property string thumbnailUrl
    property var authorLabel: null
    property var score: null
    property var reason: null
    property int relatedCount: 1
    property bool isVideo: false
    readonly property bool hasScore: root.score !== null && root.score !== undefined
    readonly property bool hasSummary: root.summary.trim().length > 0
    readonly property bool hasThumbnail: root.thumbnailUrl.length > 0
    readonly property string providerIcon: PageLayout.providerIconAsset(root.source, "assets/icons/website.svg")
    readonly property int band: root.hasScore ? RowLabels.scoreBand(root.score) : 2
    readonly property color bandColor: root.band === 0 ? AppTheme.accent : root.band === 1 ? AppTheme.txtPrimary : AppTheme.txtTertiary
    signal tapped()

    implicitWidth: 520
    implicitHeight: frame.implicitHeight

    component Thumbnail: Item {
        objectName: "thumbnail"
        implicitWidth: 96
        implicitHeight: 72
        RoundedBox { anchors.fill: parent; radius: 4; color: AppTheme.bgSecondary }
        Image {
            id: picture
            anchors.fill: parent
            source: root.thumbnailUrl
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: status === Image.Ready
        }
        Icon { anchors.centerIn: parent; visible: picture.status === Image.Error; name: "image"; size: 20; color: AppTheme.txtSecondary }
        Rectangle {
            objectName: "playMark"
            visible: root.isVideo
            anchors.centerIn: parent
            width: 28
            height: 28
            radius: 14
            color: AppTheme.withOpacity(AppTheme.black, 0.45)
            Icon { anchors.centerIn: parent; name: "play"; size: 15; color: AppTheme.white }
        }
    }

    CleanContainer {
        id: frame
        width: root.width
        Item {
            Layout.fillWidth: true
            implicitHeight: main.implicitHeight + 32
            RoundedBox {
                anchors.fill: parent
                topLeftRadius: 16
                topRightRadius: 16
                bottomLeftRadius: root.hasScore ? 0 : 16
                bottomRightRadius: root.hasScore ? 0 : 16
                color: updateMouse.containsMouse ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : AppTheme.transparent
            }
            InkRipple { id: ripple; radius: 16 }
            ColumnLayout {
                id: main
                x: 20
                y: 16
                width: parent.width - 40
                spacing: 0
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Rectangle {
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        radius: 4
                        color: AppTheme.withOpacity(AppTheme.accent, 0.15)
                        Image {
                            anchors.fill: parent
                            anchors.margins: 6
                            visible: RowLabels.assetExists(root.providerIcon)
                            source: visible ? "qrc:/" + root.providerIcon : ""
                            sourceSize.width: 20; sourceSize.height: 20
                        }
                        Icon {
                            anchors.centerIn: parent
                            visible: !RowLabels.assetExists(root.providerIcon)
                            name: "newspaper"
                            size: 20
                            color: AppTheme.accent
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        spacing: 0
                        Text {
                            Layout.fillWidth: true
                            text: root.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: AppTheme.font(13, 600, 0.5)
                            lineHeight: 1.4
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            objectName: "authorAndDate"
                            Layout.fillWidth: true
                            text: RowLabels.authorAndDate(root.authorLabel, root.dateText)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.font(11, 300, 0.25)
                            color: AppTheme.txtTertiary
                        }
                    }
                    Rectangle {
                        objectName: "moreChip"
                        visible: root.relatedCount > 1
                        Layout.leftMargin: 8
                        Layout.rightMargin: 8
                        implicitWidth: chipText.implicitWidth + 16
                        implicitHeight: chipText.implicitHeight + 6
                        radius: 4
                        color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                        Text {
                            id: chipText
                            objectName: "moreChipText"
                            anchors.centerIn: parent
                            text: RowLabels.moreChip(root.relatedCount)
                            textFormat: Text.PlainText
                            font: AppTheme.font(11, 600)
                            color: AppTheme.accent
                        }
                    }
                    Icon { name: "chevronRight"; size: 18; color: AppTheme.txtTertiary }
                }
                RowLayout {
                    objectName: "summaryRow"
                    visible: root.hasSummary || root.hasThumbnail
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    spacing: 12
                    Thumbnail { visible: root.hasThumbnail; Layout.alignment: Qt.AlignTop }
                    Text {
                        objectName: "summary"
                        visible: root.hasSummary
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        text: root.summary
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: root.hasThumbnail ? 3 : 2
                        elide: Text.ElideRight
                        font: AppTheme.font(14, 400, 0.2)
                        lineHeight: 1.4
                        color: AppTheme.txtPrimary
                    }
                }
            }
            MouseArea {
                id: updateMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onPressed: mouse => ripple.start(mouse.x, mouse.y)
                onClicked: root.tapped()
            }
        }
        RoundedBox {
            objectName: "scoreFooter"
            visible: root.hasScore
            Layout.fillWidth: true
            implicitHeight: footerRow.implicitHeight + 16
            color: AppTheme.bgSecondary
            bottomLeftRadius: 16
            bottomRightRadius: 16
            RowLayout {
                id: footerRow
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 6
                Icon { name: root.hasScore ? RowLabels.scoreBandIcon(root.score) : ""; size: 16; color: root.bandColor }
                Text {
                    objectName: "scoreBand"
                    text: root.hasScore ? RowLabels.scoreBandLabel(root.score) : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 600)
                    color: root.bandColor
                }
                Text {
                    objectName: "scoreText"
                    text: root.hasScore ? RowLabels.scoreText(root.score) : ""
                    textFormat: Text.PlainText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 11
                    font.weight: Font.Medium
                    color: AppTheme.txtTertiary
                }
                Text {
                    visible: root.reason !== null && root.reason !== undefined
                    Layout.fillWidth: true
                    Layout.leftMargin: 2
                    text: visible ? String(root.reason) : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: AppTheme.font(11, 300)
                    color: AppTheme.txtSecondary
                }
                Item { Layout.fillWidth: true; visible: root.reason === null || root.reason === undefined }
            }
        }
    }
}
