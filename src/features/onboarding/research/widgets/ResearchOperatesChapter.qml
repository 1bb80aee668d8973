pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// The body of "Where you operate": in single mode the one-location question ("Yes, just one
// place" or "Actually, I have more locations"); otherwise the description, one row per
// location with its "Head office" marker (the remove mark only with two rows or more), "Add
// location" while below the most rows, the save failure line and "Looks right" once a row has
// a name. The rows stay editable while saving.
Column {
    id: root
    property OnboardingResearchController controller: null
    readonly property bool single: root.controller ? root.controller.operatesSingleMode : false
    readonly property bool saving: root.controller ? root.controller.operatesCommitting : false
    readonly property bool failed: root.controller ? root.controller.operatesFailed : false
    readonly property string description: root.controller ? root.controller.operatesDescription : ""
    readonly property color indigo: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
    spacing: 0

    // The one-location question.
    Column {
        objectName: "singleLocationConfirm"
        visible: root.single
        width: root.width
        spacing: 0
        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                width: 36
                height: 36
                radius: 6
                color: AppTheme.withOpacity(root.indigo, 0.10)
                Icon {
                    anchors.centerIn: parent
                    name: "mapPin"
                    size: 20
                    color: root.indigo
                }
            }
            Text {
                width: parent.width - 48
                wrapMode: Text.Wrap
                text: root.description.length > 0 ? root.description
                      : "You run from one place, right? Confirm and I'll treat this as your one location. If that is not right, you can add the rest yourself."
                textFormat: Text.PlainText
                font: AppTheme.font(14, 300, 0)
                color: AppTheme.txtSecondary
            }
        }
        Text {
            objectName: "singleLocationFailure"
            visible: root.failed
            width: parent.width
            topPadding: 12
            wrapMode: Text.Wrap
            text: "I couldn't save this. Please try again."
            textFormat: Text.PlainText
            font: AppTheme.font(14, 300, 0)
            color: AppTheme.schemeError
        }
        Item { width: 1; height: 16 }
        Flow {
            width: parent.width
            layoutDirection: Qt.RightToLeft
            spacing: 16
            PrimaryButton {
                objectName: "singleLocationYes"
                text: root.saving ? "Saving..." : "Yes, just one place"
                enabled: !root.saving
                onClicked: root.controller.confirmSingleLocation()
            }
            TextActionButton {
                objectName: "singleLocationMore"
                height: 44
                text: "Actually, I have more locations"
                font: AppTheme.font(14, 300, 0)
                textColor: AppTheme.txtTertiary
                enabled: !root.saving
                onClicked: root.controller.expandOperates()
            }
        }
    }

    // The rows.
    Column {
        objectName: "operatesRowsView"
        visible: !root.single
        width: root.width
        spacing: 0
        Text {
            visible: root.description.length > 0
            width: parent.width
            bottomPadding: 16
            wrapMode: Text.Wrap
            text: root.description
            textFormat: Text.PlainText
            font: AppTheme.font(14, 300, 0)
            color: AppTheme.txtSecondary
        }
        Column {
            width: parent.width
            spacing: 8
            Repeater {
                model: root.controller ? root.controller.operatesRows : null
                delegate: ResearchLocationRow {
                    id: row
                    required property int index
                    required property SectionTextHolder holder
                    required property bool isHq
                    rowIndex: row.index
                    rowHolder: row.holder
                    headOffice: row.isHq
                    width: root.width
                    removable: root.controller ? root.controller.operatesRows.count >= 2 : false
                    onRemoveClicked: root.controller.removeLocation(row.index)
                    onHeadOfficeClicked: root.controller.toggleHeadOffice(row.index)
                }
            }
        }
        Item {
            visible: addLocation.visible
            width: 1
            height: 12
        }
        ResearchAddLocationButton {
            id: addLocation
            objectName: "addLocation"
            visible: root.controller ? root.controller.operatesRows.count < root.controller.operatesMax : false
            width: root.width
            height: visible ? implicitHeight : 0
            onClicked: root.controller.addLocation()
        }
        Text {
            objectName: "operatesFailure"
            visible: root.failed
            width: parent.width
            topPadding: 12
            wrapMode: Text.Wrap
            text: "I couldn't save where you operate. Please try again."
            textFormat: Text.PlainText
            font: AppTheme.font(14, 300, 0)
            color: AppTheme.schemeError
        }
        Item {
            width: parent.width
            height: looksRight.implicitHeight + 12
            TextActionButton {
                id: looksRight
                objectName: "operatesLooksRight"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                horizontalPadding: 0
                verticalPadding: 0
                text: "Looks right"
                font: AppTheme.font(14, 500, 0)
                textColor: AppTheme.txtTertiary
                enabled: root.controller ? root.controller.operatesNamed : false
                onClicked: root.controller.approveOperates()
            }
        }
    }
}
