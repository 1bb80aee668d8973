pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Supporters

// One supporter: the initial in a ring of the status tone, the name, the e-mail, the level and
// status badges and the tags.
ElegantCard {
    id: root
    required property int index
    required property string name
    required property string email
    required property string initial
    required property string levelLabel
    required property int levelTone
    required property string statusText
    required property int statusTone
    required property var tags

    objectName: "supporterCard_" + index
    tappable: true
    padding: 14
    implicitHeight: row.implicitHeight + 28

    RowLayout {
        id: row
        width: parent.width
        spacing: 12
        SupporterBadge { id: statusColour; visible: false; tone: root.statusTone }
        Rectangle {
            Layout.alignment: Qt.AlignTop
            width: 44; height: 44; radius: 22
            color: AppTheme.withOpacity(statusColour.toneColor, 0.12)
            border.color: statusColour.toneColor
            border.width: 2
            Text {
                anchors.centerIn: parent
                text: root.initial
                textFormat: Text.PlainText
                font: AppTheme.font(18, 700)
                color: statusColour.toneColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: root.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(15, 700)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                text: root.email
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(13)
                color: AppTheme.txtSecondary
            }
            Row {
                spacing: 6
                SupporterBadge { label: root.levelLabel; tone: root.levelTone }
                SupporterBadge { label: root.statusText; tone: root.statusTone }
            }
            Flow {
                Layout.fillWidth: true
                visible: root.tags.length > 0
                spacing: 6
                Repeater {
                    model: root.tags
                    delegate: ElegantToneChip {
                        required property string modelData
                        label: modelData
                    }
                }
            }
        }
        Icon { name: "chevronRight"; size: 18; color: AppTheme.txtMuted }
    }
}
