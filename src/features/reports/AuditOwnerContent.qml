pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// One audited owner's findings: up to five collapsed sections, each shown when the analysis
// has it for the owner. `owner` is the controller's flattened map; a section whose value had
// the wrong kind arrives with empty lists and texts.
ColumnLayout {
    id: root
    property var owner: ({})
    readonly property var narratives: root.owner.narratives || ({})
    readonly property var opportunities: root.owner.opportunities || ({})
    readonly property var contentFx: root.owner.content || ({})
    readonly property var audience: root.owner.audience || ({})
    readonly property var recommendations: root.owner.recommendations || ({})
    spacing: 12

    function toneColor(tone) {
        if (tone === AuditTone.Success) return AppTheme.successClr
        if (tone === AuditTone.Error) return AppTheme.schemeError
        if (tone === AuditTone.Warning) return AppTheme.warningClr
        return AppTheme.txtSecondary
    }

    AuditSection {
        objectName: "auditNarratives"
        Layout.fillWidth: true
        visible: !!root.narratives.shown
        title: "Narratives"
        Repeater {
            model: root.narratives.items || []
            delegate: Rectangle {
                id: narrative
                required property var modelData
                Layout.fillWidth: true
                implicitHeight: narrativeColumn.implicitHeight + 20
                radius: 8
                color: AppTheme.transparent
                border.color: AppTheme.bdrLight
                border.width: 1
                ColumnLayout {
                    id: narrativeColumn
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: narrative.modelData.narrative
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(14, 600)
                        }
                        Text {
                            text: narrative.modelData.trend
                            textFormat: Text.PlainText
                            color: root.toneColor(narrative.modelData.trendTone)
                            font: AppTheme.font(12, 600)
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: narrative.modelData.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13, 400)
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: narrative.modelData.recommendation
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.accent
                        font.family: AppTheme.font(13, 400).family
                        font.pixelSize: 13
                        font.italic: true
                    }
                }
            }
        }
    }

    AuditSection {
        objectName: "auditOpportunities"
        Layout.fillWidth: true
        visible: !!root.opportunities.shown
        title: "Opportunities"
        Repeater {
            model: root.opportunities.groups || []
            delegate: ColumnLayout {
                id: group
                required property var modelData
                Layout.fillWidth: true
                spacing: 6
                Text {
                    text: group.modelData.title
                    textFormat: Text.PlainText
                    color: root.toneColor(group.modelData.tone)
                    font: AppTheme.font(13, 600)
                }
                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                // the whole sizes, rounded up, that the layout gave them.
                Column {
                    id: itemsColumn
                    Layout.fillWidth: true
                    visible: itemsRepeater.count > 0
                    spacing: 6
                    Repeater {
                        id: itemsRepeater
                        model: group.modelData.items
                        delegate: RowLayout {
                            id: opportunity
                            required property var modelData
                            width: itemsColumn.width
                            height: Math.ceil(implicitHeight)
                            spacing: 8
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: 6
                                implicitWidth: 6
                                implicitHeight: 6
                                radius: 3
                                color: root.toneColor(group.modelData.tone)
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: opportunity.modelData.topic
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(13, 500)
                                }
                                Text {
                                    Layout.fillWidth: true
                                    visible: text.length > 0
                                    text: opportunity.modelData.detail
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: AppTheme.txtSecondary
                                    font: AppTheme.font(12, 400)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    AuditSection {
        objectName: "auditContent"
        Layout.fillWidth: true
        visible: !!root.contentFx.shown
        title: "Content Effectiveness"
        Repeater {
            model: [{ "title": "Best Performing", "tone": AuditTone.Success, "posts": root.contentFx.best || [] },
                    { "title": "Underperforming", "tone": AuditTone.Error, "posts": root.contentFx.under || [] }]
            delegate: ColumnLayout {
                id: postGroup
                required property var modelData
                Layout.fillWidth: true
                visible: postGroup.modelData.posts.length > 0
                spacing: 6
                Text {
                    text: postGroup.modelData.title
                    textFormat: Text.PlainText
                    color: root.toneColor(postGroup.modelData.tone)
                    font: AppTheme.font(13, 600)
                }
                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                // the whole sizes, rounded up, that the layout gave them.
                Column {
                    id: postsColumn
                    Layout.fillWidth: true
                    visible: postsRepeater.count > 0
                    spacing: 6
                    Repeater {
                        id: postsRepeater
                        model: postGroup.modelData.posts
                        delegate: Rectangle {
                            id: post
                            required property var modelData
                            width: postsColumn.width
                            height: Math.ceil(implicitHeight)
                            implicitHeight: postColumn.implicitHeight + 16
                            radius: 6
                            color: AppTheme.transparent
                            border.color: AppTheme.bdrLight
                            border.width: 1
                            ColumnLayout {
                                id: postColumn
                                x: 8
                                y: 8
                                width: parent.width - 16
                                spacing: 4
                                Text {
                                    objectName: "auditPostText"
                                    Layout.fillWidth: true
                                    text: post.modelData.content
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(13, 400)
                                }
                                Text {
                                    Layout.fillWidth: true
                                    visible: text.length > 0
                                    text: post.modelData.why
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    color: AppTheme.accent
                                    font.family: AppTheme.font(12, 400).family
                                    font.pixelSize: 12
                                    font.italic: true
                                }
                            }
                        }
                    }
                }
            }
        }
        Text {
            visible: !!root.contentFx.hasMix
            text: "Content Mix"
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
            font: AppTheme.font(13, 600)
        }
        Text {
            Layout.fillWidth: true
            visible: !!root.contentFx.hasMix
            text: root.contentFx.mix || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.txtSecondary
            font: AppTheme.font(13, 400)
        }
    }

    AuditSection {
        objectName: "auditAudience"
        Layout.fillWidth: true
        visible: !!root.audience.shown
        title: "Audience Intelligence"
        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.audience.profile || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.txtPrimary
            font: AppTheme.font(13, 400)
        }
        ColumnLayout {
            id: sentiment
            objectName: "auditSentiment"
            Layout.fillWidth: true
            visible: !!root.audience.hasSentiment
            spacing: 6
            readonly property var shares: root.audience.shares || [0, 0, 0]
            readonly property real total: Math.max(1, shares[0] + shares[1] + shares[2])
            Text {
                text: "Sentiment"
                textFormat: Text.PlainText
                color: AppTheme.txtPrimary
                font: AppTheme.font(13, 600)
            }
            Item {
                id: bar
                Layout.fillWidth: true
                implicitHeight: 6
                readonly property var segmentColors: [AppTheme.successClr, AppTheme.warningClr, AppTheme.schemeError]
                Row {
                    anchors.fill: parent
                    Repeater {
                        model: 3
                        delegate: Rectangle {
                            required property int index
                            objectName: "auditSentimentSegment_" + index
                            width: bar.width * sentiment.shares[index] / sentiment.total
                            height: 6
                            radius: 3
                            color: bar.segmentColors[index]
                        }
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 12
                Repeater {
                    model: root.audience.labels || []
                    delegate: Row {
                        id: sentimentLabel
                        required property string modelData
                        required property int index
                        spacing: 4
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: 2
                            color: bar.segmentColors[sentimentLabel.index]
                        }
                        Text {
                            objectName: "auditSentimentLabel_" + sentimentLabel.index
                            text: sentimentLabel.modelData
                            textFormat: Text.PlainText
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(12, 400)
                        }
                    }
                }
            }
        }
        Text {
            visible: (root.audience.risks || []).length > 0
            text: "Risk Signals"
            textFormat: Text.PlainText
            color: AppTheme.schemeError
            font: AppTheme.font(13, 600)
        }
        Repeater {
            model: root.audience.risks || []
            delegate: RowLayout {
                id: risk
                required property string modelData
                Layout.fillWidth: true
                spacing: 6
                Icon { name: "circleAlert"; size: 14; color: AppTheme.schemeError }
                Text {
                    Layout.fillWidth: true
                    text: risk.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(13, 400)
                }
            }
        }
    }

    AuditSection {
        objectName: "auditRecommendations"
        Layout.fillWidth: true
        visible: !!root.recommendations.shown
        title: "Recommendations"
        Repeater {
            model: root.recommendations.items || []
            delegate: RowLayout {
                id: recommendation
                required property var modelData
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: priorityText.implicitWidth + 12
                    implicitHeight: priorityText.implicitHeight + 4
                    radius: 4
                    color: AppTheme.withOpacity(root.toneColor(recommendation.modelData.tone), 0.12)
                    Text {
                        id: priorityText
                        anchors.centerIn: parent
                        text: recommendation.modelData.priority
                        textFormat: Text.PlainText
                        color: root.toneColor(recommendation.modelData.tone)
                        font: AppTheme.font(10, 700, 0.3)
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: recommendation.modelData.action
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(13, 500)
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: recommendation.modelData.rationale
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(12, 400)
                    }
                }
            }
        }
    }
}
