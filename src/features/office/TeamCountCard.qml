import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Office

// One count of the team page's row: the number large in its tone above its label.
ElegantCard {
    id: root
    property string label
    property int count: 0
    property int tone: TeamTone.Primary
    objectName: "teamCount_" + root.label
    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitHeight: 72
    padding: 10
    TeamTag { id: toneOf; visible: false; tone: root.tone }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            objectName: "countValue"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: String(root.count)
            textFormat: Text.PlainText
            font: AppTheme.font(22, 700)
            color: toneOf.toneColor
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.font(12, 500)
            color: AppTheme.txtSecondary
        }
    }
}
