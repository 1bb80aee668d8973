pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One group of the decisions plan: its title and "k of n", "These look right" while it can be
// changed, its rules (the first ten until the more-rules line is tapped) and "Nothing here
// yet." without rules. The card changes nothing itself: every action goes back to the page.
ElegantCard {
    id: root
    property string groupKey
    property string title
    property string countLabel
    property bool canRatify: false
    property string moreLabel
    property bool empty: true
    property bool locked: false
    property PlanRowsModel rows: null
    property RowPatcher patcher: null
    // Makes the rows' editors.
    required property PlanPageController plan
    readonly property color accentColor: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
    signal toggleRow(string rowKey)
    signal ratify()
    signal expand()
    signal rowPatched(string rowKey, var result)
    signal reload()

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 14
        Layout.bottomMargin: root.canRatify ? 0 : 12
        spacing: 12
        Text {
            objectName: "groupTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(17, 600, 0)
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "groupCount"
            text: root.countLabel
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtTertiary
        }
    }
    TextActionButton {
        objectName: "ratifyGroup"
        visible: root.canRatify
        Layout.leftMargin: 4
        Layout.bottomMargin: 4
        text: "These look right"
        iconName: "check"
        textColor: root.accentColor
        onClicked: root.ratify()
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: AppTheme.dividerClr
    }
    Repeater {
        model: root.rows
        delegate: ColumnLayout {
            id: entry
            required property string key
            required property string condition
            required property string severityLabel
            required property int severityTone
            required property var actions
            required property var streams
            required property bool ticked
            required property bool editorDisabled
            required property bool first
            objectName: "decisionRow_" + entry.key
            Layout.fillWidth: true
            spacing: 0
            Rectangle {
                visible: !entry.first
                Layout.fillWidth: true
                implicitHeight: 1
                color: AppTheme.dividerClr
            }
            PlanRuleRow {
                objectName: "ruleRow"
                plan: root.plan
                Layout.fillWidth: true
                condition: entry.condition
                chipLabel: entry.severityLabel
                chipTone: entry.severityTone
                lines: entry.actions
                streams: entry.streams
                ticked: entry.ticked
                locked: root.locked
                accentColor: root.accentColor
                rowKey: entry.key
                rulesRowType: "decision-row"
                editorDisabled: entry.editorDisabled
                patcher: root.patcher
                onToggled: root.toggleRow(entry.key)
                onPatched: result => root.rowPatched(entry.key, result)
                onConflict: root.reload()
            }
        }
    }
    Text {
        objectName: "groupEmpty"
        visible: root.empty
        Layout.fillWidth: true
        Layout.margins: 16
        text: "Nothing here yet."
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.txtTertiary
    }
    Item {
        visible: root.moreLabel.length > 0
        Layout.fillWidth: true
        implicitHeight: moreLine.implicitHeight + 20
        Rectangle {
            width: parent.width
            height: 1
            color: AppTheme.dividerClr
        }
        RowLayout {
            id: moreLine
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                objectName: "moreRules"
                text: root.moreLabel
                textFormat: Text.PlainText
                font: AppTheme.font(14, 600, 0)
                color: root.accentColor
            }
            Icon {
                name: "chevronDown"
                size: 14
                color: root.accentColor
            }
        }
        MouseArea {
            objectName: "moreRulesArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.expand()
        }
    }
}
