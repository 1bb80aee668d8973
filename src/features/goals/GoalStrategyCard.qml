pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One strategy inside a goal card: its title, status chip, the other goals it serves and its
// last review. The whole card opens the strategy; hovering raises its tint.
Rectangle {
    id: root
    property string strategyId
    property string title
    property string chipLabel
    property int chipTone: ElegantTone.Neutral
    property string alsoServes
    property string reviewed
    property int reviewedTone: ElegantTone.Neutral
    signal opened(string strategyId)

    objectName: "strategyCard_" + root.strategyId
    implicitHeight: column.implicitHeight + 20
    radius: 8
    color: AppTheme.withOpacity(AppTheme.txtTertiary, hover.containsMouse ? 0.05 : 0.02)
    Behavior on color { ColorAnimation { duration: 120 } }

    ColumnLayout {
        id: column
        x: 12
        y: 10
        width: root.width - 24
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "strategyTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.txtPrimary
                font: AppTheme.font(14, 600)
            }
            ElegantToneChip {
                objectName: "strategyChip"
                label: root.chipLabel
                tone: root.chipTone
            }
        }
        Text {
            objectName: "alsoServes"
            Layout.fillWidth: true
            visible: root.alsoServes.length > 0
            text: qsTr("Also serves: ") + root.alsoServes
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppTheme.txtSecondary
            font: AppTheme.font(12, 400)
        }
        ElegantToneChip {
            objectName: "reviewedChip"
            visible: root.reviewed.length > 0
            label: root.reviewed
            tone: root.reviewedTone
        }
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.opened(root.strategyId)
    }
}
