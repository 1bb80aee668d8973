// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Reports

// "/audit/:reportId": one audit. The skeleton, "Report not found", the error view, the
// generating and failed states, or the report: its status header, then either one scrolling
// column (one owner) or tabs over the overview and each owner. Every decision is the
// controller's; this file only shows its state.
RoutedPage {
    id: root
    objectName: "auditDetailPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with what it reads.
    required property AuditDetailController controller

    Component.onCompleted: root.controller.start()

    function toneColor(tone) {
        if (tone === AuditTone.Success) return AppTheme.successClr
        if (tone === AuditTone.Error) return AppTheme.schemeError
        return AppTheme.warningClr
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: "Audit Report"
        showBackButton: true
        actions: root.controller.showsPdf ? [pdfAction, refreshAction] : [refreshAction]

        Item {
            anchors.fill: parent

            ColumnLayout {
                objectName: "auditDetailSkeleton"
                visible: root.controller.body === AuditDetailController.Skeleton
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                Row {
                    spacing: 12
                    ShimmerLoader { blockHeight: 22; blockWidth: 100; availableWidth: 100 }
                    ShimmerLoader { blockHeight: 22; blockWidth: 160; availableWidth: 160 }
                }
                Repeater {
                    model: 2
                    delegate: CleanContainer {
                        Layout.fillWidth: true
                        padding: 16
                        spacing: 10
                        ShimmerLoader { blockHeight: 16; blockWidth: 180 }
                        ShimmerLoader { blockHeight: 12 }
                        ShimmerLoader { blockHeight: 12 }
                    }
                }
            }

            ColumnLayout {
                objectName: "auditNotFound"
                visible: root.controller.body === AuditDetailController.NotFound
                anchors.centerIn: parent
                spacing: 12
                Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 40; color: AppTheme.txtSecondary }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Report not found"
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(16, 600)
                }
                PrimaryButton {
                    objectName: "auditGoBack"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Go Back"
                    onClicked: root.controller.goBack()
                }
            }

            FriendlyErrorView {
                objectName: "auditLoadError"
                anchors.fill: parent
                visible: root.controller.body === AuditDetailController.LoadError
                title: "I had trouble loading this audit"
                message: "Please check your connection and try again."
                canRetry: true
                onRetry: root.controller.refresh()
            }

            ColumnLayout {
                objectName: "auditGenerating"
                visible: root.controller.body === AuditDetailController.Generating
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 12
                CircularLoader { Layout.alignment: Qt.AlignHCenter; size: 32; color: AppTheme.accent }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Generating audit..."
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(17, 600)
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "This may take a few minutes. The page will refresh automatically."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
            }

            ColumnLayout {
                objectName: "auditFailed"
                visible: root.controller.body === AuditDetailController.Failed
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 12
                Icon { Layout.alignment: Qt.AlignHCenter; name: "circleAlert"; size: 40; color: AppTheme.schemeError }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Audit Failed"
                    textFormat: Text.PlainText
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(17, 600)
                }
                Text {
                    objectName: "auditFailureReason"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller.failureReason
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
            }

            ColumnLayout {
                objectName: "auditReport"
                visible: root.controller.body === AuditDetailController.Report
                anchors.fill: parent
                spacing: 0

                RowLayout {
                    id: statusHeader
                    objectName: "auditStatusHeader"
                    Layout.fillWidth: true
                    Layout.margins: 16
                    spacing: 12
                    readonly property color toneColor: root.toneColor(root.controller.statusTone)
                    Rectangle {
                        implicitWidth: statusText.implicitWidth + 16
                        implicitHeight: statusText.implicitHeight + 6
                        radius: 4
                        color: AppTheme.withOpacity(statusHeader.toneColor, 0.12)
                        Text {
                            id: statusText
                            objectName: "auditStatusChip"
                            anchors.centerIn: parent
                            text: root.controller.statusText
                            textFormat: Text.PlainText
                            color: statusHeader.toneColor
                            font: AppTheme.font(11, 700, 0.3)
                        }
                    }
                    Text {
                        objectName: "auditDateRange"
                        text: root.controller.dateRangeLabel
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13, 400)
                    }
                    Text {
                        objectName: "auditUsers"
                        visible: text.length > 0
                        text: root.controller.usersText
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13, 400)
                    }
                    Item { Layout.fillWidth: true }
                }

                // One owner: one scrolling column.
                Flickable {
                    id: single
                    objectName: "auditSingleColumn"
                    visible: !root.controller.tabbed
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentHeight: singleColumn.implicitHeight + 32
                    ScrollBar.vertical: ThinScrollBar {}
                    ColumnLayout {
                        id: singleColumn
                        x: 16
                        width: single.width - 32
                        spacing: 12
                        AuditOverviewContent { Layout.fillWidth: true; overview: root.controller.overview }
                        AuditOwnerContent { Layout.fillWidth: true; owner: root.controller.firstOwner }
                    }
                }

                TabBar {
                    id: tabBar
                    objectName: "auditTabs"
                    visible: root.controller.tabbed
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    currentIndex: root.controller.currentTab
                    onCurrentIndexChanged: root.controller.currentTab = currentIndex
                    background: Rectangle { color: AppTheme.transparent }
                    Repeater {
                        model: root.controller.tabbed ? root.controller.tabs : []
                        delegate: TabButton {
                            id: tab
                            required property string modelData
                            required property int index
                            objectName: "auditTab_" + index
                            width: implicitWidth
                            text: modelData
                            contentItem: Text {
                                text: tab.modelData
                                textFormat: Text.PlainText
                                horizontalAlignment: Text.AlignHCenter
                                color: tab.checked ? AppTheme.accent : AppTheme.txtSecondary
                                font: AppTheme.font(14, tab.checked ? 600 : 400)
                            }
                            background: Rectangle {
                                color: AppTheme.transparent
                                Rectangle {
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    height: 2
                                    color: tab.checked ? AppTheme.accent : AppTheme.transparent
                                }
                            }
                        }
                    }
                }

                StackLayout {
                    objectName: "auditTabViews"
                    visible: root.controller.tabbed
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.topMargin: 8
                    currentIndex: root.controller.currentTab
                    Repeater {
                        model: root.controller.tabbed ? root.controller.tabs : []
                        delegate: Flickable {
                            id: tabView
                            required property int index
                            clip: true
                            contentHeight: tabColumn.implicitHeight + 32
                            ScrollBar.vertical: ThinScrollBar {}
                            ColumnLayout {
                                id: tabColumn
                                x: 16
                                width: tabView.width - 32
                                spacing: 12
                                AuditOverviewContent {
                                    Layout.fillWidth: true
                                    visible: tabView.index === 0 && !!root.controller.overview.hasAnalysis
                                    overview: tabView.index === 0 ? root.controller.overview : ({})
                                }
                                AuditOwnerContent {
                                    Layout.fillWidth: true
                                    visible: tabView.index > 0
                                    owner: tabView.index > 0 && tabView.index - 1 < root.controller.owners.length
                                           ? root.controller.owners[tabView.index - 1] : ({})
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: pdfAction
        ShellIconButton {
            objectName: "auditDownloadPdf"
            width: 40
            height: 40
            iconName: "download"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: "Download PDF"
            onTapped: root.controller.downloadPdf()
        }
    }

    Component {
        id: refreshAction
        ShellIconButton {
            objectName: "auditDetailRefresh"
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
