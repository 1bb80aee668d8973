pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The setup progress: the percentage, the bar (its fill animated over 300 ms and cut at the
// track's end) and one chip per step.
Column {
    id: root
    objectName: "onboardingProgress"
    property string percentText
    property real fraction: 0
    property var chips: []

    spacing: 12

    StepListColours { id: colours }

    Item {
        width: root.width
        height: title.implicitHeight
        Text {
            id: title
            text: "Setup Progress"
            textFormat: Text.PlainText
            font: AppTheme.font(14, 600, 0)
            color: AppTheme.txtPrimary
        }
        Text {
            objectName: "progressPercent"
            anchors.right: parent.right
            text: root.percentText
            textFormat: Text.PlainText
            font: AppTheme.font(14, 600, 0)
            color: AppTheme.schemePrimary
        }
    }
    Rectangle {
        objectName: "progressTrack"
        width: root.width
        height: 6
        radius: 3
        color: AppTheme.onboardingTrack
        clip: true
        Rectangle {
            objectName: "progressFill"
            height: parent.height
            radius: 3
            width: parent.width * Math.min(1, Math.max(0, root.fraction))
            Behavior on width { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AppTheme.schemePrimary }
                GradientStop { position: 1; color: AppTheme.accentDeep }
            }
        }
    }
    Flickable {
        width: root.width
        height: 36
        contentWidth: chipRow.implicitWidth
        contentHeight: 36
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Row {
            id: chipRow
            spacing: 8
            Repeater {
                model: root.chips
                delegate: Rectangle {
                    id: chip
                    required property var modelData
                    objectName: "stepChip_" + chip.modelData.stepId
                    readonly property color tint: colours.colour(chip.modelData.tone)
                    height: 32
                    y: 2
                    width: chipContent.implicitWidth + 24
                    radius: 16
                    color: chip.modelData.current ? AppTheme.withOpacity(AppTheme.schemePrimary, 0.08)
                                                  : colours.fill(chip.modelData.tone)
                    border.width: chip.modelData.current ? 1.5 : 0.5
                    border.color: chip.modelData.current ? AppTheme.withOpacity(AppTheme.schemePrimary, 0.25)
                                                         : colours.border(chip.modelData.tone)
                    Behavior on color { ColorAnimation { duration: 150 } }
                    Row {
                        id: chipContent
                        anchors.centerIn: parent
                        spacing: 6
                        Item {
                            width: 14
                            height: 14
                            anchors.verticalCenter: parent.verticalCenter
                            CircularLoader {
                                anchors.centerIn: parent
                                visible: chip.modelData.indicator === StepListLook.IndicatorSpinner
                                size: 12
                                strokeWidth: 1.5
                                color: chip.tint
                            }
                            Icon {
                                anchors.centerIn: parent
                                visible: chip.modelData.indicator === StepListLook.IndicatorCheck
                                         || chip.modelData.indicator === StepListLook.IndicatorSkip
                                         || chip.modelData.indicator === StepListLook.IndicatorError
                                size: 14
                                name: chip.modelData.indicator === StepListLook.IndicatorCheck ? "check"
                                    : chip.modelData.indicator === StepListLook.IndicatorSkip ? "skipForward" : "circleAlert"
                                color: chip.modelData.indicator === StepListLook.IndicatorCheck ? AppTheme.successClr
                                     : chip.modelData.indicator === StepListLook.IndicatorSkip ? AppTheme.txtTertiary : AppTheme.criticalRed
                            }
                            Rectangle {
                                anchors.fill: parent
                                visible: chip.modelData.indicator === StepListLook.IndicatorNumber
                                radius: 7
                                color: chip.modelData.current ? chip.tint : AppTheme.transparent
                                border.width: chip.modelData.current ? 0 : 1.5
                                border.color: chip.modelData.current ? AppTheme.transparent
                                              : (chip.modelData.tone === StepListLook.Secondary ? AppTheme.txtTertiary : chip.tint)
                                Text {
                                    anchors.centerIn: parent
                                    text: chip.modelData.number
                                    textFormat: Text.PlainText
                                    font: AppTheme.font(8, 600, 0)
                                    color: chip.modelData.current ? AppTheme.white
                                         : (chip.modelData.tone === StepListLook.Secondary ? AppTheme.txtTertiary : chip.tint)
                                }
                            }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.title
                            textFormat: Text.PlainText
                            font: AppTheme.font(12, chip.modelData.medium ? 500 : 400, 0)
                            color: chip.tint
                        }
                    }
                }
            }
        }
    }
}
