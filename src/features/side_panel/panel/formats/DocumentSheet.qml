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
            objectName: "documentSheet"
            x: Math.max(24, (parent.width - width) / 2)
            y: 24
            width: Math.min(800, parent.width - 48)
            height: Math.max(root.pageHeight + 112, Math.max(0, root.height - 48))
            // The paper is drawn in two stretches: the body, whose height grows in whole steps,
            // and the tail below it down to the sheet's end. A line more in the text makes only
            // the tail taller, so the paper in view is drawn again only where the tail is in view;
            // one paper as tall as the sheet had the whole visible page drawn again each time.
            readonly property real step: 2048
            // The tail holds at least the round bottom corners.
            readonly property real bodyHeight: Math.floor(Math.max(0, height - 16) / step) * step
            // Beyond the farthest shadow and round corner: what each stretch hides of its paper.
            readonly property real margin: 128
            readonly property real tailTop: bodyHeight > 0 ? bodyHeight : -margin
            readonly property real tailPaperTop: bodyHeight > 0 ? bodyHeight - margin : 0

            Item {
                x: -sheet.margin
                y: -sheet.margin
                width: sheet.width + 2 * sheet.margin
                height: sheet.bodyHeight + sheet.margin
                visible: sheet.bodyHeight > 0
                clip: true

                DocumentSheetPaper {
                    x: sheet.margin
                    y: sheet.margin
                    width: sheet.width
                    height: sheet.bodyHeight + sheet.margin
                }
            }
            Item {
                x: -sheet.margin
                y: sheet.tailTop
                width: sheet.width + 2 * sheet.margin
                height: sheet.height + sheet.margin - sheet.tailTop
                clip: true

                DocumentSheetPaper {
                    x: sheet.margin
                    y: sheet.tailPaperTop - sheet.tailTop
                    width: sheet.width
                    height: sheet.height - sheet.tailPaperTop
                }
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
