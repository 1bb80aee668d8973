pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// "/_dev/onboarding-lab": walk the real onboarding pages against the simulated backend, from
// the first screen or straight at one phase as a chosen persona. Every choice is the
// controller's.
RoutedPage {
    id: root
    objectName: "onboardingLabPage"
    background: Rectangle { color: AppTheme.bg }

    required property OnboardingLabController controller

    ElegantPopup {
        id: personaMenu
        objectName: "onboardingLabPersonaMenu"
        anchorItem: personaPill
        items: root.controller.personaItems
        menuWidth: root.controller.popupWidth
        onSelected: value => root.controller.choosePersona(value)
    }
    ElegantPopup {
        id: beatMenu
        objectName: "onboardingLabPhaseMenu"
        anchorItem: beatPill
        items: root.controller.beatItems
        menuWidth: root.controller.popupWidth
        onSelected: value => root.controller.chooseBeat(value)
    }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("See how setup works")
        showBackButton: true

        Flickable {
            id: scroller
            objectName: "onboardingLabScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            ColumnLayout {
                id: column
                width: Math.min(scroller.width - 48, 640)
                x: (scroller.width - width) / 2
                y: 32
                spacing: 20

                ColumnLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: 560
                    Layout.fillWidth: true
                    spacing: 8
                    Text {
                        objectName: "onboardingLabTitle"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTr("See how setup works")
                        textFormat: Text.PlainText
                        font: AppTheme.font(28, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        objectName: "onboardingLabIntro"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: qsTr("Walk through the real setup experience with example data, starting from the very first screen. Nothing here is saved to your account, except a brand kit you save and accounts you connect.")
                        textFormat: Text.PlainText
                        font: AppTheme.font(15, 400, 0.1)
                        lineHeight: 1.4
                        color: AppTheme.txtSecondary
                    }
                }

                PrimaryButton {
                    objectName: "onboarding-lab-start-button"
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("Start")
                    onClicked: root.controller.start()
                }

                ElegantCard {
                    objectName: "onboardingLabNewFlowCard"
                    Layout.fillWidth: true
                    padding: 20
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 16
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                Layout.fillWidth: true
                                text: qsTr("New flow")
                                textFormat: Text.PlainText
                                font: AppTheme.font(16, 600, 0)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.Wrap
                                text: qsTr("Walk the redesigned setup: fewer screens, tracking tables, and a decisions table instead of the current steps.")
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 400, 0.1)
                                lineHeight: 1.4
                                color: AppTheme.txtSecondary
                            }
                        }
                        ElegantSwitch {
                            objectName: "onboardingLabNewFlowSwitch"
                            value: root.controller.newFlow
                            onToggled: value => root.controller.newFlow = value
                        }
                    }
                }

                ElegantCard {
                    objectName: "onboardingLabJumpCard"
                    Layout.fillWidth: true
                    padding: 20
                    spacing: 12
                    Text {
                        Layout.fillWidth: true
                        text: qsTr("Jump to a specific step")
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: qsTr("Skip the beginning and land directly on one screen, as a chosen persona.")
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 400, 0.1)
                        lineHeight: 1.4
                        color: AppTheme.txtSecondary
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 10
                        OnboardingLabPill {
                            id: personaPill
                            objectName: "onboardingLabPersonaPill"
                            label: root.controller.personaLabel
                            onTapped: personaMenu.show()
                        }
                        OnboardingLabPill {
                            id: beatPill
                            objectName: "onboardingLabPhasePill"
                            label: root.controller.beatLabel
                            onTapped: beatMenu.show()
                        }
                        TextActionButton {
                            objectName: "onboardingLabJumpButton"
                            text: qsTr("Jump")
                            onClicked: root.controller.jump()
                        }
                    }
                }
            }
        }
    }
}
