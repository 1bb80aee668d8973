import QtQuick
import Morvane

// A filter chip in the task look (the document picker's kind filter): the accent when selected,
// a neutral outline when not. The whole chip takes taps.
Rectangle {
    id: root
    property string label
    property bool selected: false
    signal tapped()

    objectName: "kindFilterChip"
    implicitWidth: text.implicitWidth + 20
    implicitHeight: text.implicitHeight + 10
    radius: 4
    color: root.selected ? AppTheme.withOpacity(AppTheme.accent, 0.12) : "transparent"
    border.width: 0.5
    border.color: root.selected ? AppTheme.withOpacity(AppTheme.accent, 0.40) : AppTheme.bdrNeutral
    Behavior on color { ColorAnimation { duration: 80 } }
    Behavior on border.color { ColorAnimation { duration: 80 } }

    Text {
        id: text
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
        font.weight: root.selected ? Font.DemiBold : Font.Medium
        color: root.selected ? AppTheme.accent : AppTheme.txtSecondary
        Behavior on color { ColorAnimation { duration: 80 } }
    }
    TapHandler { onTapped: root.tapped() }
}
