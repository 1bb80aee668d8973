import QtQuick
import Morvane

// The dot between the items of a task's meta row.
Text {
    text: "·"
    font.family: AppTheme.fontFamily
    font.pixelSize: 12
    color: AppTheme.txtTertiary
}
