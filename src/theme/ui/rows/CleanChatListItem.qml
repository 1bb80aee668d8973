pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One conversation of the chats list: source icon, title, age and a two-line preview.
Item {
    id: root
    property string title
    property string preview
    property string iconAsset: "assets/icons/conversation.svg"
    property date updatedAt
    // Re-read the age when the list refreshes it (the age follows the clock, not a binding).
    property int ageTick: 0
    readonly property string ageText: root.ageTick >= 0 ? RowLabels.relativeTime(root.updatedAt) : ""
    signal tapped()

    implicitWidth: 420
    implicitHeight: layout.implicitHeight + 40

    // The ink surface's hover tint.
    Rectangle {
        anchors.fill: parent
        radius: ripple.radius
        color: rowMouse.containsMouse ? AppTheme.subtleOverlay(0.04, AppTheme.isDark) : AppTheme.transparent
    }
    InkRipple { id: ripple; radius: 6 }
    RowLayout {
        id: layout
        x: 20
        y: 20
        width: root.width - 40
        spacing: 0
        Item {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            readonly property bool hasAsset: RowLabels.assetExists(root.iconAsset)
            Image {
                anchors.fill: parent
                visible: parent.hasAsset
                source: parent.hasAsset ? "qrc:/" + root.iconAsset : ""
                sourceSize.width: 22; sourceSize.height: 22
            }
            Icon { visible: !parent.hasAsset; name: "messageSquare"; size: 22; color: AppTheme.txtSecondary }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Text {
                    objectName: "chatTitle"
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: AppTheme.font(16, 600, -0.1)
                    lineHeight: 1.3
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "chatAge"
                    text: root.ageText
                    textFormat: Text.PlainText
                    font: AppTheme.font(11, 400, 0.6)
                    color: AppTheme.txtTertiary
                }
            }
            Text {
                objectName: "chatPreview"
                visible: root.preview.length > 0
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: root.preview
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: AppTheme.font(14, 300, 0.1)
                lineHeight: 1.45
                color: AppTheme.txtSecondary
            }
        }
        Icon {
            Layout.alignment: Qt.AlignTop
            Layout.leftMargin: 8
            Layout.topMargin: 8
            name: "chevronRight"
            size: 20
            color: AppTheme.withOpacity(AppTheme.txtTertiary, 0.5)
        }
    }
    MouseArea {
        id: rowMouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => ripple.start(mouse.x, mouse.y)
        onClicked: root.tapped()
    }
}
