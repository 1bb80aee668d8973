import QtQuick
import QtQuick.Layouts
import Morvane

// "How I'll judge everything else": the judge text of a rules table, which the row editor
// rewrites on the "decision-rule" surface as rules row type "judge" (with the page's beat, when
// it has one), disabled while `locked`. The editor attaches around the judge text and reports its
// change through `patched` and a plan locked in elsewhere through `conflict`.
ElegantCard {
    id: root
    property string judgeText
    property bool locked: false
    property string beat
    signal patched(var patched)
    signal conflict()

    ElegantSectionLabel {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.topMargin: 14
        text: "How I'll judge everything else"
    }
    Text {
        objectName: "judgeText"
        Layout.fillWidth: true
        Layout.margins: 16
        Layout.topMargin: 8
        wrapMode: Text.Wrap
        text: root.judgeText
        textFormat: Text.PlainText
        font: AppTheme.bodyLarge
        color: AppTheme.txtPrimary
    }
}
