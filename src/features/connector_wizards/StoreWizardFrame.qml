pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.ConnectorWizards

// The frame of the two app-store wizards: five steps (prerequisites, instructions, the page's
// credentials step, validating, the page's last step), the step bar and the bottom bar, which
// is absent while validating.
Item {
    id: root
    objectName: "storeWizardFrame"
    required property StoreKeyWizard model
    property Component credentialsStep: null
    property Component finalStep: null

    component StepPage: Flickable {
        id: page
        default property alias content: column.data
        width: pager.width
        height: pager.height
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: page.width - 32
            spacing: 16
        }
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

            Item {
                id: pager
                objectName: "wizardPager"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                Row {
                    x: -root.model.step * pager.width
                    height: pager.height
                    Behavior on x { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }

                    StepPage {
                        objectName: "storePrerequisitesStep"
                        WizardText { Layout.fillWidth: true; role: "heading"; text: "Before we start" }
                        WizardText { Layout.fillWidth: true; text: root.model.prerequisitesIntro }
                        // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
                        // next pass, and a resize before it would reach the deleted ones. Its items keep the
                        // whole sizes, rounded up, that the layout gave them.
                        Column {
                            id: prerequisitesColumn
                            Layout.fillWidth: true
                            spacing: 12
                            Repeater {
                                model: root.model.prerequisites
                                delegate: ElegantCard {
                                    id: prereq
                                    required property string title
                                    required property string detail
                                    width: prerequisitesColumn.width
                                    height: Math.ceil(implicitHeight)
                                    padding: 16
                                    radius: 6
                                    RowLayout {
                                        width: parent ? parent.width : 0
                                        spacing: 12
                                        Icon { Layout.alignment: Qt.AlignTop; name: "circleCheck"; size: 20; color: AppTheme.accent }
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 2
                                            WizardText { Layout.fillWidth: true; role: "label"; text: prereq.title }
                                            WizardText { Layout.fillWidth: true; role: "caption"; text: prereq.detail }
                                        }
                                    }
                                }
                            }
                        }
                        ElegantCard {
                            Layout.fillWidth: true
                            padding: 16
                            radius: 6
                            RowLayout {
                                width: parent ? parent.width : 0
                                spacing: 8
                                Icon { Layout.alignment: Qt.AlignTop; name: "info"; size: 18; color: AppTheme.txtSecondary }
                                WizardText { Layout.fillWidth: true; role: "caption"; text: root.model.prerequisitesNote }
                            }
                        }
                    }

                    StepPage {
                        objectName: "storeInstructionsStep"
                        WizardText { Layout.fillWidth: true; role: "heading"; text: root.model.instructionsTitle }
                        WizardText { Layout.fillWidth: true; text: root.model.instructionsIntro }
                        WizardNumberedRows { Layout.fillWidth: true; rowsModel: root.model.instructions }
                    }

                    StepPage {
                        objectName: "storeCredentialsStep"
                        Loader {
                            Layout.fillWidth: true
                            sourceComponent: root.credentialsStep
                            Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
                        }
                    }

                    StepPage {
                        objectName: "storeValidatingStep"
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: 48
                            spacing: 12
                            WizardBusyRow {
                                objectName: "storeValidatingBusy"
                                Layout.fillWidth: true
                                visible: root.model.validatingState === "busy"
                                text: root.model.checkingTitle
                            }
                            WizardText {
                                Layout.fillWidth: true
                                visible: root.model.validatingState === "busy"
                                horizontalAlignment: Text.AlignHCenter
                                role: "caption"
                                text: root.model.checkingDetail
                            }
                            PrimaryButton {
                                objectName: "storeValidateAndContinue"
                                Layout.alignment: Qt.AlignHCenter
                                visible: root.model.validatingState === "ready"
                                implicitHeight: 44
                                borderRadius: 8
                                text: "Validate and continue"
                                onClicked: root.model.validate()
                            }
                            Icon {
                                Layout.alignment: Qt.AlignHCenter
                                visible: root.model.validatingState === "failed"
                                name: "circleAlert"
                                size: 40
                                color: "#E53E3E"
                            }
                            WizardText {
                                Layout.fillWidth: true
                                visible: root.model.validatingState === "failed"
                                horizontalAlignment: Text.AlignHCenter
                                role: "label"
                                text: "Couldn't validate"
                            }
                            WizardText {
                                objectName: "storeValidationMessage"
                                Layout.fillWidth: true
                                visible: root.model.validatingState === "failed"
                                horizontalAlignment: Text.AlignHCenter
                                text: root.model.message
                            }
                            PrimaryButton {
                                objectName: "storeBackToCredentials"
                                Layout.alignment: Qt.AlignHCenter
                                visible: root.model.validatingState === "failed"
                                implicitHeight: 44
                                borderRadius: 8
                                text: "Go back to credentials"
                                onClicked: root.model.backToCredentials()
                            }
                        }
                    }

                    StepPage {
                        objectName: "storeFinalStep"
                        Loader {
                            Layout.fillWidth: true
                            sourceComponent: root.finalStep
                            Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
                        }
                    }
                }
            }

            WizardBottomBar {
                visible: root.model.barVisible
                Layout.fillWidth: true
                backVisible: root.model.backVisible
                mainLabel: root.model.mainLabel
                mainEnabled: root.model.mainEnabled
                onBackClicked: root.model.back()
                onMainClicked: root.model.primary()
            }
        }
    }
}
