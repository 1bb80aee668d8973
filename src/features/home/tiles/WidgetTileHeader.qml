import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// The header of the rich body: the icon box and the title on one tappable row (no subtitle),
// with the top-right controls over its right end.
Item {
    id: root
    property string title
    property string glyph
    property color widgetColor
    property bool tappable: true
    signal tapped()
    implicitHeight: 40

    MouseArea {
        anchors.fill: parent
        enabled: root.tappable
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
    RowLayout {
        anchors.fill: parent
        anchors.rightMargin: 40
        spacing: 12
        WidgetTileIconBox {
            glyph: root.glyph
            widgetColor: root.widgetColor
        }
        Text {
            objectName: "tileHeaderTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.font(15, 600)
            color: AppTheme.txtPrimary
        }
    }
}
