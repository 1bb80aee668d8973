pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Morvane
import Morvane.SidePanel

// Edit or preview of a markdown document: two chips in a small box.
Rectangle {
    id: root
    property ArtifactPanelFrame frame: null

    implicitWidth: chips.implicitWidth + 4
    implicitHeight: 26
    radius: 6
    color: AppTheme.subtleOverlay(0.04, AppTheme.isDark)
    border.width: 0.5
    border.color: AppTheme.bdrHairline

    Row {
        id: chips
        anchors.centerIn: parent
        spacing: 2
        Repeater {
            model: [
                { mode: ArtifactViewMode.Edit, icon: "pencil", tip: qsTr("Edit"), name: "panelEditChip" },
                { mode: ArtifactViewMode.Preview, icon: "eye", tip: qsTr("Preview"), name: "panelPreviewChip" }
            ]
            delegate: Rectangle {
                id: chip
                required property var modelData
                readonly property bool selected: !!root.frame && root.frame.viewMode === chip.modelData.mode
                objectName: chip.modelData.name
                width: 28
                height: 22
                radius: 5
                color: chip.selected ? AppTheme.documentCanvas : "transparent"
                Icon {
                    anchors.centerIn: parent
                    name: chip.modelData.icon
                    size: 17
                    color: chip.selected ? AppTheme.txtPrimary : AppTheme.txtSecondary
                }
                MouseArea {
                    id: chipMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: if (root.frame) root.frame.viewMode = chip.modelData.mode
                }
                T.ToolTip.visible: chipMouse.containsMouse
                T.ToolTip.delay: 400
                T.ToolTip.text: chip.modelData.tip
            }
        }
    }
}
