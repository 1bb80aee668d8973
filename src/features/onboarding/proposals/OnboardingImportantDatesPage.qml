pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The dates proposed for reminders, most pressing first, and dates of the user's own added
// through a small form; then continue or skip. No back arrow; the frame's skip action shows.
RoutedPage {
    id: root

    required property OnboardingImportantDatesController controller
    Connections {
        target: root.controller
        function onDatePickRequested() { datePicker.open() }
    }
    Component.onCompleted: root.controller.start()

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: false
        progressStrip: OnboardingProgressStrip {
            controller: root.controller.progressStrip
            hasProgress: root.controller.progressKnown
            progressCompleted: root.controller.progressCompleted
            progressTotal: root.controller.progressTotal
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
                    visible: root.controller.view === OnboardingImportantDatesController.Skeleton
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }
                ProposalErrorView {
                    objectName: "datesError"
                    visible: root.controller.view === OnboardingImportantDatesController.Error
                    width: parent.width
                    heading: "We couldn't load your important dates yet."
                    errorText: root.controller.errorText
                    onRetryClicked: root.controller.retry()
                }
                ProposalEmptyView {
                    objectName: "datesEmpty"
                    visible: root.controller.view === OnboardingImportantDatesController.Empty
                    width: parent.width
                    title: "We didn't find any important dates to suggest yet."
                    line: "You can add your own dates to get reminders for, or skip for now."
                    continueEnabled: !root.controller.busy
                    onContinueClicked: root.controller.skip()
                    AddDateButton {
                        objectName: "emptyAddDate"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(parent.width, 320)
                        onClicked: root.controller.openAddForm()
                    }
                }
                Column {
                    id: list
                    objectName: "datesList"
                    visible: root.controller.view === OnboardingImportantDatesController.List
                    width: parent.width
                    spacing: 0

                    ProposalHeroHeader {
                        width: list.width
                        title: root.controller.title
                        line: "We'll remind you before these dates come up. Keep the ones that matter and add any we missed."
                    }
                    Item { width: 1; height: 24 }
                    Column {
                        width: list.width
                        spacing: 8
                        Repeater {
                            model: root.controller.cards.length
                            delegate: DateProposalCard {
                                id: proposal
                                required property int index
                                objectName: "dateCard_" + proposal.index
                                width: list.width
                                card: root.controller.cards[proposal.index] ?? ({})
                                onToggled: root.controller.toggleProposal(proposal.card.id)
                            }
                        }
                        Repeater {
                            model: root.controller.customDates.length
                            delegate: CustomDateCard {
                                id: custom
                                required property int index
                                objectName: "customCard_" + custom.index
                                width: list.width
                                date: root.controller.customDates[custom.index] ?? ({})
                                onRemoveClicked: root.controller.removeCustomDate(custom.date.id)
                            }
                        }
                    }
                    Item { width: 1; height: 12 }
                    AddDateForm {
                        id: form
                        objectName: "addDateForm"
                        visible: root.controller.formOpen
                        width: list.width
                        titleText: root.controller.formTitle
                        noteText: root.controller.formNote
                        dateText: root.controller.formDateText
                        datePicked: root.controller.formDatePicked
                        recurrenceLabel: root.controller.formRecurrenceLabel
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
                        onTitleEdited: value => root.controller.formTitle = value
                        onNoteEdited: value => root.controller.formNote = value
                        onPickDateClicked: root.controller.pickFormDate()
                        onPickRecurrenceClicked: recurrenceMenu.show()
                        onCancelClicked: root.controller.cancelAddForm()
                        onAddClicked: root.controller.submitAddForm()
                    }
                    AddDateButton {
                        objectName: "addDate"
                        visible: !root.controller.formOpen
                        width: list.width
                        onClicked: root.controller.openAddForm()
                    }
                    Item { width: 1; height: 24 }
                    DatesContinueFooter {
                        objectName: "datesFooter"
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

    ElegantPopup {
        id: recurrenceMenu
        objectName: "recurrenceMenu"
        anchorItem: form.recurrenceAnchor
        items: root.controller.recurrenceItems
        menuWidth: 200
        align: PopupAlign.Start
        onSelected: value => root.controller.chooseRecurrence(value)
    }
    ElegantDatePicker {
        id: datePicker
        objectName: "formDatePicker"
        firstDate: root.controller.pickerFirst
        initialDate: root.controller.pickerInitial
        lastDate: root.controller.pickerLast
        onFinished: result => {
            if (result !== undefined) root.controller.answerFormDate(result)
        }
    }
}
