pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// What the assistant keeps an eye on: the proposed subjects, the catalogue of more, the user's
// own, and for each subject the accounts that can feed it, connected in place or handed to the
// team. No back arrow; the frame's skip action shows.
RoutedPage {
    id: root

    OnboardingSubjectsController {
        id: controller
        objectName: "onboardingSubjectsController"
        onFdeRequested: {
            fdeDialog.label = controller.fdeLabel
            fdeDialog.open()
        }
    }
    Component.onCompleted: controller.start()

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: false
        progressStrip: OnboardingProgressStrip {}

        Flickable {
            id: scroller
            objectName: "subjectsScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: content
                y: 24
                width: Math.min(scroller.width - 48, 1008)
                x: (scroller.width - width) / 2

                OnboardingSkeleton {
                    visible: controller.view === OnboardingSubjectsController.Skeleton
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }

                SubjectsErrorView {
                    objectName: "subjectsError"
                    visible: controller.view === OnboardingSubjectsController.Error
                    width: parent.width
                    errorText: controller.errorText
                    onRetryClicked: controller.retry()
                }

                Column {
                    id: list
                    objectName: "subjectsList"
                    visible: controller.view === OnboardingSubjectsController.List
                    width: parent.width
                    spacing: 8

                    SubjectsHeroHeader {
                        width: list.width
                        title: controller.title
                        bottomPadding: 12
                    }
                    Repeater {
                        model: controller.proposals.length
                        delegate: SubjectsProposalCard {
                            id: proposalCard
                            required property int index
                            objectName: "proposalCard_" + proposalCard.index
                            width: list.width
                            card: controller.proposals[proposalCard.index] ?? ({})
                            onToggled: controller.toggleProposal(proposalCard.card.id)
                            onExpandToggled: controller.toggleExpanded(proposalCard.card.id)
                            onConnectClicked: slug => controller.connectSlug(slug, proposalCard.card.id)
                            onSetUpClicked: slug => controller.requestSetUp(slug, proposalCard.card.id)
                        }
                    }
                    SubjectsCatalogSectionHeader {
                        objectName: "catalogHeader"
                        visible: controller.catalogueShown
                        width: list.width
                        open: controller.catalogueOpen
                        onTapped: controller.toggleCatalogue()
                    }
                    Repeater {
                        model: controller.catalogueOpen ? controller.catalogue.length : 0
                        delegate: SubjectsProposalCard {
                            id: optionCard
                            required property int index
                            objectName: "catalogCard_" + optionCard.index
                            width: list.width
                            card: controller.catalogue[optionCard.index] ?? ({})
                            onToggled: controller.toggleProposal(optionCard.card.id)
                            onExpandToggled: controller.toggleExpanded(optionCard.card.id)
                            onConnectClicked: slug => controller.connectSlug(slug, optionCard.card.id)
                            onSetUpClicked: slug => controller.requestSetUp(slug, optionCard.card.id)
                        }
                    }
                    Repeater {
                        model: controller.customItems
                        delegate: SubjectsCustomItemRow {
                            id: customRow
                            required property string modelData
                            required property int index
                            objectName: "customRow_" + customRow.index
                            width: list.width
                            text: customRow.modelData
                            onRemoveClicked: controller.removeCustomItem(customRow.index)
                        }
                    }
                    SubjectsAddYourOwnField {
                        visible: controller.allowCustom
                        width: list.width
                        text: controller.customText
                        onEdited: value => controller.customText = value
                        onAdded: controller.addCustomItem()
                    }
                    Item { width: 1; height: 8 }
                    SubjectsContinueFooter {
                        objectName: "subjectsFooter"
                        width: list.width
                        canContinue: controller.canContinue
                        busy: controller.busy
                        onContinueClicked: controller.continueOnboarding()
                        onSkipClicked: controller.skip()
                    }
                }
            }
        }
    }

    SubjectsFdeDialog {
        id: fdeDialog
        objectName: "fdeDialog"
        onFinished: result => controller.answerFde(typeof result === "string", typeof result === "string" ? result : "")
    }
}
