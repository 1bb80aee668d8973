pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// One template of a list: the name (its whole text on a 500 ms hover), the subtitle, the
// status chip with its tooltips, and the overflow button that opens the row's menu. The row
// itself takes no tap.
Item {
    id: root
    objectName: "templateRow_" + root.index
    required property int index
    required property string templateId
    required property string name
    required property string subtitle
    required property string chipLabel
    required property color chipBackground
    required property color chipText
    required property string chipReason
    required property string chipTooltip
    required property string editLabel
    required property bool editEnabled
    required property bool odd
    required property bool chipNeutral
    signal menuRequested(int row, Item anchor)

    implicitHeight: card.height + 8

    Rectangle {
        id: card
        x: 16
        width: root.width - 32
        height: 68
        radius: 8
        color: AppTheme.bgCard
        border.width: 0.5
        border.color: AppTheme.bdrHairline
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: root.odd ? AppTheme.subtleOverlay(0.025, AppTheme.isDark) : "transparent"
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "templateName"
                    Layout.fillWidth: true
                    text: root.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(15, 600)
                    HoverHandler { id: nameHover }
                    ToolTip.visible: nameHover.hovered && root.name.length > 0
                    ToolTip.delay: 500
                    ToolTip.text: root.name
                }
                Text {
                    objectName: "templateSubtitle"
                    Layout.fillWidth: true
                    text: root.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.txtSecondary
                    font: AppTheme.font(13, 300)
                }
            }
            Rectangle {
                objectName: "templateChip"
                Layout.preferredHeight: 24
                Layout.preferredWidth: chipText.implicitWidth + 20
                radius: 12
                color: root.chipNeutral ? AppTheme.withOpacity(AppTheme.bdrNeutral, 0.1) : root.chipBackground
                Text {
                    id: chipText
                    anchors.centerIn: parent
                    text: root.chipLabel
                    textFormat: Text.PlainText
                    color: root.chipNeutral ? AppTheme.txtTertiary : root.chipText
                    font: AppTheme.font(12, 600)
                }
                HoverHandler { id: chipHover }
                ToolTip.visible: chipHover.hovered && (root.chipTooltip.length > 0 || root.chipReason.length > 0)
                ToolTip.delay: 300
                ToolTip.text: root.chipTooltip.length > 0 ? root.chipTooltip : root.chipReason
            }
            Item {
                id: overflow
                objectName: "templateMenuButton"
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                Icon {
                    anchors.centerIn: parent
                    name: "moreVertical"
                    size: 18
                    color: AppTheme.txtTertiary
                }
                TapHandler { onTapped: root.menuRequested(root.index, overflow) }
            }
        }
    }
}
