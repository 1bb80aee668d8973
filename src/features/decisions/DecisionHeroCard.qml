pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Decisions

// The top of a rule's page: its status with "Pause" or "Activate", and what it watches for,
// shown or edited in place.
ElegantCard {
    id: root
    property DecisionDetailController controller
    // The controller's state, read safely while none is set.
    readonly property bool active: root.controller ? root.controller.active : false
    readonly property bool canEdit: root.controller ? root.controller.canEdit : false
    readonly property string condition: root.controller ? root.controller.condition : ""
    readonly property string conditionDraft: root.controller ? root.controller.conditionDraft : ""
    readonly property bool editingCondition: root.controller ? root.controller.editingCondition : false
    readonly property bool savingCondition: root.controller ? root.controller.savingCondition : false
    readonly property bool statusBusy: root.controller ? root.controller.statusBusy : false
    readonly property string statusButtonLabel: root.controller ? root.controller.statusButtonLabel : ""
    readonly property string statusLabel: root.controller ? root.controller.statusLabel : ""

    objectName: "heroCard"
    padding: 16
    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        ElegantToneChip {
            objectName: "statusChip"
            label: root.statusLabel
            tone: root.active ? ElegantTone.Success : ElegantTone.Warning
        }
        Item { Layout.fillWidth: true }
        Rectangle {
            id: statusButton
            objectName: "statusButton"
            visible: root.canEdit
            enabled: !root.statusBusy
            implicitWidth: statusRow.implicitWidth + 24
            implicitHeight: 32
            radius: 8
            color: root.active ? AppTheme.warningClr : AppTheme.successClr
            opacity: statusButton.enabled ? 1 : 0.7
            Row {
                id: statusRow
                anchors.centerIn: parent
                spacing: 6
                Item {
                    width: 16
                    height: 16
                    anchors.verticalCenter: parent.verticalCenter
                    Icon {
                        anchors.centerIn: parent
                        visible: !root.statusBusy
                        name: root.active ? "pause" : "play"
                        size: 14
                        color: AppTheme.white
                    }
                    CircularLoader {
                        objectName: "statusSpinner"
                        anchors.centerIn: parent
                        visible: root.statusBusy
                        size: 14
                        color: AppTheme.white
                    }
                }
                Text {
                    objectName: "statusButtonLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.statusButtonLabel
                    textFormat: Text.PlainText
                    color: AppTheme.white
                    font: AppTheme.font(13, 600)
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: statusButton.enabled
                cursorShape: Qt.PointingHandCursor
                onClicked: root.controller.toggleStatus()
            }
        }
    }

    ElegantSectionLabel {
        Layout.fillWidth: true
        text: qsTr("What I watch for")
    }

    // The condition, tappable for those who may edit.
    Item {
        objectName: "conditionDisplay"
        Layout.fillWidth: true
        visible: !root.editingCondition
        implicitHeight: conditionRow.implicitHeight
        RowLayout {
            id: conditionRow
            width: parent.width
            spacing: 8
            Text {
                objectName: "conditionText"
                Layout.fillWidth: true
                text: root.condition
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.txtPrimary
                font: AppTheme.font(20, 600)
            }
            Icon {
                objectName: "conditionEditHint"
                Layout.alignment: Qt.AlignTop
                visible: root.canEdit
                name: "pencil"
                size: 16
                color: AppTheme.txtSecondary
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.canEdit
            cursorShape: root.canEdit ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: root.controller.startEditingCondition()
        }
    }

    ColumnLayout {
        objectName: "conditionEditor"
        Layout.fillWidth: true
        visible: root.editingCondition
        spacing: 8
        ElegantTextField {
            id: conditionField
            objectName: "conditionField"
            Layout.fillWidth: true
            minLines: 2
            maxLines: 6
            text: root.conditionDraft
            onTextChanged: if (root.conditionDraft !== conditionField.text) root.controller.conditionDraft = conditionField.text
            onVisibleChanged: if (visible) conditionField.editor.forceActiveFocus()
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            TextActionButton {
                objectName: "conditionCancel"
                enabled: !root.savingCondition
                text: qsTr("Cancel")
                onClicked: root.controller.cancelEditingCondition()
            }
            PrimaryButton {
                objectName: "conditionSave"
                enabled: !root.savingCondition
                text: root.savingCondition ? "" : qsTr("Save")
                CircularLoader {
                    anchors.centerIn: parent
                    visible: root.savingCondition
                    size: 16
                    color: AppTheme.white
                }
                onClicked: root.controller.saveCondition()
            }
        }
    }
}
