pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One conversation of the inbox: the avatar, the name (bold while unread), the platform's icon
// where the filter shows several, the age, the account it came to, the last words and the
// unread badge.
Item {
    id: root
    objectName: "inboxRow_" + root.index
    required property int index
    required property string conversationId
    required property string name
    required property string initial
    required property string timeText
    required property string accountLine
    required property string snippet
    required property string platformIcon
    required property int unread
    signal tapped(int row)

    implicitHeight: 76

    Rectangle {
        anchors.fill: parent
        color: tap.hovered ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : "transparent"
    }
    HoverHandler { id: tap }
    TapHandler { onTapped: root.tapped(root.index) }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 22
            color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
            Text {
                anchors.centerIn: parent
                text: root.initial
                textFormat: Text.PlainText
                color: AppTheme.txtPrimary
                font: AppTheme.font(17, 600)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    objectName: "rowName"
                    Layout.fillWidth: true
                    text: root.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: AppTheme.txtPrimary
                    font: AppTheme.font(15, root.unread > 0 ? 700 : 500)
                }
                TintedImage {
                    objectName: "rowPlatformIcon"
                    visible: root.platformIcon.length > 0
                    Layout.preferredWidth: 14
                    Layout.preferredHeight: 14
                    source: root.platformIcon.length > 0 ? "qrc:/" + root.platformIcon : ""
                    color: AppTheme.txtSecondary
                }
                Text {
                    objectName: "rowTime"
                    visible: root.timeText.length > 0
                    text: root.timeText
                    textFormat: Text.PlainText
                    color: AppTheme.txtTertiary
                    font: AppTheme.font(12)
                }
            }
            Text {
                objectName: "rowAccount"
                visible: root.accountLine.length > 0
                Layout.fillWidth: true
                text: qsTr("on ") + root.accountLine
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: AppTheme.txtTertiary
                font: AppTheme.font(12)
            }
            RowLayout {
                Layout.fillWidth: true
                Text {
                    objectName: "rowSnippet"
                    Layout.fillWidth: true
                    text: root.snippet
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: root.unread > 0 ? AppTheme.txtPrimary : AppTheme.txtSecondary
                    font: AppTheme.font(14, root.unread > 0 ? 500 : 400)
                }
                Rectangle {
                    objectName: "rowUnread"
                    visible: root.unread > 0
                    Layout.preferredHeight: 20
                    Layout.preferredWidth: Math.max(20, badge.implicitWidth + 12)
                    radius: 10
                    color: AppTheme.accent
                    Text {
                        id: badge
                        anchors.centerIn: parent
                        text: String(root.unread)
                        color: AppTheme.onAccent
                        font: AppTheme.font(11, 700)
                    }
                }
            }
        }
    }
}
