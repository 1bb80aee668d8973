import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.SidePanel

// A page of paper in a vertical scroll view: centred, at most 800 wide, on the document canvas
// colour, with 24 around it and the content set 56 in at the sides, 48 above and 64 below. A
// short document still fills the visible height.
ScrollView {
    id: root
    default property alias content: page.data
    readonly property real pageWidth: page.width
    // Where the page starts in the scroll's content.
    readonly property real pageTop: sheet.y + page.y
    // The scroll the sheet moves in, for whoever places the view (the chapter rail scrolls it).
    readonly property Flickable flickable: root.contentItem as Flickable
    // The height of what the page holds (its view sets it).
    property real pageHeight: 0

    // Its size comes from its place, never from the page it holds.
    implicitWidth: 480
    implicitHeight: 640
    contentWidth: root.width
    contentHeight: sheet.height + 48
    clip: true

    Item {
        width: root.width
        height: sheet.height + 48

        Item {
            id: sheet
            x: Math.max(24, (parent.width - width) / 2)
            y: 24
            width: Math.min(800, parent.width - 48)
            height: Math.max(root.pageHeight + 112, Math.max(0, root.height - 48))

            BoxShadow {
                anchors.fill: parent
                radius: 8
                shadows: AppTheme.shadowThemed
            }
            Rectangle {
                objectName: "documentSheet"
                anchors.fill: parent
                radius: 8
                color: AppTheme.documentCanvas
                border.width: 0.5
                border.color: AppTheme.bdrHairline
            }
            Item {
                id: page
                x: 56
                y: 48
                width: sheet.width - 112
            }
        }
    }
}
