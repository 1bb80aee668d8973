pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Office

// One board column: the header with its title and count in the column's tone, then its cards,
// or "Nothing here yet." when it has none.
ColumnLayout {
    id: body
    required property int index
    required property string title
    required property int tone
    required property bool hasTone
    required property int taskCount
    required property var cards
    required property TaskBoardController controller
    property real bottomClearance: 0
    readonly property color color: body.hasTone
        ? OfficeLook.toneColor(body.tone, AppTheme.txtSecondary, AppTheme.txtTertiary, AppTheme.accent)
        : AppTheme.txtSecondary

    objectName: "boardColumn"
    spacing: 4
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 40
        radius: 8
        color: AppTheme.bgSecondary
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            Text {
                objectName: "columnTitle"
                Layout.fillWidth: true
                text: body.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTheme.font(13, 600)
                color: AppTheme.txtPrimary
            }
            Rectangle {
                implicitWidth: countLabel.implicitWidth + 12
                implicitHeight: 18
                radius: 9
                color: AppTheme.withOpacity(body.color, 0.14)
                Text {
                    id: countLabel
                    anchors.centerIn: parent
                    text: body.taskCount
                    font: AppTheme.font(11, 600)
                    color: body.color
                }
            }
        }
    }
    Text {
        visible: body.taskCount === 0
        Layout.topMargin: 12
        Layout.alignment: Qt.AlignHCenter
        text: "Nothing here yet."
        font: AppTheme.font(13)
        color: AppTheme.txtTertiary
    }
    ListView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: body.taskCount > 0
        topMargin: 4
        bottomMargin: body.bottomClearance + 60
        spacing: 8
        clip: true
        model: body.cards
        onDragEnded: if (contentY < -64) body.controller.refresh()
        delegate: TaskBoardCard {
            required property var modelData
            width: ListView.view.width
            look: modelData
            controller: body.controller
        }
    }
}
