pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The vertical (portfolio) onboarding: a spinner until the saved answers are read, then the
// vertical choice or the waiting question as cards in the onboarding frame, and nothing but the
// background once the flow is finished and moves on to the ready page.
RoutedPage {
    id: root
    background: Rectangle { color: AppTheme.bg }

    required property VerticalOnboardingFlowController controller
    Binding {
        target: root.controller
        property: "availableWidth"
        value: column.width
    }

    BusyIndicator {
        objectName: "verticalFlowSpinner"
        anchors.centerIn: parent
        visible: root.controller.view === VerticalOnboardingFlowController.Loading
        running: visible
    }

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        visible: root.controller.view === VerticalOnboardingFlowController.VerticalChoice
                 || root.controller.view === VerticalOnboardingFlowController.Question
        showBack: true
        showSkip: true
        backAction: () => root.controller.back()

        Flickable {
            id: scroller
            objectName: "verticalFlowScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, column.implicitHeight + 48)
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: column
                width: Math.min(scroller.width - 48, 720)
                x: (scroller.width - width) / 2
                y: Math.max(24, (scroller.height - column.implicitHeight) / 2)

                Text {
                    objectName: "verticalFlowHeading"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.controller.heading
                    textFormat: Text.PlainText
                    font: AppTheme.font(30, 700, 0)
                    lineHeight: 1.2
                    color: AppTheme.txtPrimary
                }
                Item { width: 1; height: 12; visible: subtitle.visible }
                Text {
                    id: subtitle
                    objectName: "verticalFlowSubtitle"
                    visible: root.controller.subtitle !== ""
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: root.controller.subtitle
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 400, 0.1)
                    color: AppTheme.txtSecondary
                }
                Item { width: 1; height: 32 }
                Grid {
                    id: cards
                    objectName: "verticalFlowCards"
                    columns: root.controller.columns
                    columnSpacing: root.controller.spacing
                    rowSpacing: root.controller.spacing
                    Repeater {
                        model: root.controller.options
                        delegate: ChoiceCard {
                            id: card
                            required property var modelData
                            objectName: "choice_" + card.modelData.id
                            width: root.controller.cardWidth
                            title: card.modelData.title
                            description: card.modelData.description
                            icon: card.modelData.icon
                            accent: card.modelData.accent
                            layout: root.controller.cardLayout
                            onTapped: root.controller.choose(card.modelData.id)
                        }
                    }
                }
            }
        }
    }
}
