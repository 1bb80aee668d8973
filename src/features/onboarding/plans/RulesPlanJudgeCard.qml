import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// "How I'll judge everything else": the judge text of a rules table, which the row editor
// rewrites on the "decision-rule" surface as rules row type "judge" (with the page's beat, when
// it has one), disabled while `locked`. The editor attaches around the judge text and reports its
// change through `patched` and a plan locked in elsewhere through `conflict`.
ElegantCard {
    id: root
    property string judgeText
    property bool locked: false
    property string beat
    property RowPatcher patcher: null
    // Makes the judge text's editor.
    required property PlanPageController plan
    signal patched(var result)
    signal conflict()

    ElegantSectionLabel {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.topMargin: 14
        text: "How I'll judge everything else"
    }
    RowEditAffordance {
        id: judgeEditor
        objectName: "judgeEditor"
        controller: root.plan.makeRowEditor(judgeEditor)
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 8
        Layout.topMargin: 8
        Layout.bottomMargin: 14
        surface: "decision-rule"
        rulesRowType: "judge"
        beat: root.beat
        disabled: root.locked
        patcher: root.patcher
        onPatched: result => root.patched(result)
        onConflict: root.conflict()
        Text {
            objectName: "judgeText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: root.judgeText
            textFormat: Text.PlainText
            font: AppTheme.bodyLarge
            color: AppTheme.txtPrimary
        }
    }
}
