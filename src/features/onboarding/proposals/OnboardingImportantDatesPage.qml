pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The dates proposed for reminders, most pressing first, and dates of the user's own added
// through a small form; then continue or skip. No back arrow; the frame's skip action shows.
RoutedPage {
    id: root

    OnboardingImportantDatesController {
        id: controller
        objectName: "onboardingImportantDatesController"
        onDatePickRequested: datePicker.open()
    }
    Component.onCompleted: controller.start()

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: false
        progressStrip: OnboardingProgressStrip {
            hasProgress: controller.progressKnown
            progressCompleted: controller.progressCompleted
            progressTotal: controller.progressTotal
        }

        Flickable {
            id: scroller
            objectName: "datesScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: content
                y: 24
                width: Math.min(scroller.width - 48, 1008)
                x: (scroller.width - width) / 2

                OnboardingSkeleton {
                    visible: controller.view === OnboardingImportantDatesController.Skeleton
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }
                ProposalErrorView {
                    objectName: "datesError"
                    visible: controller.view === OnboardingImportantDatesController.Error
                    width: parent.width
                    heading: "We couldn't load your important dates yet."
                    errorText: controller.errorText
                    onRetryClicked: controller.retry()
                }
                ProposalEmptyView {
                    objectName: "datesEmpty"
                    visible: controller.view === OnboardingImportantDatesController.Empty
                    width: parent.width
                    title: "We didn't find any important dates to suggest yet."
                    line: "You can add your own dates to get reminders for, or skip for now."
                    continueEnabled: !controller.busy
                    onContinueClicked: controller.skip()
                    AddDateButton {
                        objectName: "emptyAddDate"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(parent.width, 320)
                        onClicked: controller.openAddForm()
                    }
                }
                Column {
                    id: list
                    objectName: "datesList"
                    visible: controller.view === OnboardingImportantDatesController.List
                    width: parent.width
                    spacing: 0

                    ProposalHeroHeader {
                        width: list.width
                        title: controller.title
                        line: "We'll remind you before these dates come up. Keep the ones that matter and add any we missed."
                    }
                    Item { width: 1; height: 24 }
                    Column {
                        width: list.width
                        spacing: 8
                        Repeater {
                            model: controller.cards.length
                            delegate: DateProposalCard {
                                id: proposal
                                required property int index
                                objectName: "dateCard_" + proposal.index
                                width: list.width
                                card: controller.cards[proposal.index] ?? ({})
                                onToggled: controller.toggleProposal(proposal.card.id)
                            }
                        }
                        Repeater {
                            model: controller.customDates.length
                            delegate: CustomDateCard {
                                id: custom
                                required property int index
                                objectName: "customCard_" + custom.index
                                width: list.width
                                date: controller.customDates[custom.index] ?? ({})
                                onRemoveClicked: controller.removeCustomDate(custom.date.id)
                            }
                        }
                    }
                    Item { width: 1; height: 12 }
                    AddDateForm {
                        id: form
                        objectName: "addDateForm"
                        visible: controller.formOpen
                        width: list.width
                        titleText: controller.formTitle
                        noteText: controller.formNote
                        dateText: controller.formDateText
                        datePicked: controller.formDatePicked
                        recurrenceLabel: controller.formRecurrenceLabel
                        onVisibleChanged: {
                            form.revealPending = form.visible
                            if (form.visible) { form.focusTitle(); form.reveal() }
                        }
                        // The opened form sits at the end of the page, before its buttons: the
                        // page follows its growth to the bottom, so the form shows whole, until
                        // the user scrolls.
                        property bool revealPending: false
                        function reveal() {
                            if (form.revealPending && form.visible)
                                scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height)
                        }
                        Connections {
                            target: scroller
                            function onContentHeightChanged() { form.reveal() }
                            function onHeightChanged() { form.reveal() }
                            function onMovementStarted() { form.revealPending = false }
                        }
                        onTitleEdited: value => controller.formTitle = value
                        onNoteEdited: value => controller.formNote = value
                        onPickDateClicked: controller.pickFormDate()
                        onPickRecurrenceClicked: recurrenceMenu.show()
                        onCancelClicked: controller.cancelAddForm()
                        onAddClicked: controller.submitAddForm()
                    }
                    AddDateButton {
                        objectName: "addDate"
                        visible: !controller.formOpen
                        width: list.width
                        onClicked: controller.openAddForm()
                    }
                    Item { width: 1; height: 24 }
                    DatesContinueFooter {
                        objectName: "datesFooter"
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

    ElegantPopup {
        id: recurrenceMenu
        objectName: "recurrenceMenu"
        anchorItem: form.recurrenceAnchor
        items: controller.recurrenceItems
        menuWidth: 200
        align: PopupAlign.Start
        onSelected: value => controller.chooseRecurrence(value)
    }
    ElegantDatePicker {
        id: datePicker
        objectName: "formDatePicker"
        firstDate: controller.pickerFirst
        initialDate: controller.pickerInitial
        lastDate: controller.pickerLast
        onFinished: result => {
            if (result !== undefined) controller.answerFormDate(result)
        }
    }
}
