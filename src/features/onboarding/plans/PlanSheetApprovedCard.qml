pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// An approved plan sheet: its title with the locked-in line.
Item {
    id: root
    property PlanSheetState sheet: null

    implicitHeight: card.implicitHeight

    ElegantCard {
        id: card
        objectName: "sheetApprovedCard"
        width: root.width
        padding: 20
        accent: AppTheme.toneColor(ElegantTone.Success)
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Icon {
                Layout.alignment: Qt.AlignTop
                name: "circleCheck"
                size: 20
                color: AppTheme.toneColor(ElegantTone.Success)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    spacing: 6
                    Icon {
                        visible: !!root.sheet && root.sheet.isContentPlan
                        name: "fileText"
                        size: 16
                        color: AppTheme.txtSecondary
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: root.sheet ? root.sheet.title : ""
                        textFormat: Text.PlainText
                        font: AppTheme.font(16, 600, 0)
                        color: AppTheme.txtPrimary
                    }
                }
                Text {
                    objectName: "sheetStatusLine"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: root.sheet ? root.sheet.statusLine : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 400, 0)
                    color: AppTheme.txtSecondary
                }
            }
        }
    }
}
