pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards
import Morvane.Onboarding

// One goal at a time: was its outcome group inferred right? The question card with the five
// groups, and the error line under it after a failed save; without goals only "Continue".
Item {
    id: root
    objectName: "categoryReviewPanel"
    property CategoryReviewPanelState panel: null
    readonly property bool empty: root.panel ? root.panel.empty : true
    implicitWidth: 560
    implicitHeight: root.empty ? complete.implicitHeight + 48 : column.implicitHeight
    // The tallest of the reviews, laid out unseen below.
    readonly property real tallestReview: {
        let tallest = 0
        for (let i = 0; i < measures.count; ++i) {
            const shown = measures.itemAt(i)
            if (shown) tallest = Math.max(tallest, shown.implicitHeight)
        }
        return tallest
    }

    Repeater {
        id: measures
        model: root.panel ? root.panel.displays : []
        delegate: StrategistRenderer {
            required property var modelData
            visible: false
            width: column.width
            display: modelData
        }
    }

    TextActionButton {
        id: complete
        objectName: "categoryReviewContinue"
        visible: root.empty
        anchors.centerIn: parent
        text: "Continue"
        onClicked: if (root.panel) root.panel.finish()
    }

    Column {
        id: column
        visible: !root.empty
        width: root.width
        spacing: 12
        StrategistRenderer {
            objectName: "categoryReviewQuestion"
            width: column.width
            // Whole pixels: the actions sit at the same pixel on every review.
            minimumHeight: Math.ceil(root.tallestReview)
            display: root.panel ? root.panel.display : ({})
            onContinueRequested: index => { if (root.panel) root.panel.choose(index) }
            onUseDefaultRequested: index => { if (root.panel) root.panel.choose(index) }
        }
        Rectangle {
            objectName: "categoryReviewError"
            visible: root.panel ? root.panel.errorText.length > 0 : false
            width: column.width
            height: errorText.implicitHeight + 24
            radius: 10
            color: AppTheme.warmSurfaceClr
            border.width: 1
            border.color: AppTheme.warmBorderSubtleClr
            Text {
                id: errorText
                x: 12
                y: 12
                width: parent.width - 24
                wrapMode: Text.Wrap
                text: root.panel ? root.panel.errorText : ""
                textFormat: Text.PlainText
                font: AppTheme.font(12, 400, 0.2)
                color: AppTheme.txtSecondary
            }
        }
    }
}
