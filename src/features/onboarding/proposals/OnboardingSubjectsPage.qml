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

    required property OnboardingSubjectsController controller
    Connections {
        target: root.controller
        function onFdeRequested() {
            fdeDialog.label = root.controller.fdeLabel
            fdeDialog.open()
        }
    }
    Component.onCompleted: root.controller.start()

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: false
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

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
                    visible: root.controller.view === OnboardingSubjectsController.Skeleton
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }

                SubjectsErrorView {
                    objectName: "subjectsError"
                    visible: root.controller.view === OnboardingSubjectsController.Error
                    width: parent.width
                    errorText: root.controller.errorText
                    onRetryClicked: root.controller.retry()
                }

                Column {
                    id: list
                    objectName: "subjectsList"
                    visible: root.controller.view === OnboardingSubjectsController.List
                    width: parent.width
                    spacing: 8

                    SubjectsHeroHeader {
                        width: list.width
                        title: root.controller.title
                        bottomPadding: 12
                    }
                    Repeater {
                        model: root.controller.proposals.length
                        delegate: SubjectsProposalCard {
                            id: proposalCard
                            required property int index
                            objectName: "proposalCard_" + proposalCard.index
                            width: list.width
                            card: root.controller.proposals[proposalCard.index] ?? ({})
                            onToggled: root.controller.toggleProposal(proposalCard.card.id)
                            onExpandToggled: root.controller.toggleExpanded(proposalCard.card.id)
                            onConnectClicked: slug => root.controller.connectSlug(slug, proposalCard.card.id)
                            onSetUpClicked: slug => root.controller.requestSetUp(slug, proposalCard.card.id)
                        }
                    }
                    SubjectsCatalogSectionHeader {
                        objectName: "catalogHeader"
                        visible: root.controller.catalogueShown
                        width: list.width
                        open: root.controller.catalogueOpen
                        onTapped: root.controller.toggleCatalogue()
                    }
                    Repeater {
                        model: root.controller.catalogueOpen ? root.controller.catalogue.length : 0
                        delegate: SubjectsProposalCard {
                            id: optionCard
                            required property int index
                            objectName: "catalogCard_" + optionCard.index
                            width: list.width
                            card: root.controller.catalogue[optionCard.index] ?? ({})
                            onToggled: root.controller.toggleProposal(optionCard.card.id)
                            onExpandToggled: root.controller.toggleExpanded(optionCard.card.id)
                            onConnectClicked: slug => root.controller.connectSlug(slug, optionCard.card.id)
                            onSetUpClicked: slug => root.controller.requestSetUp(slug, optionCard.card.id)
                        }
                    }
                    Repeater {
                        model: root.controller.customItems
                        delegate: SubjectsCustomItemRow {
                            id: customRow
                            required property string modelData
                            required property int index
                            objectName: "customRow_" + customRow.index
                            width: list.width
                            text: customRow.modelData
                            onRemoveClicked: root.controller.removeCustomItem(customRow.index)
                        }
                    }
                    SubjectsAddYourOwnField {
                        visible: root.controller.allowCustom
                        width: list.width
                        text: root.controller.customText
                        onEdited: value => root.controller.customText = value
                        onAdded: root.controller.addCustomItem()
                    }
                    Item { width: 1; height: 8 }
                    SubjectsContinueFooter {
                        objectName: "subjectsFooter"
                        width: list.width
                        canContinue: root.controller.canContinue
                        busy: root.controller.busy
                        onContinueClicked: root.controller.continueOnboarding()
                        onSkipClicked: root.controller.skip()
                    }
                }
            }
        }
    }

    SubjectsFdeDialog {
        id: fdeDialog
        objectName: "fdeDialog"
        onFinished: result => root.controller.answerFde(typeof result === "string", typeof result === "string" ? result : "")
    }
}
