pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The top of an open plan sheet's card: its title (with the content plan's glyph) and the goals
// it serves.
Item {
    id: root
    property PlanSheetState sheet: null

    implicitHeight: column.implicitHeight + 24 + 16

    PlanSheetSlice {
        anchors.fill: parent
        roundTop: true
    }
    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Icon {
                visible: !!root.sheet && root.sheet.isContentPlan
                name: "fileText"
                size: 20
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "sheetTitle"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: root.sheet ? root.sheet.title : ""
                textFormat: Text.PlainText
                font: AppTheme.font(20, 600, 0)
                color: AppTheme.txtPrimary
            }
        }
        PlanSheetGoalChips {
            objectName: "sheetGoalChips"
            Layout.topMargin: 8
            names: root.sheet ? root.sheet.goalChips : []
        }
    }
}
