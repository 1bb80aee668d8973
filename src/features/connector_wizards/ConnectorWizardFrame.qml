pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.ConnectorWizards

// The frame every connector wizard draws: the step bar, the steps side by side (moved only by the
// buttons, never by a swipe), the numbered instruction rows, the labelled fields, the saving row,
// the error box, the done step and the bottom bar. Everything it shows comes from its model.
Item {
    id: root
    objectName: "connectorWizardFrame"
    required property ConnectorWizardModel model
    // What a page adds to the done step under its message (Twilio's webhook card); null: nothing.
    property Component doneExtra: null

    readonly property color accent: AppTheme.accent
    readonly property color errorColor: "#E53E3E"

    component Heading: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font: AppTheme.font(20, 600, 0)
        color: AppTheme.txtPrimary
    }
    component Paragraph: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font: AppTheme.font(16, 400, 0)
        color: AppTheme.txtSecondary
    }
    component Caption: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font: AppTheme.font(14, 300, 0)
        color: AppTheme.txtSecondary
    }
    component FieldLabel: Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font: AppTheme.font(14, 600, 0)
        color: AppTheme.txtPrimary
    }
    AppScaffold {
        anchors.fill: parent
        title: root.model.title

        ColumnLayout {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            spacing: 0

            WizardStepBar {
                Layout.fillWidth: true
                Layout.margins: 16
                count: root.model.stepCount
                current: root.model.step
            }

            // The steps side by side; only the buttons move between them.
            Item {
                id: pager
                objectName: "wizardPager"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                Row {
                    id: strip
                    x: -root.model.step * pager.width
                    height: pager.height
                    Behavior on x { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

                    // Step 0: the instructions.
                    Flickable {
                        objectName: "wizardInstructionsStep"
                        width: pager.width
                        height: pager.height
                        contentHeight: instructionsColumn.implicitHeight + 32
                        boundsBehavior: Flickable.StopAtBounds
                        ColumnLayout {
                            id: instructionsColumn
                            x: 16
                            y: 16
                            width: parent.width - 32
                            spacing: 16
                            Heading { text: root.model.instructionsTitle }
                            Paragraph { text: root.model.instructionsIntro }
                            WizardNumberedRows { Layout.fillWidth: true; rowsModel: root.model.instructions }
                            ElegantCard {
                                objectName: "wizardNoteCard"
                                Layout.fillWidth: true
                                padding: 16
                                radius: 6
                                RowLayout {
                                    width: parent ? parent.width : 0
                                    spacing: 8
                                    Icon { Layout.alignment: Qt.AlignTop; name: "info"; size: 18; color: AppTheme.txtSecondary }
                                    Caption { text: root.model.securityNote }
                                }
                            }
                        }
                    }

                    // Step 1: the fields.
                    Flickable {
                        objectName: "wizardEntryStep"
                        width: pager.width
                        height: pager.height
                        contentHeight: entryColumn.implicitHeight + 32
                        boundsBehavior: Flickable.StopAtBounds
                        ColumnLayout {
                            id: entryColumn
                            x: 16
                            y: 16
                            width: parent.width - 32
                            spacing: 16
                            Heading { text: root.model.entryTitle }
                            Paragraph { text: root.model.entrySubtitle }
                            // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                            // their next pass, and a resize before it would reach the deleted ones. Its items keep
                            // the whole sizes, rounded up, that the layout gave them.
                            Column {
                                id: fieldsColumn
                                Layout.fillWidth: true
                                visible: fieldsRepeater.count > 0
                                spacing: 16
                                Repeater {
                                    id: fieldsRepeater
                                    model: root.model.fields
                                    delegate: ColumnLayout {
                                        id: fieldRow
                                        required property int index
                                        required property string fieldKey
                                        required property string label
                                        required property string note
                                        required property string hint
                                        required property bool masked
                                        required property bool smartPunctuation
                                        required property string keyboard
                                        required property bool isChoice
                                        required property var options
                                        required property string value
                                        required property string warning
                                        width: fieldsColumn.width
                                        height: Math.ceil(implicitHeight)
                                        spacing: 6
                                        FieldLabel { text: fieldRow.label }
                                        Caption { visible: fieldRow.note.length > 0; text: fieldRow.note }
                                        ElegantSegmentedControl {
                                            objectName: "wizardChoice-" + fieldRow.fieldKey
                                            visible: fieldRow.isChoice
                                            Layout.alignment: Qt.AlignLeft
                                            options: fieldRow.options
                                            value: fieldRow.value
                                            onActivated: v => root.model.setValue(fieldRow.index, String(v))
                                        }
                                        WizardTextField {
                                            id: input
                                            objectName: "wizardField-" + fieldRow.fieldKey
                                            visible: !fieldRow.isChoice
                                            Layout.fillWidth: true
                                            text: fieldRow.value
                                            readOnly: !root.model.fieldsEditable
                                            placeholderText: fieldRow.hint
                                            masked: fieldRow.masked
                                            keyboard: fieldRow.keyboard
                                            onTextEdited: root.model.setValue(fieldRow.index, input.text)
                                        }
                                        Text {
                                            objectName: "wizardWarning-" + fieldRow.fieldKey
                                            visible: fieldRow.warning.length > 0
                                            Layout.fillWidth: true
                                            wrapMode: Text.Wrap
                                            textFormat: Text.PlainText
                                            text: fieldRow.warning
                                            font: AppTheme.font(13, 400, 0)
                                            color: AppTheme.warningClr
                                        }
                                    }
                                }
                            }
                            WizardBusyRow {
                                Layout.fillWidth: true
                                visible: root.model.saving
                                text: root.model.savingText
                            }
                            WizardErrorBox {
                                Layout.fillWidth: true
                                text: root.model.errorText
                            }
                        }
                    }

                    // Step 2: done.
                    Flickable {
                        objectName: "wizardDoneStep"
                        width: pager.width
                        height: pager.height
                        contentHeight: Math.max(doneColumn.implicitHeight + 32, root.model.doneAsList ? 0 : pager.height)
                        boundsBehavior: Flickable.StopAtBounds
                        ColumnLayout {
                            id: doneColumn
                            x: 16
                            width: parent.width - 32
                            y: root.model.doneAsList ? 16 : Math.max(16, (pager.height - implicitHeight) / 2)
                            spacing: 16
                            Icon {
                                objectName: "wizardDoneIcon"
                                Layout.alignment: root.model.doneAsList ? Qt.AlignLeft : Qt.AlignHCenter
                                name: root.model.doneAlert ? "circleAlert" : "circleCheck"
                                size: root.model.doneAsList ? 40 : 48
                                color: root.model.doneAlert ? root.errorColor : root.accent
                            }
                            Heading {
                                objectName: "wizardDoneTitle"
                                horizontalAlignment: root.model.doneAsList ? Text.AlignLeft : Text.AlignHCenter
                                text: root.model.doneTitle
                            }
                            Paragraph {
                                objectName: "wizardDoneMessage"
                                horizontalAlignment: root.model.doneAsList ? Text.AlignLeft : Text.AlignHCenter
                                text: root.model.doneMessage
                            }
                            Loader {
                                Layout.fillWidth: true
                                active: root.doneExtra !== null && root.model.step === root.model.stepCount - 1
                                visible: active
                                sourceComponent: root.doneExtra
                                Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
                            }
                            PrimaryButton {
                                objectName: "wizardBackToSettings"
                                Layout.alignment: root.model.doneAsList ? Qt.AlignLeft : Qt.AlignHCenter
                                implicitHeight: 44
                                borderRadius: 8
                                text: "Back to settings"
                                onClicked: root.model.finish()
                            }
                        }
                    }
                }
            }

            // The bottom bar, absent on the done step.
            WizardBottomBar {
                visible: root.model.barVisible
                Layout.fillWidth: true
                backVisible: root.model.backVisible
                backEnabled: root.model.backEnabled
                mainLabel: root.model.mainLabel
                mainEnabled: root.model.mainEnabled
                onBackClicked: root.model.back()
                onMainClicked: root.model.primary()
            }
        }
    }
}
