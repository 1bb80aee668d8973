import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// The audio view's scrubber: a slider over the duration (disabled while it is unknown) that
// seeks as it is moved, with the position at the left and the duration at the right below it.
ColumnLayout {
    id: root
    objectName: "audioScrubber"
    property MediaPlayback playback: null
    spacing: 2

    Slider {
        id: slider
        objectName: "scrubberSlider"
        Layout.fillWidth: true
        from: 0
        to: root.playback ? root.playback.maximum : 1
        value: root.playback ? root.playback.value : 0
        enabled: root.playback !== null && root.playback.scrubbable
        onMoved: if (root.playback) root.playback.seekTo(slider.value)

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: 3
            radius: 1.5
            color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.15)
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 1.5
                color: AppTheme.accent
            }
        }
        handle: Item {
            x: slider.leftPadding + slider.visualPosition * slider.availableWidth - width / 2
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 28
            height: 28
            // The touch halo.
            Rectangle {
                anchors.centerIn: parent
                width: 28
                height: 28
                radius: 14
                color: AppTheme.withOpacity(AppTheme.accent, 0.12)
                visible: slider.pressed
            }
            Rectangle {
                anchors.centerIn: parent
                width: 12
                height: 12
                radius: 6
                color: AppTheme.accent
                opacity: slider.enabled ? 1.0 : 0.5
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        Text {
            objectName: "scrubberPosition"
            text: root.playback ? root.playback.positionText : "00:00"
            textFormat: Text.PlainText
            font: AppTheme.bodySmall
            color: AppTheme.txtSecondary
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "scrubberDuration"
            text: root.playback ? root.playback.durationText : "00:00"
            textFormat: Text.PlainText
            font: AppTheme.bodySmall
            color: AppTheme.txtSecondary
        }
    }
}
