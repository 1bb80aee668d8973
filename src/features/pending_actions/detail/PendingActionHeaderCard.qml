import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// The header of a content: an icon tile, the title with the subtitle in capitals under it, and
// the status as received in a small pill.
ElegantCard {
    id: root
    property string title
    property string iconName
    property string subtitle
    property string status

    Layout.fillWidth: true
    padding: 16
    accent: AppTheme.bdrLight

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            radius: 8
            color: AppTheme.withOpacity(AppTheme.approvalAccent, 0.12)
            Icon {
                anchors.centerIn: parent
                name: root.iconName
                size: 20
                color: AppTheme.approvalAccent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "headerTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(17, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "headerSubtitle"
                Layout.fillWidth: true
                visible: root.subtitle.length > 0
                text: root.subtitle.toUpperCase()
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(12, 500, 0.4)
                color: AppTheme.txtSecondary
            }
        }
        Rectangle {
            objectName: "headerStatus"
            visible: root.status.length > 0
            Layout.preferredWidth: statusText.implicitWidth + 16
            Layout.preferredHeight: statusText.implicitHeight + 6
            radius: height / 2
            color: AppTheme.withOpacity(AppTheme.accent, 0.14)
            Text {
                id: statusText
                anchors.centerIn: parent
                text: root.status
                textFormat: Text.PlainText
                font: AppTheme.font(11, 600, 0.3)
                color: AppTheme.accent
            }
        }
    }
}
