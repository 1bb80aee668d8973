import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.SidePanel

// One slider row of the video editor: icon, label, slider, value text and, for a music track,
// a remove button.
RowLayout {
    id: root
    property string iconName
    property string label
    property real from: 0
    property real to: 1
    property real value: 0
    property string valueText
    property color accent: AppTheme.accent
    property bool removable: false
    signal moved(real value)
    signal removed()
    spacing: 8

    Icon {
        name: root.iconName
        size: 15
        color: AppTheme.txtSecondary
    }
    Text {
        Layout.preferredWidth: 72
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: AppTheme.bodySmall
        color: AppTheme.txtSecondary
    }
    Slider {
        id: slider
        objectName: "slider"
        Layout.fillWidth: true
        from: root.from
        to: root.to
        value: Math.max(root.from, Math.min(root.to, root.value))
        onMoved: root.moved(slider.value)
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
                color: root.accent
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * slider.availableWidth - width / 2
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: 12
            height: 12
            radius: 6
            color: root.accent
        }
    }
    Text {
        objectName: "valueText"
        Layout.preferredWidth: 46
        horizontalAlignment: Text.AlignRight
        text: root.valueText
        textFormat: Text.PlainText
        font: AppTheme.bodySmall
        color: AppTheme.txtTertiary
    }
    MediaIconButton {
        objectName: "removeButton"
        visible: root.removable
        iconName: "close"
        size: 15
        color: AppTheme.txtSecondary
        tooltip: "Remove"
        onTapped: root.removed()
    }
}
