pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Decisions

// "How I'd respond": a rule's response options in order, each with its menu (edit, move,
// remove) for those who may edit, "Add another", and the empty state.
ElegantCard {
    id: root
    property DecisionDetailController controller
    // The controller's state, read safely while none is set.
    readonly property var actions: root.controller ? root.controller.actions : []
    readonly property bool canEdit: root.controller ? root.controller.canEdit : false

    objectName: "actionsSection"
    padding: 16
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        ElegantSectionLabel {
            Layout.fillWidth: true
            text: qsTr("How I'd respond")
        }
        TextActionButton {
            objectName: "addAnotherAction"
            visible: root.canEdit && root.actions.length > 0
            iconName: "plus"
            text: qsTr("Add another")
            onClicked: root.controller.openActionEditor(-1)
        }
    }

    // Counted, not listed: a reply that leaves the number of options alone (another save of the
    // rule, a move) updates the rows in place, so an open option menu stays open.
    Repeater {
        model: root.actions.length
        ColumnLayout {
            id: option
            required property int index
            readonly property var modelData: root.actions[option.index] ?? ({})
            Layout.fillWidth: true
            spacing: 0
            ElegantDivider {
                Layout.fillWidth: true
                visible: option.index > 0
            }
            RowLayout {
                objectName: "actionRow"
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                spacing: 8
                Text {
                    objectName: "actionProse"
                    Layout.fillWidth: true
                    text: option.modelData.prose
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(14, 400)
                }
                ShellIconButton {
                    id: more
                    objectName: "actionMenuButton"
                    visible: root.canEdit
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    iconName: "more"
                    tooltip: qsTr("Edit, reorder, or remove")
                    onTapped: {
                        menu.items = root.controller.actionMenu(option.index)
                        menu.show()
                    }
                }
            }
            ElegantPopup {
                id: menu
                objectName: "actionMenu"
                anchorItem: more
                align: PopupAlign.End
                menuWidth: 180
                onSelected: value => root.controller.chooseActionMenu(option.index, String(value))
            }
        }
    }

    ColumnLayout {
        objectName: "actionsEmpty"
        Layout.fillWidth: true
        visible: root.actions.length === 0
        spacing: 10
        Text {
            Layout.fillWidth: true
            text: qsTr("Nothing specific to do. I'll factor this into everything I draft where it applies.")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppTheme.txtSecondary
            font: AppTheme.font(14, 400)
        }
        PrimaryButton {
            objectName: "addFirstAction"
            visible: root.canEdit
            text: qsTr("Add a response option")
            onClicked: root.controller.openActionEditor(-1)
        }
    }
}
