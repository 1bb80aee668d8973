pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The team invites card: the heading and its note, one row per invitee (address, role chip,
// and a remove button while there are two rows or more), "Add another", the card's error,
// "Send invites" and the skip.
DecoratedBox {
    id: root
    objectName: "teamInvitesCard"
    property TeamInvitesCardState cardState: null
    readonly property bool saving: root.cardState !== null && root.cardState.saving

    implicitWidth: 640
    implicitHeight: column.implicitHeight + 48

    Column {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 12

        Text {
            width: column.width
            wrapMode: Text.Wrap
            text: "Who else should be in on this?"
            textFormat: Text.PlainText
            font: AppTheme.font(20, 600, 0)
            color: AppTheme.txtPrimary
        }
        Text {
            width: column.width
            wrapMode: Text.Wrap
            text: "Pull in the people who'll act on the drafts, approve the posts, and watch the inbox alongside you. They'll get an email with a one-tap sign-in. Flying solo for now? Skip below — you can invite anyone later from settings."
            textFormat: Text.PlainText
            font: AppTheme.font(13, 400, 0.2)
            color: AppTheme.txtTertiary
        }

        Repeater {
            id: rows
            model: root.cardState ? root.cardState.rows : null
            delegate: Column {
                id: row
                objectName: "teamInviteRow"
                required property int index
                required property string email
                required property int role
                required property string roleLabel
                required property string error
                width: column.width
                spacing: 4

                Rectangle {
                    width: row.width
                    height: 44
                    radius: 10
                    color: AppTheme.bgCard
                    border.width: 1
                    border.color: AppTheme.bdrLight

                    TextField {
                        id: emailField
                        objectName: "teamInviteEmail"
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 24 - chip.width - (removeButton.visible ? removeButton.width + 8 : 0) - 8
                        background: null
                        padding: 0
                        text: row.email
                        placeholderText: "alex@yourcompany.com"
                        placeholderTextColor: AppTheme.txtTertiary
                        color: AppTheme.txtPrimary
                        font: AppTheme.font(14, 400, 0.1)
                        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                        selectByMouse: true
                        onTextEdited: if (root.cardState) root.cardState.setEmail(row.index, text)
                    }
                    Item {
                        id: chip
                        objectName: "teamInviteRoleChip"
                        anchors.right: removeButton.visible ? removeButton.left : parent.right
                        anchors.rightMargin: removeButton.visible ? 4 : 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: chipRow.implicitWidth + 12
                        height: 30
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 4
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.roleLabel
                                textFormat: Text.PlainText
                                font: AppTheme.font(13, 600, 0.1)
                                color: AppTheme.accent
                            }
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "chevronDown"
                                size: 14
                                color: AppTheme.accent
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            enabled: !root.saving
                            onClicked: roleMenu.show()
                        }
                        ElegantPopup {
                            id: roleMenu
                            objectName: "teamInviteRoleMenu"
                            anchorItem: chip
                            align: PopupAlign.End
                            menuWidth: 160
                            items: root.cardState ? root.cardState.roleMenu(row.role) : []
                            onSelected: value => { if (root.cardState) root.cardState.setRole(row.index, value) }
                        }
                    }
                    ShellIconButton {
                        id: removeButton
                        objectName: "teamInviteRemove"
                        visible: root.cardState !== null && root.cardState.rowCount > 1
                        anchors.right: parent.right
                        anchors.rightMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        iconName: "close"
                        tooltip: "Remove"
                        enabled: !root.saving
                        onTapped: if (root.cardState) root.cardState.removeRow(row.index)
                    }
                }
                Text {
                    objectName: "teamInviteRowError"
                    visible: row.error.length > 0
                    x: 4
                    text: row.error
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 400, 0.1)
                    color: AppTheme.schemeError
                }
            }
        }

        TextActionButton {
            objectName: "teamInvitesAdd"
            x: -8
            iconName: "plus"
            text: "Add another"
            textColor: AppTheme.accent
            enabled: !root.saving
            onClicked: if (root.cardState) root.cardState.addRow()
        }
        Text {
            objectName: "teamInvitesError"
            visible: root.cardState !== null && root.cardState.error.length > 0
            width: column.width
            wrapMode: Text.Wrap
            text: root.cardState ? root.cardState.error : ""
            textFormat: Text.PlainText
            font: AppTheme.font(12, 400, 0.1)
            color: AppTheme.schemeError
        }
        PrimaryButton {
            objectName: "teamInvitesSend"
            width: column.width
            height: 44
            borderRadius: 8
            text: root.saving ? "Saving…" : "Send invites"
            enabled: !root.saving
            onClicked: if (root.cardState) root.cardState.submit()
        }
        TextActionButton {
            objectName: "teamInvitesSkip"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Skip — I'll invite my team later"
            enabled: !root.saving
            onClicked: if (root.cardState) root.cardState.skip()
        }
    }
}
