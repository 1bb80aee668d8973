// The list's delegates are made by the list itself, which Qt 6.4 refuses for bound components
// of a file instantiated from another, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// One mentions report: the header card (count, date, counter pills, platform chips), the
// summary or its pending hint, then the mentions as a virtualised list: the rich tiles of a
// stored dossier under "All mentions (n)", or the simple rows of the live reply, shaded by
// index. `emptyState` shows when there are no rows. Everything shown is `report`'s.
ListView {
    id: root
    objectName: "mentionsReportBody"
    property MentionsReportContent report
    property Component emptyState: null
    readonly property bool rich: root.report && root.report.rowsKind === MentionsReportContent.Rich
    clip: true
    spacing: root.rich ? 8 : 0
    model: root.report ? root.report.rows : []
    ScrollBar.vertical: ThinScrollBar {}

    function dotColor(dot) {
        if (dot === MentionsReportContent.Positive) return root.report.positiveColor
        if (dot === MentionsReportContent.Negative) return root.report.negativeColor
        if (dot === MentionsReportContent.Neutral) return AppTheme.txtTertiary
        return AppTheme.withOpacity(AppTheme.txtTertiary, 0.4)
    }
    function pillColor(tone) {
        if (tone === MentionsReportContent.PillPositive) return root.report.positiveColor
        if (tone === MentionsReportContent.PillNegative) return root.report.negativeColor
        if (tone === MentionsReportContent.PillSecondary) return AppTheme.txtSecondary
        return AppTheme.txtTertiary
    }

    header: ColumnLayout {
        width: root.width
        spacing: 24

        CleanContainer {
            objectName: "mentionsHeader"
            Layout.fillWidth: true
            padding: 16
            ColumnLayout {
                id: headerColumn
                Layout.fillWidth: true
                spacing: 12
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Text {
                        objectName: "mentionsCount"
                        text: root.report ? root.report.countText : ""
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(28, 700)
                    }
                    Text {
                        objectName: "mentionsUnit"
                        Layout.alignment: Qt.AlignBaseline
                        text: root.report ? root.report.countUnit : ""
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(15, 500)
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        objectName: "mentionsDate"
                        visible: text.length > 0
                        text: root.report ? root.report.dateLabel : ""
                        textFormat: Text.PlainText
                        color: AppTheme.txtTertiary
                        font: AppTheme.font(13, 500)
                    }
                }
                Flow {
                    objectName: "mentionsCounters"
                    visible: root.report && root.report.showsCounters
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.report ? root.report.pills : []
                        delegate: Rectangle {
                            id: pill
                            required property var modelData
                            objectName: "mentionsPill_" + modelData.label
                            readonly property color toneColor: root.pillColor(modelData.tone)
                            width: pillRow.implicitWidth + 20
                            height: pillRow.implicitHeight + 10
                            radius: height / 2
                            color: modelData.emphasised ? AppTheme.withOpacity(toneColor, 0.1) : AppTheme.bgSecondary
                            border.width: modelData.emphasised ? 1 : 0
                            border.color: AppTheme.withOpacity(toneColor, 0.35)
                            Row {
                                id: pillRow
                                anchors.centerIn: parent
                                spacing: 4
                                Text {
                                    text: String(pill.modelData.count)
                                    textFormat: Text.PlainText
                                    color: pill.toneColor
                                    font: AppTheme.font(13, 700)
                                }
                                Text {
                                    text: pill.modelData.label
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtSecondary
                                    font: AppTheme.font(13, 400)
                                }
                            }
                        }
                    }
                }
                Flow {
                    objectName: "mentionsPlatforms"
                    visible: root.report && root.report.platformChips.length > 0
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.report ? root.report.platformChips : []
                        delegate: Rectangle {
                            required property string modelData
                            required property int index
                            objectName: "mentionsPlatform" + index
                            property alias text: chipText.text
                            width: chipText.implicitWidth + 20
                            height: chipText.implicitHeight + 8
                            radius: 4
                            color: AppTheme.bgSecondary
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: modelData
                                textFormat: Text.PlainText
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(12, 500)
                            }
                        }
                    }
                }
            }
        }

        CleanContainer {
            objectName: "mentionsSummary"
            visible: root.report && root.report.summary.length > 0
            Layout.fillWidth: true
            padding: 16
            ColumnLayout {
                id: summaryColumn
                Layout.fillWidth: true
                spacing: 8
                ElegantSectionLabel { text: qsTr("What I am seeing") }
                Text {
                    Layout.fillWidth: true
                    text: root.report ? root.report.summary : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtPrimary
                    font: AppTheme.bodyMedium
                }
                Text {
                    objectName: "mentionsUpdated"
                    visible: text.length > 0
                    text: root.report ? root.report.updatedLine : ""
                    textFormat: Text.PlainText
                    color: AppTheme.txtTertiary
                    font: AppTheme.font(12, 400)
                }
            }
        }

        CleanContainer {
            objectName: "mentionsPending"
            visible: root.report && root.report.pendingHint.length > 0
            Layout.fillWidth: true
            padding: 16
            Text {
                id: pendingText
                Layout.fillWidth: true
                text: root.report ? root.report.pendingHint : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.txtSecondary
                font: AppTheme.bodyMedium
            }
        }

        Loader {
            objectName: "mentionsEmpty"
            active: root.report && root.report.rowsKind === MentionsReportContent.Empty && root.emptyState !== null
            visible: active
            Layout.fillWidth: true
            sourceComponent: root.emptyState
        }

        Text {
            objectName: "mentionsRichHeading"
            visible: root.rich
            text: root.report ? root.report.richHeading : ""
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
            font: AppTheme.font(15, 700)
        }
        Item { implicitHeight: 1 }
    }

    delegate: Item {
        id: row
        required property var modelData
        required property int index
        objectName: "mentionRow" + index
        width: root.width
        height: root.rich ? richCard.implicitHeight : simpleRow.implicitHeight
        readonly property bool tappable: root.rich ? modelData.tappable : modelData.opens !== MentionsReportContent.Nothing

        // A stored dossier's mention.
        ElegantCard {
            id: richCard
            visible: root.rich
            width: parent.width
            padding: 14
            spacing: 6
            tappable: row.tappable
            onTapped: root.report.tap(row.index)
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Rectangle { width: 8; height: 8; radius: 4; color: root.dotColor(row.modelData.dot) }
                Text {
                    objectName: "mentionAuthor"
                    Layout.fillWidth: true
                    text: root.rich ? row.modelData.author : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(14, 600)
                }
                Text {
                    objectName: "mentionMeta"
                    text: root.rich ? row.modelData.meta : ""
                    textFormat: Text.PlainText
                    color: AppTheme.txtTertiary
                    font: AppTheme.font(11, 500)
                }
            }
            Text {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.rich ? row.modelData.content : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.txtPrimary
                font: AppTheme.bodyMedium
            }
            Text {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.rich ? row.modelData.rationale : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.txtSecondary
                font.italic: true
                font.pixelSize: 13
                font.family: AppTheme.bodyMedium.family
            }
        }

        // A live mention.
        Rectangle {
            id: simpleRow
            visible: !root.rich
            width: parent.width
            implicitHeight: simpleColumn.implicitHeight + 20
            color: !root.rich && row.modelData.shaded ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : AppTheme.transparent
            RowLayout {
                id: simpleColumn
                x: 12
                y: 10
                width: parent.width - 24
                spacing: 10
                Rectangle { Layout.alignment: Qt.AlignTop; Layout.topMargin: 6; width: 8; height: 8; radius: 4; color: root.dotColor(row.modelData.dot) }
                Item {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 2
                    width: 16
                    height: 16
                    TintedImage {
                        visible: !root.rich && row.modelData.icon.length > 0
                        anchors.fill: parent
                        source: !root.rich && row.modelData.icon.length > 0 ? "qrc:/" + row.modelData.icon : ""
                        color: AppTheme.txtSecondary
                    }
                    Icon {
                        visible: root.rich || row.modelData.icon.length === 0
                        anchors.centerIn: parent
                        name: "globe"
                        size: 16
                        color: AppTheme.txtSecondary
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "mentionTitle"
                        Layout.fillWidth: true
                        text: !root.rich ? row.modelData.title : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(14, 600)
                    }
                    Text {
                        visible: text.length > 0
                        Layout.fillWidth: true
                        text: !root.rich ? row.modelData.snippet : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13, 400)
                    }
                    Text {
                        objectName: "mentionTime"
                        text: !root.rich ? row.modelData.time : ""
                        textFormat: Text.PlainText
                        color: AppTheme.txtTertiary
                        font: AppTheme.font(11, 400)
                    }
                }
                Icon {
                    visible: row.tappable
                    Layout.alignment: Qt.AlignVCenter
                    name: !root.rich && row.modelData.opens === MentionsReportContent.Link ? "externalLink" : "chevronRight"
                    size: 14
                    color: AppTheme.txtTertiary
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: !root.rich && row.tappable
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: root.report.tap(row.index)
            }
        }
    }
}
