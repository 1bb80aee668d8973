pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Decisions

// "Where does this rule apply?": the six modes, the chosen mode's rows under it, the drop
// warning and Cancel / Save. A view over the picker; every rule is the picker's.
ColumnLayout {
    id: root
    property DecisionScopePicker picker

    objectName: "scopePickerForm"
    spacing: 10

    // A tappable row with a check box.
    component CheckRow: Item {
        id: check
        property string label
        property bool ticked: false
        signal tapped()
        objectName: "scopeCheckRow"
        implicitHeight: 36
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Icon {
                objectName: "checkBox"
                anchors.verticalCenter: parent.verticalCenter
                name: check.ticked ? "squareCheck" : "square"
                size: 18
                color: check.ticked ? AppTheme.accent : AppTheme.txtTertiary
            }
            Text {
                objectName: "checkLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: check.label
                textFormat: Text.PlainText
                color: AppTheme.txtPrimary
                font: AppTheme.font(14, 400)
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: check.tapped()
        }
    }

    // One of the two halves of the keep-or-skip choice.
    component ToggleOption: Rectangle {
        id: option
        property string label
        property bool selected: false
        signal tapped()
        Layout.fillWidth: true
        implicitHeight: 40
        radius: 8
        color: option.selected ? AppTheme.withOpacity(AppTheme.accent, 0.12) : AppTheme.bgCard
        border.width: 1
        border.color: option.selected ? AppTheme.accent : AppTheme.bdrLight
        Text {
            anchors.centerIn: parent
            text: option.label
            textFormat: Text.PlainText
            color: AppTheme.txtPrimary
            font: AppTheme.font(14, option.selected ? 600 : 400)
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: option.tapped()
        }
    }

    Text {
        Layout.fillWidth: true
        text: qsTr("Pick where I should check for this.")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.txtSecondary
        font: AppTheme.font(14, 400)
    }

    // Columns in the layout's cell: Qt 6.4's layouts keep the items they laid out until their
    // next pass, and a resize before it would reach the deleted modes and rows. Columns all the
    // way down, so a chosen mode's height follows its check rows before the next mode is placed;
    // heights are whole, rounded up, as the layout gave them.
    Column {
        id: modesColumn
        Layout.fillWidth: true
        visible: modesRepeater.count > 0
        spacing: 10
        Repeater {
            id: modesRepeater
            model: root.picker ? root.picker.modes : []
            Column {
                id: modeBlock
                required property var modelData
                readonly property bool selected: modeBlock.modelData.selected
                width: root.width
                spacing: 6

                Rectangle {
                    objectName: "scopeMode_" + modeBlock.modelData.mode
                    width: modeBlock.width
                    height: Math.ceil(modeText.implicitHeight + 20)
                    radius: 10
                    color: modeBlock.selected ? AppTheme.withOpacity(AppTheme.accent, 0.10) : AppTheme.bgCard
                    border.width: 1
                    border.color: modeBlock.selected ? AppTheme.accent : AppTheme.bdrLight
                    Rectangle {
                        id: marker
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        radius: 10
                        color: modeBlock.selected ? AppTheme.accent : AppTheme.transparent
                        border.width: modeBlock.selected ? 0 : 1.5
                        border.color: AppTheme.bdrStrong
                        Icon {
                            anchors.centerIn: parent
                            visible: modeBlock.selected
                            name: "check"
                            size: 14
                            color: AppTheme.onAccent
                        }
                    }
                    Column {
                        id: modeText
                        anchors.left: marker.right
                        anchors.leftMargin: 12
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            width: parent.width
                            text: modeBlock.modelData.title
                            textFormat: Text.PlainText
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(15, 600)
                        }
                        Text {
                            width: parent.width
                            text: modeBlock.modelData.description
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(12, 400)
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.picker.selectMode(modeBlock.modelData.mode)
                    }
                }

                // The chosen mode's controls, under its row.
                Item {
                    width: modeBlock.width
                    height: controls.height
                    visible: modeBlock.selected && modeBlock.modelData.mode !== DecisionScopePicker.Everywhere
                    Column {
                        id: controls
                        x: 24
                        width: parent.width - 24
                        spacing: 0

                        CircularLoader {
                            objectName: "subjectsSpinner"
                            visible: modeBlock.modelData.mode === DecisionScopePicker.Subject && root.picker.loadingSubjects
                            size: 18
                        }
                        Text {
                            objectName: "noSubjectsText"
                            height: Math.ceil(implicitHeight)
                            visible: modeBlock.modelData.mode === DecisionScopePicker.Subject && root.picker.noSubjects
                            text: qsTr("You haven't added any people or topics yet.")
                            textFormat: Text.PlainText
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(13, 400)
                        }
                        Repeater {
                            model: modeBlock.selected ? root.picker.checkRows : []
                            CheckRow {
                                required property var modelData
                                width: controls.width
                                label: modelData.label
                                ticked: modelData.ticked
                                onTapped: root.picker.toggle(modelData.key)
                            }
                        }
                        // The keep-or-skip choice, 8 below what comes before it.
                        Item {
                            width: controls.width
                            height: toggles.implicitHeight + 8
                            visible: modeBlock.modelData.mode === DecisionScopePicker.Tracking
                            RowLayout {
                                id: toggles
                                y: 8
                                width: parent.width
                                spacing: 8
                                ToggleOption {
                                    objectName: "keepOption"
                                    label: qsTr("Keep things like this")
                                    selected: root.picker.trackingKeep
                                    onTapped: root.picker.setTrackingKeep(true)
                                }
                                ToggleOption {
                                    objectName: "skipOption"
                                    label: qsTr("Skip these quietly")
                                    selected: !root.picker.trackingKeep
                                    onTapped: root.picker.setTrackingKeep(false)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Text {
        objectName: "dropWarning"
        Layout.fillWidth: true
        visible: text.length > 0
        text: root.picker ? root.picker.dropWarning : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppTheme.warningClr
        font: AppTheme.font(12, 500)
    }

    RowLayout {
        Layout.alignment: Qt.AlignRight
        spacing: 8
        TextActionButton {
            objectName: "scopeCancel"
            text: qsTr("Cancel")
            onClicked: root.picker.cancel()
        }
        PrimaryButton {
            objectName: "scopeSave"
            text: qsTr("Save")
            enabled: root.picker && root.picker.canSave
            onClicked: root.picker.submit()
        }
    }
}
