pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Home

// "/unified-home/ccc": the leader's command centre, one scrolling column of cards.
RoutedPage {
    id: root
    objectName: "cccPage"
    background: Rectangle { color: AppTheme.bg }

    required property CommandCentreController controller
    // The counts and the audit load once the page is up.
    Component.onCompleted: root.controller.start()
    Connections {
        target: root.controller
        function onCopyOptionsRequested() { copySheet.open() }
        function onConfirmRequested(flow, title, body, confirmLabel) {
            confirmDialog.flow = flow
            confirmDialog.title = title
            confirmDialog.body = body
            confirmDialog.confirmLabel = confirmLabel
            confirmDialog.open()
        }
    }

    Item {
        id: bar
        width: root.width
        height: 56
        ShellIconButton {
            objectName: "cccBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            iconName: "arrowLeft"
            iconSize: 22
            iconColor: AppTheme.txtPrimary
            onTapped: root.controller.goHome()
        }
        Text {
            x: 56
            width: parent.width - 72
            anchors.verticalCenter: parent.verticalCenter
            text: "Your Command & Control Center"
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.font(17, 600)
            color: AppTheme.txtPrimary
        }
    }

    Flickable {
        id: flick
        objectName: "cccList"
        y: bar.height
        width: root.width
        height: root.height - bar.height
        clip: true
        contentHeight: column.height + 16 + root.controller.bottomPadding
        ScrollBar.vertical: ThinScrollBar {}

        Column {
            id: column
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 0

            Item {
                objectName: "cccBannerGap"
                visible: root.controller.showsBannerGap
                width: parent.width
                height: visible ? banner.height + 16 : 0
                Rectangle {
                    id: banner
                    objectName: "cccActingFor"
                    visible: root.controller.actingFor !== ""
                    width: parent.width
                    height: visible ? 40 : 0
                    radius: 8
                    color: AppTheme.withOpacity(AppTheme.accent, 0.08)
                    border.width: 0.5
                    border.color: AppTheme.withOpacity(AppTheme.accent, 0.3)
                    Row {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Icon { name: "users"; size: 16; color: AppTheme.accent }
                        Text {
                            text: "Acting on behalf of " + root.controller.actingFor
                            textFormat: Text.PlainText
                            font: AppTheme.font(13, 500)
                            color: AppTheme.txtPrimary
                        }
                    }
                }
            }

            CccSectionCard {
                objectName: "cccRightNow"
                visible: root.controller.rightNow.length > 0
                width: parent.width
                title: "RIGHT NOW"
                rows: root.controller.rightNow
                onRowTapped: index => root.controller.tapRightNow(index)
            }
            Item { width: 1; height: root.controller.rightNow.length > 0 ? 24 : 0 }

            Repeater {
                model: root.controller.cards
                delegate: Column {
                    id: card
                    required property var modelData
                    required property int index
                    width: column.width
                    spacing: 0
                    Item { width: 1; height: card.index > 0 ? 24 : 0 }
                    CccSectionCard {
                        objectName: "cccCard_" + card.modelData.title
                        visible: card.modelData.kind === CommandCentreController.RowsCard
                        width: parent.width
                        title: card.modelData.title
                        rows: card.modelData.rows
                        onRowTapped: row => root.controller.tapRow(card.index, row)
                    }
                    Column {
                        objectName: "cccAuditCard"
                        visible: card.modelData.kind === CommandCentreController.AuditCard
                        width: parent.width
                        spacing: 8
                        Text {
                            x: 4
                            text: card.modelData.title
                            textFormat: Text.PlainText
                            font: AppTheme.font(12, 600, 0.8)
                            color: AppTheme.txtTertiary
                        }
                        Item {
                            width: parent.width
                            height: auditBox.implicitHeight
                            CleanContainer {
                                id: auditBox
                                anchors.fill: parent
                                padding: 20
                                Column {
                                    Layout.fillWidth: true
                                    spacing: 10
                                    Rectangle {
                                        visible: root.controller.auditState === CommandCentreController.AuditLoading
                                        width: 100; height: 10; radius: 4
                                        color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.1)
                                    }
                                    Rectangle {
                                        visible: root.controller.auditState === CommandCentreController.AuditLoading
                                        width: parent.width; height: 32; radius: 6
                                        color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.06)
                                    }
                                    Row {
                                        visible: root.controller.auditState !== CommandCentreController.AuditLoading
                                        spacing: 12
                                        width: parent.width
                                        Icon { name: "fileSearch"; size: 18; color: AppTheme.schemePrimary }
                                        Column {
                                            width: parent.width - 60
                                            Text {
                                                objectName: "cccAuditTitle"
                                                text: root.controller.auditState === CommandCentreController.LatestAudit ? "Latest Audit" : "No audits yet"
                                                textFormat: Text.PlainText
                                                font: AppTheme.font(15, 600)
                                                color: AppTheme.txtPrimary
                                            }
                                            Text {
                                                text: root.controller.auditState === CommandCentreController.LatestAudit
                                                      ? root.controller.auditSubtitle
                                                      : "Generate your first intelligence audit"
                                                textFormat: Text.PlainText
                                                font: AppTheme.font(13, 400)
                                                color: AppTheme.txtSecondary
                                            }
                                        }
                                        Icon { name: "chevronRight"; size: 16; color: AppTheme.txtTertiary }
                                    }
                                    Text {
                                        objectName: "cccAuditSummary"
                                        visible: root.controller.auditState === CommandCentreController.LatestAudit && root.controller.auditSummary !== ""
                                        width: parent.width
                                        text: root.controller.auditSummary
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        font: AppTheme.font(13, 400)
                                        color: AppTheme.txtSecondary
                                    }
                                }
                            }
                            MouseArea {
                                objectName: "cccAuditTap"
                                anchors.fill: parent
                                enabled: root.controller.auditState !== CommandCentreController.AuditLoading
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.controller.tapAudit()
                            }
                        }
                    }
                }
            }

            Item { width: 1; height: 32 }
            BrandFooter { width: parent.width }
            Item { width: 1; height: 16 }
        }
    }

    // A fling to the right goes home (the controller ignores it in a wide window).
    DragHandler {
        target: null
        yAxis.enabled: false
        onActiveChanged: if (!active) root.controller.dragEnded(centroid.velocity.x, root.Window.window ? root.Window.window.width : root.width)
    }

    CopyOptionsSheet {
        id: copySheet
        controller: root.controller.copyOptions
    }

    ElegantConfirmDialog {
        id: confirmDialog
        objectName: "cccConfirm"
        property int flow: CommandCentreController.Logout
        cancelLabel: "Cancel"
        onFinished: result => { if (result === true) root.controller.confirm(confirmDialog.flow) }
    }

    ElegantLoadingDialog {
        controller: root.controller.loading
    }
}
