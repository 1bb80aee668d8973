pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// A rich card's memory review ("From our chats — keep these?") or tracking health section: the
// heading and one preview row per capture or tracker not resolved here yet, each opening its
// sheet. An outcome hides the row at once and asks for the card's refresh (`resolved`); a sheet
// dismissed without one changes nothing. Without rows the section takes no space. The rich
// tile makes the section (one per kind) and feeds it the card.
ColumnLayout {
    id: root
    required property HomeReviewSection section
    property color rowAccent: AppTheme.accent
    property bool interactive: true
    readonly property bool memory: root.section.kind === HomeReview.MemoryReview
    signal resolved()

    objectName: root.memory ? "memoryReviewSection" : "trackingHealthSection"
    visible: root.section.shown
    spacing: 0

    function openRow(row) {
        const review = root.section.review(row)
        if (root.memory) memorySheet.openFor(review)
        else trackingSheet.openFor(review)
    }

    Connections {
        target: root.section
        function onResolved() { root.resolved() }
    }

    Text {
        objectName: "reviewHeading"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 8
        Layout.bottomMargin: 2
        text: root.section.heading
        textFormat: Text.PlainText
        font: AppTheme.font(12, 700)
        color: AppTheme.txtSecondary
    }
    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
    // their next pass, and a resize before it would reach the deleted ones. Its items keep
    // the whole sizes, rounded up, that the layout gave them.
    Column {
        id: reviewRows
        Layout.fillWidth: true
        visible: reviewRowsRepeater.count > 0
        spacing: 0
        Repeater {
            id: reviewRowsRepeater
            model: root.section.rows
            delegate: TilePreviewRow {
                id: rowDelegate
                // The row and its place, set by the delegate model.
                required index
                required row
                namePrefix: root.section.keyPrefix
                width: reviewRows.width
                height: Math.ceil(implicitHeight)
                accent: root.rowAccent
                interactive: root.interactive
                onTapped: root.openRow(rowDelegate.index)
            }
        }
    }

    MemoryReviewSheet {
        id: memorySheet
        sheet: root.section.memorySheet
        onReviewed: (itemId, outcome) => root.section.finish(itemId, outcome)
    }
    TrackingHealthSheet {
        id: trackingSheet
        sheet: root.section.trackingSheet
        onReviewed: (itemId, outcome) => root.section.finish(itemId, outcome)
    }
}
