pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One broadcast of the history: its title and status badge, who started it, the post counts and
// its age. A card without a saga takes no tap.
Rectangle {
    id: root
    required property int index
    required property string title
    required property string starter
    required property string initial
    required property string badgeText
    required property color badgeColor
    required property bool badgeNeutral
    required property string badgeIcon
    required property var chips
    required property string age
    required property bool tappable
    signal opened(int row)
    readonly property color badgeTint: root.badgeNeutral ? AppTheme.txtSecondary : root.badgeColor

    objectName: "sagaCard_" + root.index
    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: AppTheme.bgCard
    border.width: 0.5
    border.color: AppTheme.bdrHairline

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "sagaTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: AppTheme.txtPrimary
                font: AppTheme.font(16, 600)
            }
            Rectangle {
                objectName: "sagaBadge"
                radius: 12
                color: Qt.rgba(root.badgeTint.r, root.badgeTint.g, root.badgeTint.b, 0.1)
                implicitWidth: badgeRow.implicitWidth + 16
                implicitHeight: badgeRow.implicitHeight + 6
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 4
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: root.badgeIcon
                        size: 12
                        color: root.badgeTint
                    }
                    Text {
                        objectName: "sagaBadgeText"
                        text: root.badgeText
                        textFormat: Text.PlainText
                        color: root.badgeTint
                        font: AppTheme.font(12, 600)
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                width: 24
                height: 24
                radius: 12
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "#3D4A94" }
                    GradientStop { position: 1; color: "#6A3D94" }
                }
                Text {
                    anchors.centerIn: parent
                    text: root.initial
                    textFormat: Text.PlainText
                    color: "white"
                    font: AppTheme.font(12, 600)
                }
            }
            Text {
                objectName: "sagaStarter"
                Layout.fillWidth: true
                text: root.starter
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.txtSecondary
                font: AppTheme.font(13)
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 12
            Repeater {
                model: root.chips
                delegate: Row {
                    id: chip
                    required property var modelData
                    objectName: "sagaChip"
                    spacing: 4
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: chip.modelData.icon
                        size: 12
                        color: chip.modelData.neutral ? AppTheme.txtSecondary : chip.modelData.color
                    }
                    Text {
                        text: chip.modelData.text
                        textFormat: Text.PlainText
                        color: chip.modelData.neutral ? AppTheme.txtSecondary : chip.modelData.color
                        font: AppTheme.font(12)
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            Icon {
                name: "clock"
                size: 12
                color: AppTheme.txtTertiary
            }
            Text {
                objectName: "sagaAge"
                Layout.fillWidth: true
                text: root.age
                textFormat: Text.PlainText
                color: AppTheme.txtTertiary
                font: AppTheme.font(12)
            }
            Icon {
                name: "chevronRight"
                size: 16
                color: AppTheme.txtTertiary
            }
        }
    }
    TapHandler {
        enabled: root.tappable
        onTapped: root.opened(root.index)
    }
}
