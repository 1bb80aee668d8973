pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// The deck's version history over the dimmed window: every saved version newest first, each
// with "Open" and, except the current one, "Revert to this". Made by the deck's header actions
// (`caller`) and gone once closed.
ElegantDialogBase {
    id: root
    objectName: "deckVersionHistorySheet"
    property DeckHeaderActionsModel caller: null
    readonly property DeckVersionHistory model: history
    maxCardWidth: 480

    DeckVersionHistory {
        id: history
        caller: root.caller
        onCloseRequested: root.close()
    }
    onClosed: history.dismiss()

    RowLayout {
        Layout.fillWidth: true
        ElegantDialogTitle {
            Layout.fillWidth: true
            text: "Version history"
        }
        MediaTextButton {
            objectName: "versionHistoryClose"
            iconName: "close"
            label: ""
            Accessible.name: "Close"
            onTapped: root.close()
        }
    }
    ElegantDialogBody {
        Layout.topMargin: 4
        text: "Every version stays here — reverting never deletes history, it just makes an older version the latest."
    }
    Item {
        Layout.fillWidth: true
        Layout.topMargin: 12
        Layout.preferredHeight: Math.min(400, Math.max(120, root.windowHeight - 128 - 160))

        VersionSkeleton {
            width: parent.width
            visible: history.loadState === DeckVersionHistory.Loading
        }
        Text {
            objectName: "versionsEmpty"
            anchors.centerIn: parent
            visible: history.loadState === DeckVersionHistory.Empty
            text: "No earlier versions yet."
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 8
            visible: history.loadState === DeckVersionHistory.Error
            Text {
                objectName: "versionsError"
                width: parent.width
                text: history.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            TextActionButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Try again"
                onClicked: history.fetch()
            }
        }
        ListView {
            objectName: "versionRows"
            anchors.fill: parent
            visible: history.loadState === DeckVersionHistory.Loaded
            clip: true
            spacing: 4
            model: history.rows
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                width: ListView.view.width
                height: 52
                radius: 6
                color: hover.hovered ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
                HoverHandler { id: hover }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 10
                    Icon {
                        name: "clock"
                        size: 16
                        color: AppTheme.txtTertiary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Row {
                            spacing: 8
                            Text {
                                text: row.modelData.age
                                textFormat: Text.PlainText
                                font: AppTheme.font(14, 500)
                                color: AppTheme.txtPrimary
                            }
                            ElegantToneChip {
                                visible: row.modelData.isCurrent
                                label: "CURRENT"
                                tone: ElegantTone.Success
                            }
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: row.modelData.fileName.length > 0
                            text: row.modelData.fileName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: AppTheme.bodySmall
                            color: AppTheme.txtTertiary
                        }
                    }
                    PanelBusySpinner {
                        visible: row.modelData.isReverting
                        size: 14
                    }
                    VersionActionButton {
                        objectName: "versionOpen"
                        visible: !row.modelData.isReverting
                        label: "Open"
                        enabled: !history.anyReverting
                        onTapped: history.openVersion(row.index)
                    }
                    VersionActionButton {
                        objectName: "versionRevert"
                        visible: !row.modelData.isReverting && !row.modelData.isCurrent
                        label: "Revert to this"
                        accent: true
                        enabled: !history.anyReverting
                        onTapped: history.revertToVersion(row.index)
                    }
                }
            }
        }
    }
}
