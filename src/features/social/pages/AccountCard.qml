import QtQuick
import QtQuick.Layouts
import Morvane

// One connected account: its platform's icon, name and platform, and its status chip in the
// success tones when active, the neutral tones otherwise. The whole card is one tap.
CleanContainer {
    id: root
    property string cardName
    property string cardPlatform
    property string cardIcon
    property string cardStatus
    property bool cardActive
    signal tapped()
    padding: 12

    TapHandler { onTapped: root.tapped() }
    RowLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 18
            color: AppTheme.bgTertiary
            Icon {
                anchors.centerIn: parent
                visible: root.cardIcon.length === 0
                name: "user"
                size: 18
                color: AppTheme.txtSecondary
            }
            Image {
                anchors.centerIn: parent
                visible: root.cardIcon.length > 0
                width: 18
                height: 18
                sourceSize.width: 18
                sourceSize.height: 18
                source: root.cardIcon
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "accountName"
                Layout.fillWidth: true
                text: root.cardName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTheme.font(14, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                text: root.cardPlatform
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(12)
                color: AppTheme.txtSecondary
            }
        }
        Rectangle {
            objectName: "statusChip"
            Layout.preferredWidth: statusText.implicitWidth + 16
            Layout.preferredHeight: statusText.implicitHeight + 6
            radius: 10
            color: root.cardActive ? AppTheme.successBg : AppTheme.bgSecondary
            Text {
                id: statusText
                anchors.centerIn: parent
                text: root.cardStatus
                textFormat: Text.PlainText
                font: AppTheme.font(11, 600)
                color: root.cardActive ? AppTheme.successClr : AppTheme.txtTertiary
            }
        }
    }
}
