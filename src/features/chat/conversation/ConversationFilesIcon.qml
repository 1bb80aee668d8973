// qmllint disable unqualified
// Its components are made by the kit's views of other files; Qt 6.4 cannot instantiate bound
// components outside their creation context, so this file is unbound.
import QtQuick
import QtQuick.Templates as T
import Morvane
import Morvane.Chat

// The files of one conversation: nothing while it has none, otherwise a file icon with the
// count, and a tap opens the list of them; a chosen file opens in the artifact panel.
Item {
    id: root
    objectName: "conversationFilesIcon"
    // The files state of the conversation, made by the icon's host in C++ (it names the
    // conversation); the icon gives it the panel a file opens in.
    required property ConversationFilesState files
    property real popupWidth: 320
    readonly property ElegantPopup popup: filesPopup

    implicitWidth: root.files.count > 0 ? button.implicitWidth : 0
    implicitHeight: root.files.count > 0 ? button.implicitHeight : 0

    Binding {
        target: root.files
        property: "panel"
        value: AppRoot.artifactPanel
        restoreMode: Binding.RestoreNone
    }

    Item {
        objectName: "files-icon-empty"
        visible: root.files.count === 0
        width: 0
        height: 0
    }

    Rectangle {
        id: button
        objectName: "filesIconButton"
        visible: root.files.count > 0
        implicitWidth: buttonRow.implicitWidth + 16
        implicitHeight: buttonRow.implicitHeight + 12
        radius: 4
        color: tap.containsMouse ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
        Row {
            id: buttonRow
            x: 8
            y: 6
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: "paperclip"
                size: 18
                color: AppTheme.txtSecondary
            }
            Rectangle {
                objectName: "filesCountBadge"
                anchors.verticalCenter: parent.verticalCenter
                height: 18
                width: Math.max(18, badgeText.implicitWidth + 12)
                radius: 9
                color: AppTheme.accent
                Text {
                    id: badgeText
                    objectName: "filesCountText"
                    anchors.centerIn: parent
                    text: String(root.files.count)
                    textFormat: Text.PlainText
                    font: AppTheme.font(10, 700)
                    color: AppTheme.schemeOnPrimary
                }
            }
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: filesPopup.show()
        }
        T.ToolTip.visible: tap.containsMouse && !filesPopup.visible
        T.ToolTip.delay: 500
        T.ToolTip.text: qsTr("Files in this conversation")
    }

    ElegantPopup {
        id: filesPopup
        objectName: "filesPopup"
        anchorItem: button
        align: PopupAlign.End
        menuWidth: root.popupWidth
        items: []
        header: Column {
            objectName: "filesPopupBody"
            width: filesPopup.menuWidth
            padding: 8
            spacing: root.files.loading ? 8 : 0
            // Placeholders while the list loads.
            Repeater {
                model: root.files.loading ? 3 : 0
                delegate: Item {
                    objectName: "filesSkeletonRow"
                    width: filesPopup.menuWidth - 16
                    height: 28
                    readonly property color block: Qt.rgba(AppTheme.bdrNeutral.r, AppTheme.bdrNeutral.g, AppTheme.bdrNeutral.b, 0.3)
                    Rectangle { x: 8; y: 6; width: 16; height: 16; color: parent.block }
                    Rectangle { x: 36; y: 8; width: parent.width - 36 - 56; height: 12; color: parent.block }
                    Rectangle { x: parent.width - 48; y: 9; width: 40; height: 10; color: parent.block }
                }
            }
            ElegantCard {
                objectName: "filesMessageCard"
                visible: !root.files.loading && (root.files.hasError || root.files.count === 0)
                width: filesPopup.menuWidth - 16
                padding: 12
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.files.hasError ? qsTr("Couldn't load this conversation's files.") : qsTr("No files in this conversation yet.")
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 300)
                    color: AppTheme.txtSecondary
                }
            }
            Repeater {
                model: root.files.loading ? [] : root.files.rows
                delegate: Rectangle {
                    id: fileRow
                    required property var modelData
                    objectName: "fileRow"
                    width: filesPopup.menuWidth - 16
                    height: 36
                    radius: 4
                    color: rowMouse.containsMouse ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
                    Behavior on color { ColorAnimation { duration: 80 } }
                    Icon {
                        id: kindIcon
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        name: String(fileRow.modelData.icon)
                        size: 16
                        color: AppTheme.txtSecondary
                    }
                    Text {
                        objectName: "fileRowName"
                        anchors.left: kindIcon.right
                        anchors.leftMargin: 12
                        anchors.right: bound.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(fileRow.modelData.fileName)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.font(14, 500)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        id: bound
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(fileRow.modelData.boundText)
                        textFormat: Text.PlainText
                        font: AppTheme.font(12)
                        color: AppTheme.txtTertiary
                    }
                    MouseArea {
                        id: rowMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            filesPopup.dismiss()
                            root.files.open(String(fileRow.modelData.artifactId))
                        }
                    }
                }
            }
        }
    }
}
