pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// "Where this applies": the rule's scope as chips and, for those who may edit, "Edit" (a
// spinner in its place while a scope save runs).
ElegantCard {
    id: root
    property var chips: []
    property bool canEdit: false
    property bool saving: false
    signal editRequested()

    objectName: "scopeSection"
    padding: 16
    Layout.fillWidth: true

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            ElegantSectionLabel {
                Layout.fillWidth: true
                text: qsTr("Where this applies")
            }
            CircularLoader {
                objectName: "scopeSavingSpinner"
                visible: root.canEdit && root.saving
                size: 16
            }
            TextActionButton {
                objectName: "scopeEditButton"
                visible: root.canEdit
                enabled: !root.saving
                iconName: "pencil"
                text: qsTr("Edit")
                onClicked: root.editRequested()
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.chips
                ElegantToneChip {
                    required property string modelData
                    objectName: "scopeChip"
                    label: modelData
                    tone: ElegantTone.Neutral
                }
            }
        }
    }
}
