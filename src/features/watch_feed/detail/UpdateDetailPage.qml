pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat
import Morvane.WatchFeed

// The reading of one update: the cards its record fills, in order, each under its condition.
// Everything shown is prepared by the view; taps go back to it.
Flickable {
    id: root
    objectName: "updateDetail"
    required property UpdateDetailView detail
    readonly property real side: Math.max(24, (root.width - 800) / 2)
    contentWidth: width
    contentHeight: column.implicitHeight + 44
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    component Chip: Rectangle {
        id: chip
        property string text
        property bool tappable: false
        signal tapped()
        implicitWidth: chipText.implicitWidth + 24
        implicitHeight: 32
        radius: 16
        color: chip.tappable ? AppTheme.withOpacity(AppTheme.accent, 0.12) : AppTheme.bgSecondary
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.text
            textFormat: Text.PlainText
            color: chip.tappable ? AppTheme.accent : AppTheme.txtPrimary
            font: AppTheme.font(13, 500)
        }
        MouseArea {
            anchors.fill: parent
            enabled: chip.tappable
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.tapped()
        }
    }

    component ToggleLink: Item {
        id: link
        property string text
        property bool open: false
        signal tapped()
        implicitWidth: linkRow.implicitWidth
        implicitHeight: linkRow.implicitHeight
        RowLayout {
            id: linkRow
            spacing: 4
            Text {
                text: link.text
                textFormat: Text.PlainText
                color: AppTheme.accent
                font: AppTheme.font(14, 600)
            }
            Icon { name: link.open ? "chevronUp" : "chevronDown"; size: 14; color: AppTheme.accent }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: link.tapped()
        }
    }

    ColumnLayout {
        id: column
        x: root.side
        y: 20
        width: root.width - 2 * root.side
        spacing: 16

        // Who published it and when.
        ElegantCard {
            objectName: "detailHeader"
            Layout.fillWidth: true
            padding: 16
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                    radius: 8
                    color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                    TintedImage {
                        id: platformIcon
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        source: "qrc:/" + root.detail.iconPath
                        color: AppTheme.accent
                    }
                    // The glyph where the platform's picture is missing.
                    Icon {
                        anchors.centerIn: parent
                        visible: !platformIcon.ready
                        name: "fileText"
                        size: 20
                        color: AppTheme.accent
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "detailNames"
                        Layout.fillWidth: true
                        text: root.detail.namesLine
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(14, 600)
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.detail.dateText
                        textFormat: Text.PlainText
                        color: AppTheme.txtTertiary
                        font: AppTheme.font(13, 400)
                    }
                }
            }
            Text {
                objectName: "detailTitle"
                Layout.fillWidth: true
                text: root.detail.displayTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.txtPrimary
                font: AppTheme.font(20, 600)
            }
        }

        // What I am seeing.
        ElegantCard {
            objectName: "detailSeeing"
            Layout.fillWidth: true
            visible: root.detail.showSeeing
            padding: 16
            spacing: 10
            ElegantSectionLabel { Layout.fillWidth: true; text: qsTr("What I am seeing") }
            ContentMarkdownText { Layout.fillWidth: true; markdown: root.detail.seeingLead }
            ToggleLink {
                objectName: "detailSeeingMore"
                visible: root.detail.seeingHasMore
                text: qsTr("More on this")
                open: root.detail.seeingExpanded
                onTapped: root.detail.toggleSeeing()
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: root.detail.seeingExpanded
                color: AppTheme.dividerClr
            }
            ContentMarkdownText {
                Layout.fillWidth: true
                visible: root.detail.seeingExpanded
                markdown: root.detail.seeingMore
            }
        }

        // What I would do next.
        ElegantCard {
            objectName: "detailNext"
            Layout.fillWidth: true
            visible: root.detail.prompts.length > 0
            padding: 16
            spacing: 10
            ElegantSectionLabel { Layout.fillWidth: true; text: qsTr("What I would do next") }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.detail.prompts
                    delegate: Chip {
                        required property string modelData
                        required property int index
                        objectName: "detailPrompt_" + index
                        text: modelData
                        tappable: true
                        onTapped: root.detail.openPrompt(index)
                    }
                }
            }
        }

        // Takes no room unless the story has other developments.
        StoryTimelineSection {
            Layout.fillWidth: true
            controller: root.detail.timeline
        }

        Image {
            id: picture
            objectName: "detailPicture"
            Layout.fillWidth: true
            Layout.preferredHeight: status === Image.Error || root.detail.imageUrl.length === 0 ? 0 : 240
            visible: root.detail.imageUrl.length > 0 && status !== Image.Error
            source: root.detail.imageUrl
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }

        // The post it quotes.
        ElegantCard {
            objectName: "detailQuoted"
            Layout.fillWidth: true
            visible: root.detail.showQuoted
            padding: 16
            spacing: 10
            tappable: true
            onTapped: root.detail.toggleQuoted()
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Icon { name: "messageSquare"; size: 16; color: AppTheme.txtSecondary }
                Text {
                    Layout.fillWidth: true
                    text: root.detail.quotedHeader
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(14, 600)
                }
                Icon { name: root.detail.quotedExpanded ? "chevronUp" : "chevronDown"; size: 14; color: AppTheme.txtSecondary }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: root.detail.quotedExpanded
                color: AppTheme.dividerClr
            }
            Text {
                objectName: "detailQuotedBody"
                Layout.fillWidth: true
                visible: root.detail.quotedExpanded
                text: root.detail.quotedMissing ? root.detail.quotedMissingText : root.detail.quotedBody
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.italic: root.detail.quotedMissing
                font.pixelSize: 14
                color: root.detail.quotedMissing ? AppTheme.txtSecondary : AppTheme.txtPrimary
            }
        }

        // What was said: the moments or the claims.
        ElegantCard {
            objectName: "detailTranscript"
            Layout.fillWidth: true
            visible: root.detail.showTranscript
            padding: 16
            spacing: 12
            ElegantSectionLabel { Layout.fillWidth: true; text: qsTr("What was said") }
            Repeater {
                model: root.detail.moments
                delegate: RowLayout {
                    id: moment
                    required property var modelData
                    required property int index
                    objectName: "detailMoment_" + index
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        Layout.preferredWidth: stamp.implicitWidth + 16
                        Layout.preferredHeight: 24
                        radius: 12
                        color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                        Text {
                            id: stamp
                            anchors.centerIn: parent
                            text: moment.modelData.label
                            textFormat: Text.PlainText
                            color: AppTheme.accent
                            font: AppTheme.font(12, 600)
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            visible: moment.modelData.titleLine.length > 0
                            text: moment.modelData.titleLine
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(14, 600)
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: moment.modelData.summary.length > 0
                            text: moment.modelData.summary
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(14, 400)
                        }
                    }
                    TapHandler {
                        enabled: root.detail.momentsTappable
                        onTapped: root.detail.openMoment(moment.index)
                    }
                }
            }
            Repeater {
                model: root.detail.claims
                delegate: Text {
                    required property var modelData
                    Layout.fillWidth: true
                    text: modelData.styledLine
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(14, 400)
                }
            }
        }

        // What was said: the story itself.
        ElegantCard {
            objectName: "detailSaid"
            Layout.fillWidth: true
            visible: root.detail.showSaid
            padding: 16
            spacing: 10
            ElegantSectionLabel { Layout.fillWidth: true; text: qsTr("What was said") }
            Text {
                objectName: "detailTranscriptNote"
                Layout.fillWidth: true
                visible: root.detail.showTranscriptNote
                text: root.detail.transcriptNoteText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.italic: true
                font.pixelSize: 13
                color: AppTheme.txtSecondary
            }
            ContentMarkdownText { Layout.fillWidth: true; markdown: root.detail.saidText }
            ToggleLink {
                objectName: "detailSaidToggle"
                visible: root.detail.saidIsLong
                text: root.detail.saidExpanded ? qsTr("Show less") : qsTr("Read the full post")
                open: root.detail.saidExpanded
                onTapped: root.detail.toggleSaid()
            }
        }

        // The source.
        ElegantCard {
            objectName: "detailSource"
            Layout.fillWidth: true
            visible: root.detail.hasUrl
            padding: 16
            tappable: true
            onTapped: root.detail.openSource()
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Icon { name: "link"; size: 16; color: AppTheme.accent }
                Text {
                    Layout.fillWidth: true
                    text: root.detail.url
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.accent
                    font: AppTheme.font(14, 500)
                }
                Icon { name: "externalLink"; size: 14; color: AppTheme.txtSecondary }
            }
        }

        // How it travelled.
        ElegantCard {
            objectName: "detailEngagement"
            Layout.fillWidth: true
            visible: root.detail.engagementChips.length > 0
            padding: 16
            spacing: 10
            ElegantSectionLabel { Layout.fillWidth: true; text: qsTr("How it travelled") }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.detail.engagementChips
                    delegate: Chip {
                        required property string modelData
                        text: modelData
                    }
                }
            }
        }
    }
}
