pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// Where the user operates: the proposed places as editable rows, one of them the head office, or
// first the one-location question. No back arrow; the frame's skip action shows.
RoutedPage {
    id: root

    OnboardingFootprintController {
        id: controller
        objectName: "onboardingFootprintController"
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
            objectName: "footprintScroll"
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
                    visible: controller.view === OnboardingFootprintController.Skeleton
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }
                ProposalErrorView {
                    objectName: "footprintError"
                    visible: controller.view === OnboardingFootprintController.Error
                    width: parent.width
                    heading: "We couldn't load your location details."
                    errorText: controller.errorText
                    onRetryClicked: controller.retry()
                }
                FootprintSingleLocationCard {
                    objectName: "singleLocationCard"
                    visible: controller.view === OnboardingFootprintController.Single
                    width: parent.width
                    description: controller.description
                    busy: controller.busy
                    failed: controller.commitFailed
                    onConfirmClicked: controller.skip()
                    onMoreClicked: controller.showRows()
                }
                Column {
                    id: editor
                    objectName: "footprintRows"
                    visible: controller.view === OnboardingFootprintController.Rows
                    width: parent.width
                    spacing: 0

                    ProposalHeroHeader {
                        width: editor.width
                        title: controller.title
                        line: controller.heroLine
                    }
                    Item { width: 1; height: 24 }
                    Column {
                        width: editor.width
                        spacing: 8
                        Repeater {
                            model: controller.rows
                            delegate: ResearchLocationRow {
                                id: row
                                required property int index
                                required property SectionTextHolder holder
                                required property bool isHq
                                rowIndex: row.index
                                rowHolder: row.holder
                                headOffice: row.isHq
                                width: editor.width
                                removable: controller.rows.count >= 2
                                onRemoveClicked: controller.removeRow(row.index)
                                onHeadOfficeClicked: controller.toggleHq(row.index)
                            }
                        }
                    }
                    Item {
                        visible: controller.canAdd
                        width: 1
                        height: 12
                    }
                    ResearchAddLocationButton {
                        objectName: "addLocation"
                        visible: controller.canAdd
                        width: editor.width
                        height: visible ? implicitHeight : 0
                        onClicked: controller.addRow()
                    }
                    Item { width: 1; height: 16 }
                    Text {
                        objectName: "footprintFailure"
                        visible: controller.commitFailed
                        width: editor.width
                        bottomPadding: 8
                        wrapMode: Text.Wrap
                        text: "Couldn't save your locations. Please try again."
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 400, 0)
                        color: AppTheme.schemeError
                    }
                    FootprintContinueFooter {
                        objectName: "footprintFooter"
                        width: editor.width
                        canContinue: controller.canContinue
                        busy: controller.busy
                        onContinueClicked: controller.continueOnboarding()
                        onSingleClicked: controller.skip()
                    }
                }
            }
        }
    }
}
