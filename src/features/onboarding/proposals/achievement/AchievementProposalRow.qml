import QtQuick
import Morvane
import Morvane.Onboarding

// One proposed outcome: a clean card with the tick box, the title in bold and its confidence dot
// (6 px: green when sure, orange when not, none at 0), and the rationale in a box tinted with the
// accent when there is one. The box reports its own new value; a tap elsewhere the opposite.
// row: title, rationale, dot (an OnboardingAchievementController.Dot), ticked.
Item {
    id: root
    property var row: ({})
    readonly property bool ticked: root.row.ticked ?? false
    readonly property int dot: root.row.dot ?? OnboardingAchievementController.None
    signal toggledTo(bool value)

    implicitHeight: inner.implicitHeight + 28
    DecoratedBox {
        anchors.fill: parent
        decoration: AppTheme.cleanCardDecorationThemed({ borderRadius: 8 }, AppTheme.isDark)
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggledTo(!root.ticked)
    }
    Row {
        id: inner
        x: 16
        y: 14
        width: root.width - 32
        spacing: 12
        OnboardingTickBox {
            objectName: "outcomeTick"
            checked: root.ticked
            onToggled: root.toggledTo(!root.ticked)
        }
        Column {
            width: inner.width - 12 - 20
            spacing: 8
            Row {
                width: parent.width
                spacing: 8
                Text {
                    objectName: "outcomeTitle"
                    width: Math.min(implicitWidth, parent.width - 14)
                    wrapMode: Text.Wrap
                    text: root.row.title ?? ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 700, 0)
                    color: AppTheme.txtPrimary
                }
                Rectangle {
                    objectName: "confidenceDot"
                    visible: root.dot !== OnboardingAchievementController.None
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: root.dot === OnboardingAchievementController.Sure ? AppTheme.successClr : AppTheme.warningClr
                }
            }
            Rectangle {
                objectName: "outcomeRationale"
                visible: (root.row.rationale ?? "").length > 0
                width: parent.width
                height: visible ? rationale.implicitHeight + 16 : 0
                radius: 6
                color: AppTheme.withOpacity(AppTheme.accent, 0.07)
                Text {
                    id: rationale
                    x: 10
                    y: 8
                    width: parent.width - 20
                    wrapMode: Text.Wrap
                    text: root.row.rationale ?? ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, 400, 0)
                    color: AppTheme.txtSecondary
                }
            }
        }
    }
}
