pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Office

// One task on the board: the top line (progress, "Overdue"), the title, the description, the
// meta line whose pill, "No deadline" and assignee open the pickers, and up to three tags.
ElegantCard {
    id: root
    required property var look
    required property TaskBoardController controller

    readonly property color danger: OfficeLook.toneColor(OfficeTone.Danger, AppTheme.txtSecondary, AppTheme.txtTertiary, AppTheme.accent)

    objectName: "boardCard"
    tappable: true
    padding: 12
    spacing: 6
    onTapped: root.controller.openTask(root.look.taskId)

    RowLayout {
        Layout.fillWidth: true
        visible: root.look.showTopLine
        Text {
            text: root.look.percentText
            textFormat: Text.PlainText
            font: AppTheme.font(11, 600)
            color: AppTheme.txtSecondary
        }
        Item { Layout.fillWidth: true }
        Text {
            visible: root.look.overdue
            text: "Overdue"
            font: AppTheme.font(11, 700)
            color: root.danger
        }
    }
    Text {
        objectName: "boardCardTitle"
        Layout.fillWidth: true
        text: root.look.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        font.strikeout: root.look.struck
        color: AppTheme.txtPrimary
    }
    Text {
        Layout.fillWidth: true
        visible: root.look.description.length > 0
        text: root.look.description
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: AppTheme.font(12)
        color: AppTheme.txtSecondary
    }
    Flow {
        Layout.fillWidth: true
        spacing: 6
        TaskStatusPill {
            id: pill
            objectName: "boardStatusPill"
            status: root.look.status
            icon: Icons.glyph("chevronDown")
            TapHandler { onTapped: root.controller.pickStatus(root.look.taskId, pill) }
        }
        TaskMetaSeparator {}
        TaskMetaIconLabel {
            objectName: "boardDueLabel"
            visible: root.look.duePart !== BoardDuePart.NoDue
            height: pill.implicitHeight
            icon: Icons.glyph("calendar")
            label: root.look.dueText
            tone: root.look.duePart === BoardDuePart.NoDeadline ? AppTheme.txtTertiary
                : root.look.overdue ? root.danger : AppTheme.txtSecondary
            emphasis: root.look.duePart === BoardDuePart.Due && root.look.overdue
            TapHandler {
                enabled: root.look.duePart === BoardDuePart.NoDeadline
                onTapped: root.controller.pickDueDate(root.look.taskId)
            }
        }
        TaskMetaSeparator {}
        TaskMetaIconLabel {
            objectName: "boardAssignee"
            height: pill.implicitHeight
            icon: Icons.glyph("user")
            label: root.look.assigneeName
            tone: root.look.assigneeMuted ? AppTheme.txtTertiary : AppTheme.txtSecondary
            TapHandler { onTapped: root.controller.pickAssignee(root.look.taskId) }
        }
    }
    TaskTagChipRow {
        Layout.fillWidth: true
        most: 3
        tags: root.look.allTags
    }
}
