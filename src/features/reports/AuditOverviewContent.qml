pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// The overview of an audit: the headline, the executive briefing (open at first) and the
// competitive analysis with its narrative overlap. `overview` is the controller's map.
ColumnLayout {
    id: root
    property var overview: ({})
    spacing: 12
    visible: !!root.overview.hasAnalysis

    Text {
        objectName: "auditHeadline"
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.overview.headline || ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtPrimary
        font: AppTheme.font(18, 600)
    }
    AuditSection {
        objectName: "auditBriefingSection"
        Layout.fillWidth: true
        title: "Executive Briefing"
        initiallyExpanded: true
        Text {
            objectName: "auditBriefing"
            Layout.fillWidth: true
            text: root.overview.briefing || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.txtPrimary
            font: AppTheme.font(14, 400)
        }
    }
    AuditSection {
        objectName: "auditCompetitiveSection"
        Layout.fillWidth: true
        visible: !!root.overview.hasCompetitive
        title: "Competitive Analysis"
        Text {
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.overview.verdict || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.txtPrimary
            font: AppTheme.font(14, 400)
        }
        Text {
            visible: (root.overview.overlap || []).length > 0
            text: "Narrative Overlap"
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
            font: AppTheme.font(14, 600)
        }
        Repeater {
            model: root.overview.overlap || []
            delegate: Rectangle {
                id: overlapCard
                required property var modelData
                Layout.fillWidth: true
                implicitHeight: overlapColumn.implicitHeight + 20
                radius: 8
                color: AppTheme.transparent
                border.color: AppTheme.bdrLight
                border.width: 1
                ColumnLayout {
                    id: overlapColumn
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 4
                    Text {
                        Layout.fillWidth: true
                        text: overlapCard.modelData.topic
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(13, 600)
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: overlapCard.modelData.insight
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13, 400)
                    }
                }
            }
        }
    }
}
