// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// "/audit": the start card (period, competitors, start button) and the past audits. Every
// decision is the controller's; this file only shows its state.
RoutedPage {
    id: root
    objectName: "auditPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with what it reads.
    required property AuditPageController controller

    Component.onCompleted: root.controller.start()

    ElegantDatePicker {
        id: startPicker
        objectName: "auditStartPicker"
        title: "Start date"
        firstDate: root.controller.startPickerFirst
        initialDate: root.controller.startDate
        lastDate: root.controller.endDate
        onFinished: result => { if (result !== undefined) root.controller.setCustomStart(result) }
    }
    ElegantDatePicker {
        id: endPicker
        objectName: "auditEndPicker"
        title: "End date"
        firstDate: root.controller.startDate
        initialDate: root.controller.endDate
        lastDate: root.controller.endPickerLast
        onFinished: result => { if (result !== undefined) root.controller.setCustomEnd(result) }
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: "Competitive Intelligence"
        showBackButton: true
        intro: Component {
            PageIntroCard {
                pageKey: "audit"
                eyebrow: "What is your"
                title: "SM audit"
                description: "A point-in-time scan of your social accounts and your competitors' \u2014 what's working, what's missing."
                example: "your competitors are posting 4\u00D7 more than you on Instagram; you're missing a YouTube presence entirely."
            }
        }
        actions: [refreshAction]

        Flickable {
            id: scroller
            objectName: "auditScroll"
            anchors.fill: parent
            clip: true
            contentHeight: content.implicitHeight + 48
            ScrollBar.vertical: ThinScrollBar {}

            ColumnLayout {
                id: content
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 16

                // Skeleton: the start card, a heading and three report cards.
                ColumnLayout {
                    objectName: "auditSkeleton"
                    visible: root.controller.viewState === AuditPageController.Loading
                    Layout.fillWidth: true
                    spacing: 12
                    CleanContainer {
                        Layout.fillWidth: true
                        padding: 20
                        spacing: 12
                        ShimmerLoader { blockHeight: 20; blockWidth: 220 }
                        ShimmerLoader { blockHeight: 14 }
                        ShimmerLoader { blockHeight: 32 }
                        ShimmerLoader { blockHeight: 44 }
                    }
                    ShimmerLoader { blockHeight: 14; blockWidth: 120 }
                    Repeater {
                        model: 3
                        delegate: CleanContainer {
                            Layout.fillWidth: true
                            padding: 16
                            spacing: 8
                            ShimmerLoader { blockHeight: 14; blockWidth: 180 }
                            ShimmerLoader { blockHeight: 14 }
                        }
                    }
                }

                CleanContainer {
                    id: startCard
                    objectName: "auditStartCard"
                    visible: root.controller.viewState !== AuditPageController.Loading
                    Layout.fillWidth: true
                    padding: 20
                    spacing: 14

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Image {
                            source: "qrc:/assets/icons/audit.svg"
                            sourceSize.width: 28
                            sourceSize.height: 28
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                text: "New Intelligence Audit"
                                textFormat: Text.PlainText
                                color: AppTheme.txtPrimary
                                font: AppTheme.font(17, 600)
                            }
                            Text {
                                Layout.fillWidth: true
                                text: "AI-powered competitive analysis across your social presence"
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: AppTheme.txtSecondary
                                font: AppTheme.font(13, 400)
                            }
                        }
                    }

                    Text {
                        text: "Analysis Period"
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(12, 600, 0.4)
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: [{ "value": "7d", "label": "Last 7 days" }, { "value": "14d", "label": "Last 14 days" },
                                    { "value": "30d", "label": "Last 30 days" }, { "value": "custom", "label": "Custom" }]
                            delegate: Rectangle {
                                id: presetChip
                                required property var modelData
                                readonly property bool chosen: root.controller.range === modelData.value
                                objectName: "auditPreset_" + modelData.value
                                width: presetText.implicitWidth + 24
                                height: 32
                                radius: 16
                                color: chosen ? AppTheme.withOpacity(AppTheme.accent, 0.14) : AppTheme.transparent
                                border.color: chosen ? AppTheme.accent : AppTheme.bdrLight
                                border.width: 1
                                Text {
                                    id: presetText
                                    anchors.centerIn: parent
                                    text: presetChip.modelData.label
                                    textFormat: Text.PlainText
                                    color: presetChip.chosen ? AppTheme.accent : AppTheme.txtPrimary
                                    font: AppTheme.font(13, presetChip.chosen ? 600 : 400)
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        if (presetChip.modelData.value === "custom") root.controller.chooseCustom()
                                        else root.controller.selectPreset(presetChip.modelData.value)
                                    }
                                }
                            }
                        }
                    }

                    RowLayout {
                        objectName: "auditDateFields"
                        visible: root.controller.customShown
                        Layout.fillWidth: true
                        spacing: 8
                        AuditDateField {
                            objectName: "auditStartField"
                            Layout.fillWidth: true
                            text: root.controller.startText
                            onTapped: startPicker.open()
                        }
                        Text {
                            text: "\u2014"
                            textFormat: Text.PlainText
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(14, 400)
                        }
                        AuditDateField {
                            objectName: "auditEndField"
                            Layout.fillWidth: true
                            text: root.controller.endText
                            onTapped: endPicker.open()
                        }
                    }

                    RowLayout {
                        objectName: "auditIncludeRow"
                        Layout.fillWidth: true
                        spacing: 10
                        Rectangle {
                            implicitWidth: 20
                            implicitHeight: 20
                            radius: 10
                            color: root.controller.includeCompetitors ? AppTheme.accent : AppTheme.transparent
                            border.color: root.controller.includeCompetitors ? AppTheme.accent : AppTheme.bdrLight
                            border.width: 1.5
                            Icon {
                                anchors.centerIn: parent
                                visible: root.controller.includeCompetitors
                                name: "check"
                                size: 13
                                color: AppTheme.onAccent
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "Include competitor analysis"
                            textFormat: Text.PlainText
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(14, 500)
                        }
                        TapHandler { onTapped: root.controller.toggleIncludeCompetitors() }
                    }

                    Rectangle {
                        objectName: "auditCompetitorBox"
                        visible: root.controller.showsCompetitorBox
                        Layout.fillWidth: true
                        implicitHeight: boxColumn.implicitHeight + 24
                        radius: 10
                        color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.05)
                        border.color: AppTheme.bdrHairline
                        border.width: 0.5
                        ColumnLayout {
                            id: boxColumn
                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 8
                            RowLayout {
                                Layout.fillWidth: true
                                Text {
                                    Layout.fillWidth: true
                                    text: "Competitors"
                                    textFormat: Text.PlainText
                                    color: AppTheme.txtPrimary
                                    font: AppTheme.font(13, 600)
                                }
                                TextActionButton {
                                    objectName: "auditSelectAll"
                                    text: root.controller.selectAllLabel
                                    textColor: AppTheme.accent
                                    horizontalPadding: 8
                                    verticalPadding: 4
                                    onClicked: root.controller.toggleSelectAll()
                                }
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: 8
                                Repeater {
                                    model: root.controller.competitorChips
                                    delegate: Rectangle {
                                        id: chip
                                        required property var modelData
                                        required property int index
                                        objectName: "auditCompetitorChip_" + index
                                        width: chipRow.implicitWidth + 20
                                        height: 32
                                        radius: 16
                                        color: modelData.selected ? AppTheme.withOpacity(AppTheme.accent, 0.1) : AppTheme.bgCard
                                        border.color: modelData.selected ? AppTheme.accent : AppTheme.bdrLight
                                        border.width: 1
                                        Row {
                                            id: chipRow
                                            anchors.centerIn: parent
                                            spacing: 6
                                            Rectangle {
                                                anchors.verticalCenter: parent.verticalCenter
                                                width: 14
                                                height: 14
                                                radius: 7
                                                color: chip.modelData.selected ? AppTheme.accent : AppTheme.transparent
                                                border.color: chip.modelData.selected ? AppTheme.accent : AppTheme.txtTertiary
                                                border.width: 1
                                                Icon {
                                                    anchors.centerIn: parent
                                                    visible: chip.modelData.selected
                                                    name: "check"
                                                    size: 10
                                                    color: AppTheme.onAccent
                                                }
                                            }
                                            Text {
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: chip.modelData.name
                                                textFormat: Text.PlainText
                                                color: AppTheme.txtPrimary
                                                font: AppTheme.font(13, chip.modelData.selected ? 600 : 400)
                                            }
                                            Text {
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: chip.modelData.platform
                                                textFormat: Text.PlainText
                                                color: AppTheme.txtSecondary
                                                font: AppTheme.font(11, 400)
                                            }
                                        }
                                        MouseArea {
                                            anchors.fill: parent
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: root.controller.toggleCompetitor(chip.modelData.ownerId)
                                        }
                                    }
                                }
                            }
                        }
                    }

                    Text {
                        objectName: "auditNoCompetitors"
                        visible: root.controller.showsNoCompetitorsNote
                        Layout.fillWidth: true
                        text: "No competitors configured. All active competitors will be included automatically."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: AppTheme.txtSecondary
                        font.family: AppTheme.font(13, 400).family
                        font.pixelSize: 13
                        font.italic: true
                    }

                    PrimaryButton {
                        id: startButton
                        objectName: "auditStartButton"
                        Layout.fillWidth: true
                        text: "Generate Intelligence Audit"
                        contentComponent: root.controller.triggering ? startSpinner : null
                        onClicked: root.controller.triggerAudit()
                    }
                }

                Text {
                    objectName: "auditPastHeading"
                    visible: root.controller.viewState === AuditPageController.List
                    text: "PAST AUDITS"
                    textFormat: Text.PlainText
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(12, 600, 0.8)
                }
                // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
                // their next pass, and a resize before it would reach the deleted ones. Its items keep
                // the whole sizes, rounded up, that the layout gave them.
                Column {
                    id: reportCardsColumn
                    Layout.fillWidth: true
                    visible: reportCardsRepeater.count > 0
                    spacing: 16
                    Repeater {
                        id: reportCardsRepeater
                        model: root.controller.viewState === AuditPageController.List ? root.controller.reportCards : []
                        delegate: AuditReportCard {
                            required property var modelData
                            required property int index
                            objectName: "auditReportCard_" + index
                            width: reportCardsColumn.width
                            height: Math.ceil(implicitHeight)
                            card: modelData
                            onTapped: root.controller.openReport(modelData.reportId)
                        }
                    }
                }

                ColumnLayout {
                    objectName: "auditEmpty"
                    visible: root.controller.viewState === AuditPageController.Empty
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    spacing: 8
                    Image {
                        Layout.alignment: Qt.AlignHCenter
                        source: "qrc:/assets/icons/audit.svg"
                        sourceSize.width: 40
                        sourceSize.height: 40
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "No audits yet"
                        textFormat: Text.PlainText
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(16, 600)
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "Your intelligence reports will appear here"
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13, 400)
                    }
                }
            }
        }
    }

    Component {
        id: startSpinner
        PanelBusySpinner {
            objectName: "auditStartSpinner"
            size: 16
            color: startButton.contentColor
        }
    }

    Component {
        id: refreshAction
        ShellIconButton {
            objectName: "auditRefresh"
            width: 40
            height: 40
            iconName: "refresh"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: "Refresh"
            onTapped: root.controller.refresh()
        }
    }
}
