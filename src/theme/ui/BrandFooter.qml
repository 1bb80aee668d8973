import QtQuick
import Morvane

// The application version at the foot of the sign-in layout, the command centre and the
// profile page; nothing (and no height) while the version is unknown.
Item {
    id: root
    property string version: PageLayout.appVersionDisplay()
    implicitWidth: label.implicitWidth
    implicitHeight: root.version.length > 0 ? label.implicitHeight : 0
    Text {
        id: label
        visible: root.version.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.version
        textFormat: Text.PlainText
        font: AppTheme.font(10, 300, 0.4)
        lineHeight: 1.4
        color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.6)
    }
}
