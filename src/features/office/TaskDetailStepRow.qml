pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One step of a task: its checkbox, its title (struck through once done or cancelled) and,
// for a step with steps of its own, its completion.
Rectangle {
    id: root
    property var step: ({})
    signal toggled()
    signal opened()

    objectName: "stepRow_" + (root.step.taskId ?? "")
    implicitHeight: 44
    radius: 8
    color: rowHover.hovered ? AppTheme.bgSecondary : AppTheme.transparent
    HoverHandler { id: rowHover }
    TapHandler { onTapped: root.opened() }
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 10
        Rectangle {
            objectName: "stepCheck_" + (root.step.taskId ?? "")
            implicitWidth: 20
            implicitHeight: 20
            radius: 5
            color: root.step.done ? AppTheme.successClr : AppTheme.transparent
            border.width: root.step.done ? 0 : 1.5
            border.color: AppTheme.bdrMedium
            Icon {
                anchors.centerIn: parent
                visible: root.step.done === true
                name: "check"
                size: 14
                color: AppTheme.schemeOnPrimary
            }
            TapHandler { onTapped: root.toggled() }
        }
        Text {
            id: stepTitle
            readonly property font baseFont: AppTheme.font(14)
            Layout.fillWidth: true
            text: root.step.title ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Qt.font({ family: stepTitle.baseFont.family, pixelSize: stepTitle.baseFont.pixelSize,
                            weight: stepTitle.baseFont.weight, strikeout: root.step.struck === true })
            color: root.step.struck ? AppTheme.txtTertiary : AppTheme.txtPrimary
        }
        ElegantToneChip {
            visible: root.step.hasPercent === true
            label: root.step.percentLabel ?? ""
            tone: root.step.percentTone ?? ElegantTone.Neutral
        }
    }
}
