pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One leader the user supports: the accent strip, the avatar, the name, the introduction, how
// long, and the Alerts and Edit actions.
Rectangle {
    id: root
    property var leader: ({})
    signal editTapped()
    signal alertsTapped()

    implicitHeight: column.implicitHeight
    radius: 14
    color: AppTheme.bgCard
    border.color: AppTheme.warmBorderSubtleClr
    clip: true

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 3
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: AppTheme.accent }
                GradientStop { position: 1; color: AppTheme.withOpacity(AppTheme.accent, 0.3) }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            Rectangle {
                width: 48; height: 48; radius: 24
                color: AppTheme.warmSurfaceMutedClr
                clip: true
                Text {
                    anchors.centerIn: parent
                    visible: !picture.visible
                    text: root.leader.initial ?? "?"
                    textFormat: Text.PlainText
                    font: AppTheme.font(20, 700)
                    color: AppTheme.accent
                }
                Image {
                    id: picture
                    anchors.fill: parent
                    visible: status === Image.Ready
                    source: root.leader.avatarUrl ?? ""
                    fillMode: Image.PreserveAspectCrop
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { Layout.fillWidth: true; text: root.leader.name ?? ""; textFormat: Text.PlainText; elide: Text.ElideRight; font: AppTheme.font(16, 600); color: AppTheme.txtPrimary }
                Text { Layout.fillWidth: true; text: root.leader.email ?? ""; textFormat: Text.PlainText; elide: Text.ElideRight; font: AppTheme.font(13); color: AppTheme.txtSecondary }
            }
        }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            visible: (root.leader.introduction ?? "") !== ""
            text: root.leader.introduction ?? ""
            textFormat: Text.PlainText
            font.italic: true
            font.pixelSize: 14
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppTheme.txtSecondary
        }
        Row {
            Layout.margins: 16
            spacing: 6
            Icon { anchors.verticalCenter: parent.verticalCenter; name: "clock"; size: 14; color: AppTheme.txtMuted }
            Text { objectName: "leaderDuration"; text: root.leader.durationLine ?? ""; font: AppTheme.font(13); color: AppTheme.txtMuted }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 44
            color: AppTheme.warmSurfaceMutedClr
            Rectangle { width: parent.width; height: 1; color: AppTheme.bdrHairline }
            RowLayout {
                anchors.fill: parent
                spacing: 0
                Repeater {
                    model: [{ icon: "bell", label: qsTr("Alerts"), edit: false }, { icon: "pencil", label: qsTr("Edit"), edit: true }]
                    delegate: Item {
                        id: action
                        required property var modelData
                        required property int index
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        objectName: action.modelData.edit ? "leaderEdit" : "leaderAlerts"
                        Rectangle { visible: action.index > 0; width: 1; height: parent.height - 16; y: 8; color: AppTheme.bdrHairline }
                        Row {
                            anchors.centerIn: parent
                            spacing: 6
                            Icon { anchors.verticalCenter: parent.verticalCenter; name: action.modelData.icon; size: 16; color: AppTheme.txtPrimary }
                            Text { anchors.verticalCenter: parent.verticalCenter; text: action.modelData.label; font: AppTheme.font(14, 500); color: AppTheme.txtPrimary }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: action.modelData.edit ? root.editTapped() : root.alertsTapped()
                        }
                    }
                }
            }
        }
    }
}
