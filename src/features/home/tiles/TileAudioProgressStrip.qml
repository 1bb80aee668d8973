pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The progress of the playing row: its title and times, and a slider that seeks while dragged
// and on release (disabled while the duration is unknown).
Rectangle {
    id: root
    required property RichTileModel tile
    property color accent: AppTheme.accent
    objectName: "audioProgressStrip"
    color: AppTheme.subtleOverlay(0.04, AppTheme.isDark)
    implicitHeight: column.implicitHeight + 16

    ColumnLayout {
        id: column
        x: 16
        y: 8
        width: root.width - 32
        spacing: 2
        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "progressTitle"
                Layout.fillWidth: true
                text: root.tile.progressTitle
                textFormat: Text.PlainText
                font: AppTheme.font(12, 500)
                color: AppTheme.txtPrimary
                elide: Text.ElideRight
            }
            Text {
                objectName: "progressTime"
                text: root.tile.progressTime
                textFormat: Text.PlainText
                font: AppTheme.font(11, 500)
                color: AppTheme.txtSecondary
            }
        }
        Slider {
            id: slider
            objectName: "progressSlider"
            Layout.fillWidth: true
            implicitHeight: 20
            from: 0
            to: root.tile.progressTo
            enabled: root.tile.progressEnabled
            padding: 0
            onMoved: root.tile.seek(slider.value)
            onPressedChanged: if (!slider.pressed) root.tile.seek(slider.value)
            background: Rectangle {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: 3
                radius: 1.5
                color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: 1.5
                    color: root.accent
                }
            }
            handle: Rectangle {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 10
                height: 10
                radius: 5
                color: slider.enabled ? root.accent : AppTheme.subtleOverlay(0.2, AppTheme.isDark)
            }
        }
        // The player's position, except while the thumb is held.
        Binding {
            target: slider
            property: "value"
            value: slider.to > 0 ? Math.min(root.tile.progressValue, slider.to) : 0
            when: !slider.pressed
        }
    }
}
