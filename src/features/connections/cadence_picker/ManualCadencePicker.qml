pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Connections

// How often the assistant looks at a source: a preset chip, or Custom with a number and a unit.
// The host gives the current minutes and hears each cadence the user chooses through `changed`;
// the picker stores and sends nothing itself.
Column {
    id: root
    property int minutes: 0
    property int minMinutes: 5
    property int maxMinutes: 1440
    signal changed(int minutes)

    spacing: 12

    ManualCadencePickerModel {
        id: cadence
        minutes: root.minutes
        minMinutes: root.minMinutes
        maxMinutes: root.maxMinutes
        onReported: value => root.changed(value)
    }

    component CadenceChip: Rectangle {
        id: chip
        property string label
        property bool selected: false
        signal tapped()
        implicitWidth: chipText.implicitWidth + 28
        implicitHeight: 34
        radius: 17
        color: chip.selected ? AppTheme.withOpacity(AppTheme.schemePrimary, 0.12) : AppTheme.bgSecondary
        border.width: 1
        border.color: chip.selected ? AppTheme.withOpacity(AppTheme.schemePrimary, 0.6) : AppTheme.bdrLight
        Behavior on color { ColorAnimation { duration: 140 } }
        Behavior on border.color { ColorAnimation { duration: 140 } }
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.label
            textFormat: Text.PlainText
            font: AppTheme.font(13, chip.selected ? 600 : 400, 0)
            color: chip.selected ? AppTheme.schemePrimary : AppTheme.txtPrimary
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.tapped()
        }
    }

    Flow {
        width: root.width
        spacing: 8
        Repeater {
            model: cadence.chips
            delegate: CadenceChip {
                id: presetChip
                required property var modelData
                objectName: "cadence-preset-" + presetChip.modelData.minutes
                label: presetChip.modelData.label
                selected: presetChip.modelData.selected
                onTapped: cadence.selectPreset(presetChip.modelData.minutes)
            }
        }
        CadenceChip {
            objectName: "cadence-preset-custom"
            label: "Custom"
            selected: cadence.customSelected
            onTapped: cadence.selectCustom()
        }
    }

    RowLayout {
        objectName: "cadenceCustomRow"
        visible: cadence.customSelected
        spacing: 8
        ElegantTextField {
            objectName: "cadenceCustomField"
            Layout.preferredWidth: 96
            text: cadence.customText
            inputMethodHints: Qt.ImhDigitsOnly
            // Digits only: anything else typed is dropped from the field.
            onTextEdited: value => cadence.editCustomText(value.replace(/[^0-9]/g, ""))
        }
        Rectangle {
            id: unitAnchor
            objectName: "cadenceUnit"
            implicitWidth: unitRow.implicitWidth + 24
            implicitHeight: 40
            radius: 8
            color: AppTheme.bgSecondary
            border.width: 1
            border.color: AppTheme.bdrLight
            Row {
                id: unitRow
                anchors.centerIn: parent
                spacing: 6
                Text {
                    objectName: "cadenceUnitLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: cadence.unitLabel
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtPrimary
                }
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevronDown"
                    size: 14
                    color: AppTheme.txtSecondary
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: unitMenu.show()
            }
        }
    }

    ElegantPopup {
        id: unitMenu
        objectName: "cadenceUnitMenu"
        anchorItem: unitAnchor
        align: PopupAlign.Start
        menuWidth: 180
        items: cadence.unitItems
        onSelected: value => cadence.chooseUnit(value)
    }
}
