pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// One round dot per goal, 8 apart, scrolling sideways: ratified filled green with a check,
// skipped an accent ring with an accent mark, the active goal filled accent, the others a
// subtle ring. A watch goal's dot is larger (36, else 32) and carries the watch mark whatever
// its status. The active dot has a 2 px border and a soft shadow, the others 1.5 px. Hovering
// shows the goal's name and its status after 500 ms; a tap reports the dot's index.
Flickable {
    id: root
    objectName: "goalDotsRow"
    property var goals: []
    signal dotTapped(int index)

    implicitWidth: dots.implicitWidth + 32
    implicitHeight: 52
    contentWidth: dots.implicitWidth + 32
    contentHeight: height
    clip: true
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds

    Row {
        id: dots
        x: 16
        height: root.height
        spacing: 8
        Repeater {
            model: root.goals.length
            delegate: Item {
                id: dot
                required property int index
                readonly property var goal: root.goals[dot.index] ?? ({})
                readonly property int mark: dot.goal.mark ?? OnboardingStrategizeController.ReadyToPlan
                readonly property bool active: dot.goal.active === true
                readonly property bool ratified: dot.mark === OnboardingStrategizeController.LockedIn
                readonly property bool skipped: dot.mark === OnboardingStrategizeController.SkippedGoal
                readonly property bool filled: dot.ratified || dot.mark === OnboardingStrategizeController.ActiveGoal
                readonly property real size: dot.goal.vigilance === true ? 36 : 32
                objectName: "goalDot_" + dot.index
                width: dot.size
                height: dots.height

                BoxShadow {
                    anchors.fill: circle
                    visible: dot.active
                    radius: circle.radius
                    shadows: [{ color: AppTheme.withOpacity(circle.border.color, 0.28), x: 0, y: 2, blur: 8, spread: 0 }]
                }
                Rectangle {
                    id: circle
                    objectName: "dotCircle"
                    anchors.centerIn: parent
                    width: dot.size
                    height: dot.size
                    radius: dot.size / 2
                    color: dot.ratified ? AppTheme.toneColor(ElegantTone.Success)
                         : dot.filled ? AppTheme.accent : AppTheme.transparent
                    border.width: dot.active ? 2 : 1.5
                    border.color: dot.ratified ? AppTheme.toneColor(ElegantTone.Success)
                                : dot.skipped ? AppTheme.withOpacity(AppTheme.accent, 0.45)
                                : dot.filled ? AppTheme.accent : AppTheme.warmBorderSubtleClr
                    Behavior on color { ColorAnimation { duration: 200 } }
                    Behavior on border.color { ColorAnimation { duration: 200 } }
                    Icon {
                        objectName: "dotIcon"
                        anchors.centerIn: parent
                        name: dot.goal.vigilance === true ? "eye" : dot.ratified ? "check" : dot.skipped ? "skipForward" : "target"
                        size: dot.goal.vigilance === true ? 16 : 14
                        color: dot.filled ? AppTheme.onAccent : dot.skipped ? AppTheme.accent : AppTheme.txtSecondary
                    }
                }
                HoverHandler { id: hover }
                ToolTip.visible: hover.hovered
                ToolTip.delay: 500
                ToolTip.text: dot.goal.tooltip ?? ""
                MouseArea {
                    anchors.fill: circle
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.dotTapped(dot.index)
                }
            }
        }
    }
}
