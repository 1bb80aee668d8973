pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The waiting view of the decisions and rules plan pages: three bars, the generating sentence
// while the server is still at work, and three cards of one, three and two bars, all drawn by
// the page's one sweep.
Column {
    id: root
    property PlanPlaceholderSweep sweep: null
    property real topWidth: 300
    property real lastWidth: 240
    property bool generating: false
    property string generatingText
    spacing: 12

    PlanPlaceholderBar { sweep: root.sweep; width: root.topWidth; height: 28; radius: 6 }
    PlanPlaceholderBar { sweep: root.sweep; width: root.width; height: 16; radius: 6 }
    PlanPlaceholderBar { sweep: root.sweep; width: root.lastWidth; height: 16; radius: 6 }
    Text {
        objectName: "generatingLine"
        visible: root.generating
        width: root.width
        wrapMode: Text.Wrap
        text: root.generatingText
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.txtSecondary
    }
    Repeater {
        model: [1, 3, 2]
        delegate: ElegantCard {
            id: card
            required property int modelData
            width: root.width
            padding: 16
            spacing: 10
            Repeater {
                model: card.modelData
                delegate: PlanPlaceholderBar { sweep: root.sweep; Layout.fillWidth: true; implicitHeight: 40; radius: 6 }
            }
        }
    }
}
