pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// "What I am tracking for you": one card per section of the tracking plan (its rows, cadences,
// added rows and dates, the accounts it needs), the catalog of further things to watch, and
// "Track these for me (N)", which commits and goes on to the walker. The body follows the
// controller's state: the placeholder, the load error card, or the plan.
RoutedPage {
    id: root

    OnboardingTrackingPlanController {
        id: controller
        objectName: "trackingPlanController"
    }
    Component.onCompleted: controller.start()

    PlanPlaceholderSweep {
        id: pageSweep
        objectName: "placeholderSweep"
        period: 1600
        easeInOut: true
        active: controller.body === OnboardingTrackingPlanController.Loading
    }

    // The one date picker of the page, for the card that asked.
    ElegantDatePicker {
        id: datePicker
        objectName: "trackingDatePicker"
        property string sectionKey
        title: "Pick a date"
        firstDate: controller.pickFirst
        lastDate: controller.pickLast
        onFinished: result => {
            if (result !== undefined) controller.pickDate(datePicker.sectionKey, result)
        }
    }

    OnboardingChromeShell {
        anchors.fill: parent
        showBack: controller.showBack
        backAction: () => controller.back()
        progressStrip: OnboardingProgressStrip {}

        Flickable {
            id: scroller
            objectName: "trackingPlanScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: content.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: content
                y: 32
                width: Math.min(scroller.width - 48, 1008)
                x: (scroller.width - width) / 2
                spacing: 16

                Column {
                    objectName: "trackingPlanPlaceholder"
                    visible: controller.body === OnboardingTrackingPlanController.Loading
                    width: parent.width
                    spacing: 12
                    PlanPlaceholderBar { sweep: pageSweep; width: Math.min(320, parent.width); height: 28; radius: 6 }
                    PlanPlaceholderBar { sweep: pageSweep; width: Math.min(420, parent.width); height: 16; radius: 6 }
                    Repeater {
                        model: 2
                        delegate: ElegantCard {
                            width: parent ? parent.width : 0
                            padding: 16
                            spacing: 8
                            PlanPlaceholderBar { sweep: pageSweep; implicitWidth: 160; implicitHeight: 20; radius: 6 }
                            Repeater {
                                model: 3
                                delegate: PlanPlaceholderBar {
                                    sweep: pageSweep
                                    Layout.fillWidth: true
                                    implicitHeight: 40
                                    radius: 6
                                }
                            }
                        }
                    }
                }

                ElegantCard {
                    objectName: "trackingLoadErrorCard"
                    visible: controller.body === OnboardingTrackingPlanController.LoadError
                    width: parent.width
                    padding: 24
                    spacing: 8
                    accent: AppTheme.accent
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "I had trouble loading what I am tracking for you."
                        textFormat: Text.PlainText
                        font: AppTheme.font(18, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: "Check your connection and try again."
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                    PrimaryButton {
                        objectName: "trackingRetry"
                        Layout.topMargin: 8
                        text: "Try again"
                        onClicked: controller.retry()
                    }
                }

                Column {
                    objectName: "trackingPlanContent"
                    visible: controller.body === OnboardingTrackingPlanController.Ready
                    width: parent.width
                    spacing: 16

                    Column {
                        width: parent.width
                        spacing: 6
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "What I am tracking for you"
                            textFormat: Text.PlainText
                            font: AppTheme.font(26, 700, -0.2)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: "Here's what I'll check, how often, and why. Untick anything you don't want, add anything I missed \u2014 you can change this anytime."
                            textFormat: Text.PlainText
                            font: AppTheme.bodyLarge
                            color: AppTheme.txtSecondary
                        }
                        Text {
                            objectName: "timezoneLine"
                            width: parent.width
                            visible: text.length > 0
                            wrapMode: Text.Wrap
                            text: controller.timezoneLine
                            textFormat: Text.PlainText
                            font: AppTheme.bodySmall
                            color: AppTheme.txtTertiary
                        }
                    }

                    Repeater {
                        model: controller.sections
                        delegate: TrackingSectionCard {
                            id: card
                            required property string sectionKey
                            required property var sectionView
                            objectName: "tracking-section-" + card.sectionKey
                            width: parent ? parent.width : 0
                            section: card.sectionView
                            onRowToggled: index => controller.toggleRow(card.sectionKey, index)
                            onCadenceChosen: (index, minutes) => controller.setCadence(card.sectionKey, index, minutes)
                            onConnectTapped: provider => controller.connectProvider(card.sectionKey, provider)
                            onShowAllTapped: controller.showAllRows(card.sectionKey)
                            onAddTextEdited: text => controller.setAddText(card.sectionKey, text)
                            onAddSubmitted: controller.submitAddRow(card.sectionKey)
                            onAddDateOpened: controller.openAddDate(card.sectionKey)
                            onAddDateCancelled: controller.cancelAddDate(card.sectionKey)
                            onDateTitleEdited: text => controller.setDateTitle(card.sectionKey, text)
                            onDatePickRequested: {
                                datePicker.sectionKey = card.sectionKey
                                datePicker.initialDate = card.sectionView.pickInitial
                                datePicker.open()
                            }
                            onAddDateSubmitted: controller.submitAddDate(card.sectionKey)
                        }
                    }

                    TrackingCatalogCard {
                        objectName: "trackingCatalog"
                        width: parent.width
                        entries: controller.catalog
                        onRequested: key => controller.requestCatalogEntry(key)
                    }

                    ElegantCard {
                        objectName: "trackingEmptyCard"
                        visible: controller.nothingToTrack
                        width: parent.width
                        padding: 20
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "I don't have anything to track yet. You can still continue \u2014 add things to watch anytime from Settings."
                            textFormat: Text.PlainText
                            font: AppTheme.bodyMedium
                            color: AppTheme.txtPrimary
                        }
                    }

                    Item {
                        width: parent.width
                        height: commitButton.implicitHeight
                        PrimaryButton {
                            id: commitButton
                            objectName: "trackingCommit"
                            anchors.right: parent.right
                            enabled: controller.canCommit
                            text: controller.saving ? "" : controller.commitLabel
                            onClicked: controller.continueOnboarding()
                            CircularLoader {
                                objectName: "commitSpinner"
                                anchors.centerIn: parent
                                visible: controller.saving
                                size: 18
                                color: AppTheme.onAccent
                            }
                        }
                    }
                }
            }
        }
    }
}
