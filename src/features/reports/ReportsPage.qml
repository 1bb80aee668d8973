pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// "/reports/by-subject", "/reports/by-goal", "/reports/mentions", "/reports/social": the four
// views of the reports the assistant wrote, chosen by the route's kind. Loading blocks, the error
// card with "Try again", the empty card (with "Compile mine now" in the mentions view), or the
// list: region sections of subject cards, goal cards, or the special reports. Every decision is
// the controller's.
RoutedPage {
    id: root
    objectName: "reportsPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with what it reads.
    required property ReportsPageController controller

    Component.onCompleted: root.controller.start()

    // The period menu of whichever "Compile mine now" was pressed.
    ElegantPopup {
        id: periodMenu
        objectName: "compilePeriodMenu"
        align: PopupAlign.End
        menuWidth: 260
        items: root.controller.periods
        onSelected: value => root.controller.compile(String(value))
    }
    function pickPeriod(anchor) {
        if (root.controller.compiling) return
        periodMenu.anchorItem = anchor
        periodMenu.show()
    }

    component CompileButton: PrimaryButton {
        id: compileButton
        property bool compiling: false
        signal pick(Item anchor)
        text: compileButton.compiling ? "" : qsTr("Compile mine now")
        enabled: !compileButton.compiling
        contentComponent: compileButton.compiling ? spinnerComponent : null
        onClicked: compileButton.pick(compileButton)
        Component {
            id: spinnerComponent
            CircularLoader { size: 18; strokeWidth: 2; color: AppTheme.onAccent }
        }
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: root.controller.title
        fullWidth: true

        Flickable {
            id: scroller
            objectName: "reportsScroller"
            anchors.fill: parent
            clip: true
            contentHeight: centred.implicitHeight + 48
            ScrollBar.vertical: ThinScrollBar {}

            CenteredOnDesktop {
                id: centred
                y: 16
                width: scroller.width
                maxWidth: 820
                margin: 96

                ColumnLayout {
                    x: 16
                    width: centred.contentWidth - 32
                    spacing: 16

                    PageIntroCard {
                        Layout.fillWidth: true
                        pageKey: root.controller.introKey
                        eyebrow: qsTr("What are")
                        title: qsTr("REPORTS")
                        description: root.controller.introBody
                        example: root.controller.introExample
                    }

                    // Loading: three blocks. The repeated rows of the page sit in columns of
                    // the layout's cells, never in the layout itself: Qt 6.4's layouts keep the
                    // items they laid out until their next pass, and a resize before it (the
                    // shell's width animation) would reach the rows the last list deleted.
                    Column {
                        id: loadingBlocks
                        Layout.fillWidth: true
                        visible: loadingRepeater.count > 0
                        spacing: 16
                        Repeater {
                            id: loadingRepeater
                            model: root.controller.body === ReportsPageController.Loading ? 3 : 0
                            delegate: ElegantCard {
                                required property int index
                                objectName: "reportsLoading" + index
                                width: loadingBlocks.width
                                implicitHeight: 140
                                color: AppTheme.bdrLight
                            }
                        }
                    }

                    ElegantCard {
                        objectName: "reportsError"
                        visible: root.controller.body === ReportsPageController.Error
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillWidth: true
                        Layout.maximumWidth: 480
                        padding: 20
                        spacing: 8
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("I couldn't load your reports.")
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(15, 600)
                        }
                        TextActionButton {
                            objectName: "reportsRetry"
                            horizontalPadding: 0
                            text: qsTr("Try again")
                            textColor: AppTheme.accent
                            onClicked: root.controller.retry()
                        }
                    }

                    ElegantCard {
                        objectName: "reportsEmpty"
                        visible: root.controller.body === ReportsPageController.Empty
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillWidth: true
                        Layout.maximumWidth: 480
                        padding: 20
                        spacing: 12
                        ElegantSectionLabel { text: qsTr("NOTHING HERE YET") }
                        Text {
                            objectName: "reportsEmptyText"
                            Layout.fillWidth: true
                            text: root.controller.emptyText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtSecondary
                            font: AppTheme.bodyMedium
                        }
                        CompileButton {
                            objectName: "reportsEmptyCompile"
                            visible: root.controller.offersCompile
                            Layout.fillWidth: true
                            compiling: root.controller.compiling
                            onPick: anchor => root.pickPeriod(anchor)
                        }
                    }

                    ElegantCard {
                        objectName: "reportsCompileBar"
                        visible: root.controller.body === ReportsPageController.List && root.controller.offersCompile
                        Layout.fillWidth: true
                        padding: 16
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            Text {
                                Layout.fillWidth: true
                                text: qsTr("Want a fresh dossier on top of these?")
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: AppTheme.txtPrimary
                                font: AppTheme.bodyMedium
                            }
                            CompileButton {
                                objectName: "reportsBarCompile"
                                compiling: root.controller.compiling
                                onPick: anchor => root.pickPeriod(anchor)
                            }
                        }
                    }

                    // Region sections, collapsed at first.
                    Column {
                        id: regionList
                        Layout.fillWidth: true
                        visible: regionRepeater.count > 0
                        spacing: 16
                        Repeater {
                            id: regionRepeater
                            model: root.controller.body === ReportsPageController.List ? root.controller.regions : []
                            delegate: Column {
                                id: region
                                required property var modelData
                                required property int index
                                objectName: "reportsRegion" + index
                                width: regionList.width
                                spacing: 12
                                ElegantCard {
                                    objectName: "reportsRegionHeader"
                                    width: region.width
                                    padding: 16
                                    tappable: true
                                    onTapped: root.controller.toggleRegion(region.index)
                                    RowLayout {
                                        Layout.fillWidth: true
                                        ColumnLayout {
                                            Layout.fillWidth: true
                                            spacing: 2
                                            Text {
                                                objectName: "reportsRegionState"
                                                text: region.modelData.state
                                                textFormat: Text.PlainText
                                                color: AppTheme.txtPrimary
                                                font: AppTheme.font(16, 700)
                                            }
                                            Text {
                                                objectName: "reportsRegionCount"
                                                text: region.modelData.countText
                                                textFormat: Text.PlainText
                                                color: AppTheme.txtTertiary
                                                font: AppTheme.font(12, 400)
                                            }
                                        }
                                        Icon {
                                            name: region.modelData.expanded ? "chevronDown" : "chevronRight"
                                            size: 18
                                            color: AppTheme.txtTertiary
                                        }
                                    }
                                }
                                Repeater {
                                    model: region.modelData.expanded ? region.modelData.districts : []
                                    delegate: Column {
                                        id: district
                                        required property var modelData
                                        x: 8
                                        width: region.width - 8
                                        spacing: 20
                                        Text {
                                            text: district.modelData.name
                                            textFormat: Text.PlainText
                                            color: AppTheme.txtSecondary
                                            font: AppTheme.font(12, 700, 0.4)
                                        }
                                        Repeater {
                                            model: district.modelData.cards
                                            delegate: ReportStripCard {
                                                required property var modelData
                                                width: district.width
                                                card: modelData
                                                onOpenReport: reportId => root.controller.openReport(reportId)
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }

                    // Subject cards outside any region, or the goal cards.
                    // Each card 4 above it besides the spacing.
                    Column {
                        id: cardList
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        visible: cardRepeater.count > 0
                        spacing: 16 + 4
                        Repeater {
                            id: cardRepeater
                            model: root.controller.body === ReportsPageController.List ? root.controller.cards : []
                            delegate: ReportStripCard {
                                required property var modelData
                                required property int index
                                objectName: "reportsCard" + index
                                width: cardList.width
                                card: modelData
                                onOpenReport: reportId => root.controller.openReport(reportId)
                            }
                        }
                    }

                    // The special reports.
                    Column {
                        id: specialList
                        Layout.fillWidth: true
                        visible: specialRepeater.count > 0
                        spacing: 16
                        Repeater {
                            id: specialRepeater
                            model: root.controller.body === ReportsPageController.List ? root.controller.specialCards : []
                            delegate: ElegantCard {
                                id: special
                                required property var modelData
                                required property int index
                                objectName: "reportsSpecial" + index
                                width: specialList.width
                                tappable: true
                                onTapped: root.controller.openSpecial(special.index)
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 14
                                    Rectangle {
                                        Layout.fillHeight: true
                                        implicitWidth: 4
                                        radius: 2
                                        color: PageLayout.stripColorFor(special.modelData.key)
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        Layout.topMargin: 16
                                        Layout.bottomMargin: 16
                                        spacing: 4
                                        Text {
                                            text: special.modelData.label
                                            textFormat: Text.PlainText
                                            color: AppTheme.txtTertiary
                                            font: AppTheme.font(11, 700, 0.4)
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: special.modelData.title
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            color: AppTheme.txtPrimary
                                            font: AppTheme.font(15, 700)
                                        }
                                        Text {
                                            visible: text.length > 0
                                            Layout.fillWidth: true
                                            text: special.modelData.subtitle
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            color: AppTheme.txtSecondary
                                            font: AppTheme.font(13, 400)
                                        }
                                    }
                                    Icon { Layout.rightMargin: 14; name: "chevronRight"; size: 18; color: AppTheme.txtTertiary }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
