import QtQuick
import QtQuick.Layouts
import Morvane

// A labelled date box: the date as "Mar 5, 2025", or "Pick a date" in the muted colour.
// `tappable` makes the box report `tapped`; `clearable` shows the cross that reports `cleared`.
Item {
    id: root
    property string label
    property var date: null
    property bool tappable: true
    property bool clearable: false
    readonly property bool hasDate: root.date !== null && root.date !== undefined
    readonly property string dateText: RowLabels.fieldDate(root.date)
    signal tapped()
    signal cleared()

    implicitWidth: 320
    implicitHeight: box.height

    Text {
        width: 64
        anchors.verticalCenter: box.verticalCenter
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: AppTheme.font(14, 600)
        color: AppTheme.txtSecondary
    }
    Rectangle {
        id: box
        objectName: "dateBox"
        x: 72
        width: root.width - 72
        height: row.implicitHeight + 24
        radius: 6
        color: AppTheme.bgSecondary
        InkRipple { id: ripple; radius: 6 }
        MouseArea {
            anchors.fill: parent
            enabled: root.tappable
            cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onPressed: mouse => ripple.start(mouse.x, mouse.y)
            onClicked: root.tapped()
        }
        RowLayout {
            id: row
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8
            Icon { name: "calendar"; size: 16; color: AppTheme.txtSecondary }
            Text {
                objectName: "dateText"
                Layout.fillWidth: true
                text: root.dateText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.font(16)
                color: root.hasDate ? AppTheme.txtPrimary : "#7D8590"
            }
            Icon {
                objectName: "clearDate"
                visible: root.clearable
                Layout.leftMargin: -4 + 4
                name: "close"
                size: 14
                color: "#7D8590"
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -4
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.cleared()
                }
            }
        }
    }
}
