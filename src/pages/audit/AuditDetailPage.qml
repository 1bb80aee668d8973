// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// "/audit/:reportId": one audit. The skeleton, "Report not found", the error view, the
// generating and failed states, or the report: its status header, then either one scrolling
// column (one owner) or tabs over the overview and each owner. Every decision is the
// controller's; this file only shows its state.
RoutedPage {
    id: root
    objectName: "auditDetailPage"
    background: Rectangle { color: AppTheme.bg }

    AuditDetailController {
        id: controller
        objectName: "auditDetailController"
        routeArguments: root.routeArguments
    }
    Component.onCompleted: controller.start()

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
        actions: controller.showsPdf ? [pdfAction, refreshAction] : [refreshAction]

        Item {
            anchors.fill: parent

            ColumnLayout {
                objectName: "auditDetailSkeleton"
                visible: controller.body === AuditDetailController.Skeleton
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
                visible: controller.body === AuditDetailController.NotFound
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
                    onClicked: controller.goBack()
                }
            }

            FriendlyErrorView {
                objectName: "auditLoadError"
                anchors.fill: parent
                visible: controller.body === AuditDetailController.LoadError
                title: "I had trouble loading this audit"
                message: "Please check your connection and try again."
                canRetry: true
                onRetry: controller.refresh()
            }

            ColumnLayout {
                objectName: "auditGenerating"
                visible: controller.body === AuditDetailController.Generating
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
                visible: controller.body === AuditDetailController.Failed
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
                    text: controller.failureReason
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(14, 400)
                }
            }

            ColumnLayout {
                objectName: "auditReport"
                visible: controller.body === AuditDetailController.Report
                anchors.fill: parent
                spacing: 0

                RowLayout {
                    id: statusHeader
                    objectName: "auditStatusHeader"
                    Layout.fillWidth: true
                    Layout.margins: 16
                    spacing: 12
                    readonly property color toneColor: root.toneColor(controller.statusTone)
                    Rectangle {
                        implicitWidth: statusText.implicitWidth + 16
                        implicitHeight: statusText.implicitHeight + 6
                        radius: 4
                        color: AppTheme.withOpacity(statusHeader.toneColor, 0.12)
                        Text {
                            id: statusText
                            objectName: "auditStatusChip"
                            anchors.centerIn: parent
                            text: controller.statusText
                            textFormat: Text.PlainText
                            color: statusHeader.toneColor
                            font: AppTheme.font(11, 700, 0.3)
                        }
                    }
                    Text {
                        objectName: "auditDateRange"
                        text: controller.dateRangeLabel
                        textFormat: Text.PlainText
                        color: AppTheme.txtSecondary
                        font: AppTheme.font(13, 400)
                    }
                    Text {
                        objectName: "auditUsers"
                        visible: text.length > 0
                        text: controller.usersText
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
                    visible: !controller.tabbed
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
                        AuditOverviewContent { Layout.fillWidth: true; overview: controller.overview }
                        AuditOwnerContent { Layout.fillWidth: true; owner: controller.firstOwner }
                    }
                }

                TabBar {
                    id: tabBar
                    objectName: "auditTabs"
                    visible: controller.tabbed
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    currentIndex: controller.currentTab
                    onCurrentIndexChanged: controller.currentTab = currentIndex
                    background: Rectangle { color: AppTheme.transparent }
                    Repeater {
                        model: controller.tabbed ? controller.tabs : []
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
                    visible: controller.tabbed
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.topMargin: 8
                    currentIndex: controller.currentTab
                    Repeater {
                        model: controller.tabbed ? controller.tabs : []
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
                                    visible: tabView.index === 0 && !!controller.overview.hasAnalysis
                                    overview: tabView.index === 0 ? controller.overview : ({})
                                }
                                AuditOwnerContent {
                                    Layout.fillWidth: true
                                    visible: tabView.index > 0
                                    owner: tabView.index > 0 && tabView.index - 1 < controller.owners.length
                                           ? controller.owners[tabView.index - 1] : ({})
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
            onTapped: controller.downloadPdf()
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
            onTapped: controller.refresh()
        }
    }
}
