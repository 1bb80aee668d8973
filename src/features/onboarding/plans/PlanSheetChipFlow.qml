pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// A plan sheet's choice chips (a choice row's alternatives, a question's options): maps of text,
// selected and tappable; a tap reports the chip's text.
Flow {
    id: root
    property var chips: []
    signal chosen(string text)
    Layout.fillWidth: true
    spacing: 8
    Repeater {
        model: root.chips
        delegate: PlanSheetChip {
            required property var modelData
            objectName: "sheetChip"
            text: modelData.text
            selected: modelData.selected
            tappable: modelData.tappable
            onTapped: root.chosen(modelData.text)
        }
    }
}
