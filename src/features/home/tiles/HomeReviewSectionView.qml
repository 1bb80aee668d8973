pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Home

// A rich card's memory review ("From our chats — keep these?") or tracking health section: the
// heading and one preview row per capture or tracker not resolved here yet, each opening its
// sheet. An outcome hides the row at once and asks for the card's refresh (`resolved`); a sheet
// dismissed without one changes nothing. Without rows the section takes no space.
ColumnLayout {
    id: root
    property var card
    property int kind: HomeReview.MemoryReview
    property WidgetTileAudio audio: null
    property color rowAccent: AppTheme.accent
    property bool interactive: true
    readonly property HomeReviewSection section: reviewModel
    signal resolved()

    objectName: root.kind === HomeReview.MemoryReview ? "memoryReviewSection" : "trackingHealthSection"
    visible: reviewModel.shown
    spacing: 0

    function openRow(row) {
        const review = reviewModel.review(row)
        if (root.kind === HomeReview.MemoryReview) memorySheet.openFor(review)
        else trackingSheet.openFor(review)
    }

    HomeReviewSection {
        id: reviewModel
        card: root.card
        kind: root.kind
        audio: root.audio
        onResolved: root.resolved()
    }

    Text {
        objectName: "reviewHeading"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Layout.topMargin: 8
        Layout.bottomMargin: 2
        text: reviewModel.heading
        textFormat: Text.PlainText
        font: AppTheme.font(12, 700)
        color: AppTheme.txtSecondary
    }
    Repeater {
        model: reviewModel.rows
        delegate: TilePreviewRow {
            id: rowDelegate
            // The row and its place, set by the delegate model.
            required index
            required row
            namePrefix: root.section.keyPrefix
            Layout.fillWidth: true
            accent: root.rowAccent
            interactive: root.interactive
            onTapped: root.openRow(rowDelegate.index)
        }
    }

    MemoryReviewSheet {
        id: memorySheet
        sheet: reviewModel.memorySheet
        onReviewed: (itemId, outcome) => reviewModel.finish(itemId, outcome)
    }
    TrackingHealthSheet {
        id: trackingSheet
        sheet: reviewModel.trackingSheet
        onReviewed: (itemId, outcome) => reviewModel.finish(itemId, outcome)
    }
}
