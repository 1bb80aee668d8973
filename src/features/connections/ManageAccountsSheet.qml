import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Connections

// qmllint disable unqualified
// The accounts of one product: each row's stream state with sync now and re-grant access, its
// own settings and disconnect, and "Connect another account" at the bottom.
ElegantSheet {
    id: root
    objectName: "manageAccountsSheet"
    property ManageAccountsSheetModel request: null

    title: root.request ? root.request.title : ""
    scrollable: true

    onFinished: {
        if (root.request && !root.request.closed) root.request.close()
    }
    Connections {
        target: root.request
        function onClosedChanged() {
            if (root.request && root.request.closed && root.opened) root.close()
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 12

        Text {
            objectName: "manageAccountsCount"
            text: root.request ? root.request.countText : ""
            textFormat: Text.PlainText
            font: AppTheme.font(13, 400)
            color: AppTheme.txtSecondary
        }

        // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
        // their next pass, and a resize before it would reach the deleted ones. Its items keep
        // the whole sizes, rounded up, that the layout gave them.
        Column {
            id: accountsColumn
            Layout.fillWidth: true
            visible: accountsRepeater.count > 0
            spacing: 12
            Repeater {
                id: accountsRepeater
                model: root.request ? root.request.rowObjects : []
                delegate: ElegantCard {
                    id: row
                    required property ManageAccountRowModel modelData
                    objectName: "account-" + row.modelData.connectionId
                    width: accountsColumn.width
                    height: Math.ceil(implicitHeight)
                    padding: 14
                    readonly property bool busy: row.modelData.syncing || row.modelData.reconnecting
                    ColumnLayout {
                        width: parent.width
                        spacing: 6
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(15, 600)
                                color: AppTheme.txtPrimary
                            }
                            ElegantToneChip {
                                objectName: "accountPaused-" + row.modelData.connectionId
                                visible: row.modelData.failed
                                label: "Sync paused"
                                tone: ElegantTone.Warning
                            }
                            ConnectorActionIcon {
                                objectName: "accountSettings-" + row.modelData.connectionId
                                iconName: "settings"
                                tip: "How I watch this account"
                                onClicked: root.request.openSettings(row.modelData.connectionId)
                            }
                            ConnectorActionIcon {
                                objectName: "accountDisconnect-" + row.modelData.connectionId
                                iconName: "logOut"
                                tint: AppTheme.toneColor(ElegantTone.Critical)
                                tip: "Disconnect this account"
                                onClicked: root.request.disconnect(row.modelData.connectionId)
                            }
                        }
                        Text {
                            visible: row.modelData.secondLine.length > 0
                            text: row.modelData.secondLine
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.font(12, 400)
                            color: AppTheme.txtSecondary
                        }
                        Text {
                            objectName: "accountNotice-" + row.modelData.connectionId
                            Layout.fillWidth: true
                            visible: row.modelData.notice.length > 0
                            text: row.modelData.notice
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: AppTheme.font(12, 400)
                            color: AppTheme.txtSecondary
                        }
                        RowLayout {
                            visible: row.modelData.loaded
                            Layout.fillWidth: true
                            spacing: 10
                            PrimaryButton {
                                objectName: "accountReconnect-" + row.modelData.connectionId
                                visible: row.modelData.failed
                                Layout.fillWidth: true
                                enabled: !row.busy
                                text: row.modelData.reconnecting ? "Opening…" : "Reconnect"
                                onClicked: row.modelData.reconnect()
                            }
                            CleanButton {
                                objectName: "accountSyncOutline-" + row.modelData.connectionId
                                visible: row.modelData.failed
                                Layout.fillWidth: true
                                variant: CleanButtonVariant.Outline
                                verticalPadding: 12
                                enabled: !row.busy
                                text: row.modelData.syncing ? "Syncing…" : "Sync now"
                                onClicked: row.modelData.syncNow()
                            }
                            PrimaryButton {
                                objectName: "accountSync-" + row.modelData.connectionId
                                visible: !row.modelData.failed
                                enabled: !row.modelData.syncing
                                text: row.modelData.syncing ? "Syncing…" : "Sync now"
                                onClicked: row.modelData.syncNow()
                            }
                        }
                    }
                }
            }
        }

        TextActionButton {
            objectName: "manageAccountsConnectAnother"
            text: "Connect another account"
            iconName: "plus"
            textColor: AppTheme.accent
            onClicked: root.request.connectAnother()
        }
    }
}
