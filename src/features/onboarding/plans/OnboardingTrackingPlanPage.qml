// The list's header, cards and footer are components the ListView makes; Qt 6.4 cannot
// instantiate bound components outside their creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// "What I am tracking for you": one card per section of the tracking plan (its rows, cadences,
// added rows and dates, the accounts it needs), the catalog of further things to watch, and
// "Track these for me (N)", which commits and goes on to the walker. The body follows the
// controller's state: the placeholder, the load error card, or the plan.
RoutedPage {
    id: root

    required property OnboardingTrackingPlanController controller
    Component.onCompleted: root.controller.start()

    PlanPlaceholderSweep {
        id: pageSweep
        objectName: "placeholderSweep"
        period: 1600
        easeInOut: true
        active: root.controller.body === OnboardingTrackingPlanController.Loading
    }

    // The one date picker of the page, for the card that asked.
    ElegantDatePicker {
        id: datePicker
        objectName: "trackingDatePicker"
        property string sectionKey
        title: "Pick a date"
        firstDate: root.controller.pickFirst
        lastDate: root.controller.pickLast
        onFinished: result => {
            if (result !== undefined) root.controller.pickDate(datePicker.sectionKey, result)
        }
    }

    // The one cadence menu of the page, opened at the tapped row's chip.
    ElegantPopup {
        id: cadenceMenu
        objectName: "cadenceChoices"
        property string sectionKey
        property int rowIndex: -1
        align: PopupAlign.End
        menuWidth: 200
        onSelected: value => root.controller.setCadence(cadenceMenu.sectionKey, cadenceMenu.rowIndex, value)
    }

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: root.controller.showBack
        backAction: () => root.controller.back()
        progressStrip: OnboardingProgressStrip { controller: root.controller.progressStrip }

        // The placeholder and the load error card.
        Flickable {
            id: scroller
            objectName: "trackingPlanScroll"
            anchors.fill: parent
            visible: root.controller.body !== OnboardingTrackingPlanController.Ready
            clip: true
            contentWidth: width
            contentHeight: notice.implicitHeight + 64
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: notice
                y: 32
                width: Math.min(scroller.width - 48, 1008)
                x: (scroller.width - width) / 2
                spacing: 16

                Column {
                    objectName: "trackingPlanPlaceholder"
                    visible: root.controller.body === OnboardingTrackingPlanController.Loading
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
                    visible: root.controller.body === OnboardingTrackingPlanController.LoadError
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
                        onClicked: root.controller.retry()
                    }
                }
            }
        }

        // The plan: the heading above the cards, the catalog, the empty card and the commit below
        // them. A plan may hold hundreds of rows: the list makes only the cards in sight.
        ListView {
            id: list
            objectName: "trackingPlanContent"
            readonly property real columnWidth: Math.min(list.width - 48, 1008)
            anchors.fill: parent
            visible: root.controller.body === OnboardingTrackingPlanController.Ready
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Rows are made as they scroll into sight: a cache of rows out of sight would be
            // made with the first frame.
            cacheBuffer: 0
            model: root.controller.sections
            ScrollBar.vertical: ThinScrollBar {}

            header: Item {
                width: list.width
                height: heading.implicitHeight + 48
                Column {
                    id: heading
                    y: 32
                    x: (parent.width - width) / 2
                    width: list.columnWidth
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
                        text: root.controller.timezoneLine
                        textFormat: Text.PlainText
                        font: AppTheme.bodySmall
                        color: AppTheme.txtTertiary
                    }
                }
            }

            // A card's parts are entries of their own, so the list makes only the rows in sight;
            // the surface behind each part makes them read as one card, and the gap to the next
            // card follows its foot.
            delegate: Item {
                id: slot
                required property string sectionKey
                required property var sectionView
                required property int entry
                required property var rowView
                readonly property bool foot: slot.entry === TrackingCardLook.CardFoot
                width: list.width
                height: piece.implicitHeight + (slot.foot ? 16 : 0)
                PlanSheetSlice {
                    x: piece.x
                    width: piece.width
                    height: piece.implicitHeight
                    roundTop: slot.entry === TrackingCardLook.CardHead
                    roundBottom: slot.foot
                }
                TrackingSectionCard {
                    id: piece
                    objectName: "tracking-section-" + slot.sectionKey
                    x: (slot.width - width) / 2
                    width: list.columnWidth
                    height: implicitHeight
                    part: slot.entry
                    section: slot.sectionView
                    row: slot.rowView
                    onRowToggled: index => root.controller.toggleRow(slot.sectionKey, index)
                    onCadenceMenuRequested: (index, anchor, choices) => {
                        cadenceMenu.sectionKey = slot.sectionKey
                        cadenceMenu.rowIndex = index
                        cadenceMenu.anchorItem = anchor
                        cadenceMenu.items = choices
                        cadenceMenu.show()
                    }
                    onConnectTapped: provider => root.controller.connectProvider(slot.sectionKey, provider)
                    onShowAllTapped: root.controller.showAllRows(slot.sectionKey)
                    onAddTextEdited: text => root.controller.setAddText(slot.sectionKey, text)
                    onAddSubmitted: root.controller.submitAddRow(slot.sectionKey)
                    onAddDateOpened: root.controller.openAddDate(slot.sectionKey)
                    onAddDateCancelled: root.controller.cancelAddDate(slot.sectionKey)
                    onDateTitleEdited: text => root.controller.setDateTitle(slot.sectionKey, text)
                    onDatePickRequested: {
                        datePicker.sectionKey = slot.sectionKey
                        datePicker.initialDate = slot.sectionView.pickInitial
                        datePicker.open()
                    }
                    onAddDateSubmitted: root.controller.submitAddDate(slot.sectionKey)
                }
            }

            footer: Item {
                width: list.width
                height: closing.implicitHeight
                Column {
                    id: closing
                    x: (parent.width - width) / 2
                    width: list.columnWidth
                    bottomPadding: 32
                    spacing: 16

                    TrackingCatalogCard {
                        objectName: "trackingCatalog"
                        width: parent.width
                        entries: root.controller.catalog
                        onRequested: key => root.controller.requestCatalogEntry(key)
                    }

                    ElegantCard {
                        objectName: "trackingEmptyCard"
                        visible: root.controller.nothingToTrack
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
                            enabled: root.controller.canCommit
                            text: root.controller.saving ? "" : root.controller.commitLabel
                            onClicked: root.controller.continueOnboarding()
                            CircularLoader {
                                objectName: "commitSpinner"
                                anchors.centerIn: parent
                                visible: root.controller.saving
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
