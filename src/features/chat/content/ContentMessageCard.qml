pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat

// An assistant reply that brings a content item into the chat: where it comes from, its
// score, the matched rules, the item (or its source material) and its summaries.
Item {
    id: root
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending
    // The message's creation time: the date shown when the item has no publication time.
    property date createdAt: ContentText.messageCreatedAt(root.chat, root.row)

    property bool rulesOpen: false
    property bool extendedOpen: false
    property bool whyOpen: false

    objectName: "contentMessageCard"
    implicitHeight: column.implicitHeight
    implicitWidth: 480

    // The card's model, made for it by the root's row parts; the message goes into it.
    readonly property ContentCardModel card: ChatRowParts.contentCard(root)
    Binding { target: root.card; property: "messageText"; value: root.content }
    Binding { target: root.card; property: "metadataJson"; value: root.metadataJson }
    Binding { target: root.card; property: "createdAt"; value: root.createdAt }

    readonly property int semiBold: AppTheme.isDark ? Font.Medium : Font.DemiBold

    BoxShadow {
        anchors.fill: parent
        radius: 14
        shadows: AppTheme.shadowThemedMd
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 14
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.bdrHairline
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        // Header strip: meta row and matched rules.
        Rectangle {
            objectName: "contentHeader"
            visible: root.card.showHeader
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight + 20
            radius: 14
            color: AppTheme.warmSurfaceMutedClr
            // Square lower corners under the rounded upper ones.
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 14
                color: AppTheme.warmSurfaceMutedClr
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: AppTheme.bdrHairline
            }
            TapHandler {
                enabled: root.card.mandates.length > 0
                onTapped: root.rulesOpen = !root.rulesOpen
            }
            ColumnLayout {
                id: header
                x: 14
                y: 10
                width: parent.width - 28
                spacing: 8
                RowLayout {
                    visible: root.card.showMetaRow
                    Layout.fillWidth: true
                    spacing: 6
                    Image {
                        visible: root.card.platformIcon.length > 0
                        source: root.card.platformIcon.length > 0 ? "qrc:/" + root.card.platformIcon : ""
                        sourceSize.width: 14
                        sourceSize.height: 14
                        Layout.preferredWidth: 14
                        Layout.preferredHeight: 14
                    }
                    Text {
                        objectName: "contentSource"
                        visible: root.card.sourceName.length > 0
                        Layout.maximumWidth: header.width * 0.5
                        text: root.card.sourceName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                        font.weight: root.semiBold
                        font.underline: root.card.sourceUrl.length > 0
                        color: AppTheme.hitlHeaderColor
                        HoverHandler {
                            enabled: root.card.sourceUrl.length > 0
                            cursorShape: Qt.PointingHandCursor
                        }
                        TapHandler {
                            enabled: root.card.sourceUrl.length > 0
                            onTapped: root.card.launch(root.card.sourceUrl)
                        }
                    }
                    Rectangle {
                        objectName: "scoreChip"
                        visible: root.card.hasScore
                        Layout.leftMargin: 2
                        implicitWidth: score.implicitWidth + 12
                        implicitHeight: score.implicitHeight + 4
                        radius: 8
                        readonly property color textColor: root.card.scoreTextColor(root.card.scoreBand, AppTheme.isDark)
                        color: root.card.scoreFillColor(root.card.scoreBand, AppTheme.isDark)
                        border.width: 0.5
                        border.color: AppTheme.withOpacity(textColor, 0.15)
                        Text {
                            id: score
                            anchors.centerIn: parent
                            text: root.card.scoreText
                            textFormat: Text.PlainText
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 12
                            font.bold: true
                            color: parent.textColor
                        }
                    }
                    Text {
                        visible: root.card.dateText.length > 0
                        text: "\u00b7"
                        color: AppTheme.warmTextMutedClr
                    }
                    Text {
                        objectName: "contentDate"
                        Layout.fillWidth: true
                        text: root.card.dateText
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 12
                        color: AppTheme.warmTextMutedClr
                    }
                    Text {
                        objectName: "rulesChevron"
                        visible: root.card.mandates.length > 0
                        text: ContentText.glyph(0xE06D)
                        font.family: AppTheme.iconFontFamily
                        font.pixelSize: 16
                        color: AppTheme.hitlHeaderColor
                        rotation: root.rulesOpen ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 180 } }
                        Accessible.name: root.rulesOpen ? "Hide matched rules" : "Show matched rules (" + root.card.mandates.length + ")"
                    }
                }
                ColumnLayout {
                    objectName: "matchedRules"
                    visible: root.rulesOpen && root.card.mandates.length > 0
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle {
                        Layout.fillWidth: true
                        height: 1
                        color: AppTheme.bdrHairline
                    }
                    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                    // their next pass, and a resize before it would reach the deleted ones. Its items keep
                    // the whole sizes, rounded up, that the layout gave them.
                    Column {
                        id: mandatesColumn
                        Layout.fillWidth: true
                        visible: mandatesRepeater.count > 0
                        spacing: 10
                        Repeater {
                            id: mandatesRepeater
                            model: root.card.mandates
                            delegate: RowLayout {
                                id: rule
                                required property var modelData
                                width: mandatesColumn.width
                                height: Math.ceil(implicitHeight)
                                spacing: 6
                                Text {
                                    Layout.alignment: Qt.AlignTop
                                    text: "\u2022"
                                    color: AppTheme.warmTextBodyClr
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 2
                                    Text {
                                        Layout.fillWidth: true
                                        text: rule.modelData.text
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: 13
                                        color: AppTheme.warmTextBodyClr
                                    }
                                    Text {
                                        visible: rule.modelData.reasoning.length > 0
                                        Layout.fillWidth: true
                                        text: rule.modelData.reasoning
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: 12
                                        color: AppTheme.warmTextMutedClr
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // Body: the source material of a story update, else the text as markdown.
        SourceMaterialZone {
            visible: root.card.storyUpdate
            card: root.card
            Layout.fillWidth: true
            Layout.margins: 14
            onOpenLink: url => root.card.launch(url)
        }
        ContentMarkdownText {
            objectName: "contentBody"
            visible: !root.card.storyUpdate
            markdown: root.card.storyUpdate ? "" : root.card.cardText
            Layout.fillWidth: true
            Layout.margins: 14
        }

        // Principal summary.
        Rectangle {
            visible: root.card.principalText.length > 0
            Layout.fillWidth: true
            height: 1
            color: AppTheme.bdrHairline
        }
        ContentMarkdownText {
            objectName: "principalSummary"
            visible: root.card.principalText.length > 0
            markdown: root.card.principalText
            Layout.fillWidth: true
            Layout.margins: 14
        }

        // Extended summary and "Why this matters": rows that open their text.
        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
        // their next pass, and a resize before it would reach the deleted ones. Its items keep
        // the whole sizes, rounded up, that the layout gave them.
        Column {
            id: sectionsColumn
            Layout.fillWidth: true
            visible: sectionsRepeater.count > 0
            spacing: 0
            Repeater {
                id: sectionsRepeater
                model: [
                    { key: "extended", label: "Extended Summary", shown: root.card.showExtended },
                    { key: "why", label: "Why this matters", shown: root.card.showWhy }
                ]
                delegate: ColumnLayout {
                    id: section
                    required property var modelData
                    readonly property bool open: modelData.key === "extended" ? root.extendedOpen : root.whyOpen
                    objectName: modelData.key + "Section"
                    visible: modelData.shown
                    width: sectionsColumn.width
                    height: Math.ceil(implicitHeight)
                    spacing: 0
                    Rectangle {
                        Layout.fillWidth: true
                        height: 1
                        color: AppTheme.bdrHairline
                    }
                    Rectangle {
                        objectName: section.modelData.key + "Toggle"
                        Layout.fillWidth: true
                        implicitHeight: 40
                        color: AppTheme.warmSurfaceMutedClr
                        Accessible.name: (section.open ? "Hide " : "Show ")
                                         + (section.modelData.key === "extended" ? "extended summary" : "why this matters")
                        TapHandler {
                            onTapped: {
                                if (section.modelData.key === "extended") root.extendedOpen = !root.extendedOpen
                                else root.whyOpen = !root.whyOpen
                            }
                        }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 14
                            spacing: 6
                            Text {
                                text: ContentText.glyph(0xE06F)
                                font.family: AppTheme.iconFontFamily
                                font.pixelSize: 14
                                color: AppTheme.warmTextMutedClr
                                rotation: section.open ? 90 : 0
                                Behavior on rotation { NumberAnimation { duration: 180 } }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: section.modelData.label
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 13
                                font.weight: Font.Medium
                                color: AppTheme.warmTextBodyClr
                            }
                        }
                    }
                    Rectangle {
                        visible: section.open
                        Layout.fillWidth: true
                        implicitHeight: sectionBody.implicitHeight + 20
                        color: AppTheme.warmSurfaceMutedClr
                        Item {
                            id: sectionBody
                            x: 14
                            y: 10
                            width: parent.width - 28
                            implicitHeight: section.modelData.key === "extended" ? extendedText.implicitHeight : whyText.implicitHeight
                            ContentMarkdownText {
                                id: extendedText
                                visible: section.modelData.key === "extended"
                                width: parent.width
                                markdown: section.modelData.key === "extended" ? root.card.brevitySummary : ""
                            }
                            Text {
                                id: whyText
                                objectName: "personalSynthesis"
                                visible: section.modelData.key === "why"
                                width: parent.width
                                text: root.card.personalSynthesis
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.textStyle("body")
                                color: AppTheme.warmTextBodyClr
                            }
                        }
                    }
                }
            }
        }
    }
}
