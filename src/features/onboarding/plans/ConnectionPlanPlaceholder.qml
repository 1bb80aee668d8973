pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The connection plan's loading placeholder: two header bars, then "Needed for your goals" with
// three placeholder rows and "Helpful but optional" with two (a glyph square, two text bars and
// a button-shaped block each), every block moving with the page's one sweep.
Column {
    id: root
    property PlanPlaceholderSweep sweep: null
    spacing: 16

    PlanPlaceholderBar { sweep: root.sweep; width: Math.min(320, root.width * 0.6); height: 26 }
    PlanPlaceholderBar { sweep: root.sweep; width: Math.min(480, root.width * 0.8); height: 14 }
    Repeater {
        model: [{ title: "Needed for your goals", rows: 3 }, { title: "Helpful but optional", rows: 2 }]
        delegate: ElegantCard {
            id: section
            required property var modelData
            width: root.width
            ElegantSectionLabel {
                Layout.leftMargin: 16
                Layout.topMargin: 14
                text: section.modelData.title
            }
            Repeater {
                model: section.modelData.rows
                delegate: Item {
                    id: row
                    Layout.fillWidth: true
                    implicitHeight: 72
                    PlanPlaceholderBar { sweep: root.sweep; x: 16; y: 14; width: 44; height: 44; radius: 6 }
                    PlanPlaceholderBar { sweep: root.sweep; x: 74; y: 18; width: Math.min(220, row.width * 0.35); height: 14 }
                    PlanPlaceholderBar { sweep: root.sweep; x: 74; y: 40; width: Math.min(360, row.width * 0.5); height: 12 }
                    PlanPlaceholderBar { sweep: root.sweep; x: row.width - width - 16; y: 20; width: 96; height: 32; radius: 8 }
                }
            }
        }
    }
}
