pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// One library document in the picker sheet: kind glyph, file name, summary when given, age.
Item {
    id: root
    property string fileName
    property string summary
    property string kind: "markdown"
    property string ageText
    readonly property bool hovered: mouse.containsMouse
    signal tapped()

    implicitWidth: 360
    implicitHeight: layout.implicitHeight + 16

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: root.hovered ? AppTheme.subtleOverlay(0.06, AppTheme.isDark) : AppTheme.transparent
        Behavior on color { ColorAnimation { duration: 80 } }
    }
    RowLayout {
        id: layout
        x: 10
        y: 8
        width: root.width - 20
        spacing: 0
        Icon {
            objectName: "kindIcon"
            name: RowLabels.documentKindIcon(root.kind)
            size: 14
            color: AppTheme.txtSecondary
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.fileName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTheme.font(14, 500)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "documentSummary"
                visible: root.summary.length > 0
                Layout.fillWidth: true
                text: root.summary
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTheme.font(12)
                color: AppTheme.txtTertiary
            }
        }
        Text {
            Layout.leftMargin: 8
            text: root.ageText
            textFormat: Text.PlainText
            font: AppTheme.font(12)
            color: AppTheme.txtTertiary
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
