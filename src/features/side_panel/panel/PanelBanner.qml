import QtQuick
import Morvane
import Morvane.SidePanel

// A full-width strip under the panel header: the warning look (the locked and the error
// banners) or the quiet one (the read-only banner), an icon and one line cut with an ellipsis.
Rectangle {
    id: root
    property string text
    property bool warning: true
    property string iconName: "warning"

    implicitHeight: 36
    color: root.warning ? AppTheme.warningBg : AppTheme.subtleOverlay(0.04, AppTheme.isDark)

    Icon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: root.iconName
        size: 14
        color: root.warning ? AppTheme.warningClr : AppTheme.txtSecondary
    }
    Text {
        objectName: root.objectName + "Text"
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: AppTheme.font(13)
        color: AppTheme.txtPrimary
    }
    Rectangle {
        visible: root.warning
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.withOpacity(AppTheme.warningClr, 0.3)
    }
}
