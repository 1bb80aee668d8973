pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat

// The frame both context cards share: a header row (glyph, title, chevron) that opens and
// closes the card, and while open a divider and the body.
Item {
    id: root
    property string glyph
    property string title
    property bool expanded: false
    default property alias body: bodyColumn.data

    implicitHeight: card.implicitHeight + 16
    implicitWidth: 320

    ElegantCard {
        id: card
        x: 16
        y: 8
        width: root.width - 32
        radius: 6

        Item {
            id: header
            objectName: "contextAccordionHeader"
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 20
            InkRipple { id: headerRipple; radius: 6 }
            RowLayout {
                id: headerRow
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Text {
                    text: root.glyph
                    textFormat: Text.PlainText
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 16
                    color: AppTheme.txtSecondary
                }
                Text {
                    objectName: "contextAccordionTitle"
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(13, 500)
                    color: AppTheme.txtPrimary
                }
                Text {
                    text: "\ue06d"
                    textFormat: Text.PlainText
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 18
                    color: AppTheme.txtSecondary
                    rotation: root.expanded ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 160 } }
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onPressed: mouse => headerRipple.start(mouse.x, mouse.y)
                onClicked: root.expanded = !root.expanded
            }
        }
        ElegantDivider {
            visible: root.expanded
            Layout.fillWidth: true
        }
        ColumnLayout {
            id: bodyColumn
            objectName: "contextAccordionBody"
            visible: root.expanded
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 10
            Layout.bottomMargin: 12
        }
    }
}
