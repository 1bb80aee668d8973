import QtQuick
import Morvane
import Morvane.Onboarding

// One proposed date, shaped like the goals page's proposal card: the tick box, the title in bold,
// the date (or "Date to confirm") with the priority chip, the category and recurrence line, and
// the notes. Ticked cards are tinted with the indigo, unticked odd rows shaded; a tap anywhere or
// on the box toggles it.
// card: id, title, dateText, chipLabel (empty for none), chipTone, meta, notes, ticked, striped.
Rectangle {
    id: root
    property var card: ({})
    readonly property bool ticked: root.card.ticked ?? false
    readonly property color indigo: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
    signal toggled()

    implicitHeight: inner.implicitHeight + 28
    radius: 8
    color: root.ticked ? AppTheme.withOpacity(root.indigo, 0.05)
         : root.card.striped ? AppTheme.withOpacity(AppTheme.bgSecondary, 0.04) : AppTheme.transparent
    border.width: 1
    border.color: root.ticked ? AppTheme.withOpacity(root.indigo, 0.20) : AppTheme.bdrLight
    Behavior on color { ColorAnimation { duration: 150 } }
    Behavior on border.color { ColorAnimation { duration: 150 } }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled()
    }
    Row {
        id: inner
        x: 16
        y: 14
        width: root.width - 32
        spacing: 12
        OnboardingTickBox {
            objectName: "dateTick"
            checked: root.ticked
            onToggled: root.toggled()
        }
        Column {
            width: inner.width - 12 - 20
            spacing: 4
            Text {
                objectName: "dateTitle"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.card.title ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(16, 700, 0)
                color: AppTheme.txtPrimary
            }
            Row {
                spacing: 8
                Text {
                    objectName: "dateWhen"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.card.dateText ?? ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 700, 0)
                    color: AppTheme.txtSecondary
                }
                ElegantToneChip {
                    objectName: "priorityChip"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: (root.card.chipLabel ?? "").length > 0
                    label: root.card.chipLabel ?? ""
                    tone: root.card.chipTone ?? ElegantTone.Neutral
                }
            }
            Text {
                objectName: "dateMeta"
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: root.card.meta ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(12, 400, 0)
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "dateNotes"
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: root.card.notes ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(14, 300, 0)
                color: AppTheme.txtSecondary
            }
        }
    }
}
