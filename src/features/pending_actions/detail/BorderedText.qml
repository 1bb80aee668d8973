import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// Text the other side wrote, or a draft shown read-only, in a bordered box.
Rectangle {
    id: root
    property string text
    property bool dimmed: false

    Layout.fillWidth: true
    implicitHeight: label.implicitHeight + 24
    radius: 8
    color: AppTheme.bgSecondary
    border.width: 1
    border.color: AppTheme.bdrLight

    Text {
        id: label
        objectName: "borderedTextLabel"
        x: 12
        y: 12
        width: root.width - 24
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        lineHeight: 1.4
        color: root.dimmed ? AppTheme.txtTertiary : AppTheme.txtPrimary
    }
}
