import QtQuick
import Morvane
import Morvane.Onboarding

// The small "done" label of a folded card or chapter: a mark at 16 in its colour, 6 apart, and
// the label as a light 12-point caption in the tertiary text colour.
Row {
    id: root
    property string label
    property string iconName: "check"
    property color markColor: AppTheme.accent
    spacing: 6
    Icon {
        anchors.verticalCenter: parent.verticalCenter
        name: root.iconName
        size: 16
        color: root.markColor
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textFormat: Text.PlainText
        font: AppTheme.font(12, 300, 0)
        color: AppTheme.txtTertiary
    }
}
