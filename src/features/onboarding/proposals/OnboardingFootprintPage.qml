pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// Where the user operates: the proposed places as editable rows, one of them the head office, or
// first the one-location question. No back arrow; the frame's skip action shows.
RoutedPage {
    id: root

    required property OnboardingFootprintController controller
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
                    visible: root.controller.view === OnboardingFootprintController.Skeleton
                    width: parent.width
                    height: visible ? implicitHeight : 0
                }
                ProposalErrorView {
                    objectName: "footprintError"
                    visible: root.controller.view === OnboardingFootprintController.Error
                    width: parent.width
                    heading: "We couldn't load your location details."
                    errorText: root.controller.errorText
                    onRetryClicked: root.controller.retry()
                }
                FootprintSingleLocationCard {
                    objectName: "singleLocationCard"
                    visible: root.controller.view === OnboardingFootprintController.Single
                    width: parent.width
                    description: root.controller.description
                    busy: root.controller.busy
                    failed: root.controller.commitFailed
                    onConfirmClicked: root.controller.skip()
                    onMoreClicked: root.controller.showRows()
                }
                Column {
                    id: editor
                    objectName: "footprintRows"
                    visible: root.controller.view === OnboardingFootprintController.Rows
                    width: parent.width
                    spacing: 0

                    ProposalHeroHeader {
                        width: editor.width
                        title: root.controller.title
                        line: root.controller.heroLine
                    }
                    Item { width: 1; height: 24 }
                    Column {
                        width: editor.width
                        spacing: 8
                        Repeater {
                            model: root.controller.rows
                            delegate: ResearchLocationRow {
                                id: row
                                required property int index
                                required property SectionTextHolder holder
                                required property bool isHq
                                rowIndex: row.index
                                rowHolder: row.holder
                                headOffice: row.isHq
                                width: editor.width
                                removable: root.controller.rows.count >= 2
                                onRemoveClicked: root.controller.removeRow(row.index)
                                onHeadOfficeClicked: root.controller.toggleHq(row.index)
                            }
                        }
                    }
                    Item {
                        visible: root.controller.canAdd
                        width: 1
                        height: 12
                    }
                    ResearchAddLocationButton {
                        objectName: "addLocation"
                        visible: root.controller.canAdd
                        width: editor.width
                        height: visible ? implicitHeight : 0
                        onClicked: root.controller.addRow()
                    }
                    Item { width: 1; height: 16 }
                    Text {
                        objectName: "footprintFailure"
                        visible: root.controller.commitFailed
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
                        canContinue: root.controller.canContinue
                        busy: root.controller.busy
                        onContinueClicked: root.controller.continueOnboarding()
                        onSingleClicked: root.controller.skip()
                    }
                }
            }
        }
    }
}
