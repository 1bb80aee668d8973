pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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
    component WarningBox: Rectangle {
        id: box
        property string text
        property color tone: root.errorColor
        property color fill: AppTheme.errorBg
        Layout.fillWidth: true
        implicitHeight: boxRow.implicitHeight + 24
        radius: 6
        color: box.fill
        RowLayout {
            id: boxRow
            x: 12
            y: 12
            width: box.width - 24
            spacing: 8
            Icon { Layout.alignment: Qt.AlignTop; name: "circleAlert"; size: 18; color: box.tone }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: box.text
                font: AppTheme.font(14, 400, 0)
                color: box.tone
            }
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: root.model.title

        ColumnLayout {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            spacing: 0

            // The step bar: one segment per step, lit at and below the current step.
            Row {
                id: stepBar
                objectName: "wizardStepBar"
                Layout.fillWidth: true
                Layout.margins: 16
                spacing: 6
                Repeater {
                    model: root.model.stepCount
                    delegate: Rectangle {
                        required property int index
                        objectName: "wizardSegment-" + index
                        readonly property bool lit: index <= root.model.step
                        width: (stepBar.width - stepBar.spacing * (root.model.stepCount - 1)) / root.model.stepCount
                        height: 4
                        radius: 2
                        color: lit ? root.accent : AppTheme.bdrLight
                    }
                }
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
                            Repeater {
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
                                    Layout.fillWidth: true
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
                                    TextField {
                                        id: input
                                        objectName: "wizardField-" + fieldRow.fieldKey
                                        visible: !fieldRow.isChoice
                                        Layout.fillWidth: true
                                        text: fieldRow.value
                                        readOnly: !root.model.fieldsEditable
                                        placeholderText: fieldRow.hint
                                        placeholderTextColor: AppTheme.txtTertiary
                                        color: AppTheme.txtPrimary
                                        font: AppTheme.font(14, 400, 0)
                                        echoMode: fieldRow.masked ? TextInput.Password : TextInput.Normal
                                        passwordCharacter: "•"
                                        inputMethodHints: (fieldRow.masked ? (Qt.ImhSensitiveData | Qt.ImhNoPredictiveText) : Qt.ImhNone)
                                                          | Qt.ImhNoAutoUppercase
                                                          | (fieldRow.keyboard === "url" ? Qt.ImhUrlCharactersOnly
                                                             : fieldRow.keyboard === "email" ? Qt.ImhEmailCharactersOnly : Qt.ImhNone)
                                        selectByMouse: true
                                        leftPadding: 12
                                        rightPadding: 12
                                        topPadding: 12
                                        bottomPadding: 12
                                        background: Rectangle {
                                            radius: 6
                                            color: AppTheme.bgSecondary
                                            border.width: input.activeFocus ? 1.5 : 1
                                            border.color: input.activeFocus ? root.accent : AppTheme.bdrLight
                                        }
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
                            ColumnLayout {
                                objectName: "wizardSavingRow"
                                visible: root.model.saving
                                Layout.fillWidth: true
                                spacing: 8
                                BusyIndicator {
                                    Layout.alignment: Qt.AlignHCenter
                                    running: root.model.saving
                                    palette.dark: root.accent
                                }
                                Caption {
                                    horizontalAlignment: Text.AlignHCenter
                                    text: root.model.savingText
                                }
                            }
                            WarningBox {
                                objectName: "wizardErrorBox"
                                visible: root.model.errorText.length > 0
                                text: root.model.errorText
                                fill: Qt.rgba(0.898, 0.243, 0.243, 0.08)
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
            Rectangle {
                objectName: "wizardBottomBar"
                visible: root.model.barVisible
                Layout.fillWidth: true
                implicitHeight: 76
                color: AppTheme.bg
                Rectangle { width: parent.width; height: 1; color: AppTheme.bdrLight }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    TextActionButton {
                        objectName: "wizardBack"
                        visible: root.model.backVisible
                        enabled: root.model.backEnabled
                        borderRadius: 4
                        text: "Back"
                        onClicked: root.model.back()
                    }
                    Item { Layout.fillWidth: true }
                    PrimaryButton {
                        objectName: "wizardMain"
                        implicitHeight: 44
                        borderRadius: 8
                        enabled: root.model.mainEnabled
                        text: root.model.mainLabel
                        onClicked: root.model.primary()
                    }
                }
            }
        }
    }
}
