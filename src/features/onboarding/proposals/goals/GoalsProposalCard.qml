import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One proposed goal: a tick box, the title, the metric chip and the rationale in a tinted box
// (each only when not empty). A selected card is tinted with the accent; an unselected striped
// one gets a faint background. A tap on the card or its box toggles it.
Rectangle {
    id: root
    property var card: ({})
    signal toggled()

    readonly property bool selected: root.card.selected === true
    readonly property string metric: root.card.metric ?? ""
    readonly property string rationale: root.card.rationale ?? ""

    implicitHeight: column.implicitHeight + 28
    radius: 12
    readonly property color indigo: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
    color: root.selected ? AppTheme.withOpacity(root.indigo, 0.05)
         : root.card.striped === true ? AppTheme.withOpacity(AppTheme.txtPrimary, 0.04) : AppTheme.transparent
    border.width: 1
    border.color: root.selected ? AppTheme.withOpacity(root.indigo, 0.2) : AppTheme.bdrLight
    Behavior on color { ColorAnimation { duration: 150 } }
    Behavior on border.color { ColorAnimation { duration: 150 } }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled()
    }
    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            objectName: "cardTick"
            Layout.alignment: Qt.AlignTop
            implicitWidth: 20
            implicitHeight: 20
            radius: 5
            color: root.selected ? AppTheme.accent : AppTheme.transparent
            border.width: root.selected ? 0 : 1.5
            border.color: AppTheme.bdrStrong
            Behavior on color { ColorAnimation { duration: 150 } }
            Icon {
                anchors.centerIn: parent
                visible: root.selected
                name: "check"
                size: 14
                color: AppTheme.onAccent
            }
        }
        ColumnLayout {
            id: column
            Layout.fillWidth: true
            spacing: 6
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Text {
                    objectName: "cardTitle"
                    width: Math.min(implicitWidth, parent.width)
                    wrapMode: Text.Wrap
                    text: root.card.title ?? ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, 700, 0)
                    color: AppTheme.txtPrimary
                }
                GoalsMetricChip {
                    objectName: "cardMetric"
                    visible: root.metric.length > 0
                    text: root.metric
                }
            }
            Rectangle {
                objectName: "cardRationale"
                visible: root.rationale.length > 0
                Layout.fillWidth: true
                implicitHeight: rationaleText.implicitHeight + 16
                radius: 8
                color: AppTheme.withOpacity(AppTheme.accent, 0.06)
                Text {
                    id: rationaleText
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 10
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.Wrap
                    text: root.rationale
                    textFormat: Text.PlainText
                    font: AppTheme.bodySmall
                    color: AppTheme.txtSecondary
                }
            }
        }
    }
}
