import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// A date the user added: always drawn as kept, with no tick box: the calendar mark, the title
// (one line) with "Added by you", the date and its recurrence, the note, and the remove button.
// date: id, title, line, notes.
Rectangle {
    id: root
    property var date: ({})
    readonly property color indigo: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
    signal removeClicked()

    implicitHeight: inner.implicitHeight + 28
    radius: 8
    color: AppTheme.withOpacity(root.indigo, 0.05)
    border.width: 1
    border.color: AppTheme.withOpacity(root.indigo, 0.20)
    Row {
        id: inner
        x: 16
        y: 14
        width: root.width - 32
        spacing: 12
        Icon {
            name: "calendar"
            size: 18
            color: root.indigo
        }
        Column {
            width: inner.width - 12 - 18 - 12 - 28
            spacing: 4
            Row {
                width: parent.width
                spacing: 8
                Text {
                    objectName: "customTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - addedChip.width - 8)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: root.date.title ?? ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 700, 0)
                    color: AppTheme.txtPrimary
                }
                ElegantToneChip {
                    id: addedChip
                    objectName: "addedByYou"
                    anchors.verticalCenter: parent.verticalCenter
                    label: "Added by you"
                    tone: ElegantTone.Info
                }
            }
            Text {
                objectName: "customLine"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.date.line ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(13, 400, 0)
                color: AppTheme.txtSecondary
            }
            Text {
                objectName: "customNotes"
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: root.date.notes ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(14, 300, 0)
                color: AppTheme.txtSecondary
            }
        }
        Item {
            objectName: "customRemove"
            width: 28
            height: 28
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: removeMouse.containsMouse ? AppTheme.textActionHover : AppTheme.transparent
            }
            Icon {
                anchors.centerIn: parent
                name: "close"
                size: 16
                color: AppTheme.txtTertiary
            }
            MouseArea {
                id: removeMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.removeClicked()
            }
            ToolTip.visible: removeMouse.containsMouse
            ToolTip.text: "Remove"
        }
    }
}
