pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// The body of "Who you compete with": the proposed competitors as tickable cards (striped on
// odd rows, untappable while saving), the save failure line, the notices of the outcomes that
// are not clean with the closing line, and "Looks right". Without proposals one line only.
Column {
    id: root
    property var cards: []
    property var notices: []
    property bool saving: false
    property bool failed: false
    signal toggleRequested(string id)
    signal approveRequested()
    spacing: 0

    Text {
        objectName: "competitorsNone"
        visible: root.cards.length === 0
        width: root.width
        wrapMode: Text.Wrap
        text: "We didn't find any competitors to suggest yet. You can always add some later."
        textFormat: Text.PlainText
        font: AppTheme.font(14, 300, 0)
        color: AppTheme.txtSecondary
    }
    Text {
        visible: root.cards.length > 0
        width: root.width
        bottomPadding: 16
        wrapMode: Text.Wrap
        text: "We found these while researching your business. Keep the ones you want us to watch for you."
        textFormat: Text.PlainText
        font: AppTheme.font(14, 300, 0)
        color: AppTheme.txtSecondary
    }
    Column {
        width: root.width
        spacing: 8
        Repeater {
            model: root.cards
            delegate: ResearchCompetitorCard {
                id: competitor
                required property var modelData
                objectName: "competitorCard_" + competitor.modelData.id
                width: root.width
                card: competitor.modelData
                tapEnabled: !root.saving
                onToggled: root.toggleRequested(competitor.modelData.id)
            }
        }
    }
    Text {
        objectName: "competitorsFailure"
        visible: root.failed
        width: root.width
        topPadding: 12
        wrapMode: Text.Wrap
        text: "I couldn't save your competitors. Please try again."
        textFormat: Text.PlainText
        font: AppTheme.font(14, 300, 0)
        color: AppTheme.schemeError
    }
    Column {
        objectName: "competitorNotices"
        visible: root.notices.length > 0
        width: root.width
        topPadding: 12
        spacing: 8
        Repeater {
            model: root.notices
            delegate: Column {
                id: notice
                required property var modelData
                width: root.width
                spacing: 2
                Text {
                    objectName: "competitorNoticeHeadline"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: notice.modelData.headline
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 300, 0)
                    color: notice.modelData.muted ? AppTheme.txtSecondary : AppTheme.schemeError
                }
                Repeater {
                    model: notice.modelData.lines
                    delegate: Text {
                        id: reason
                        required property string modelData
                        width: notice.width
                        wrapMode: Text.Wrap
                        text: reason.modelData
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 300, 0)
                        color: AppTheme.txtTertiary
                    }
                }
            }
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: "You can add their profiles yourself any time from Connections."
            textFormat: Text.PlainText
            font: AppTheme.font(14, 300, 0)
            color: AppTheme.txtTertiary
        }
    }
    Item {
        width: root.width
        height: looksRight.implicitHeight + 12
        TextActionButton {
            id: looksRight
            objectName: "competitorsLooksRight"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            horizontalPadding: 0
            verticalPadding: 0
            text: "Looks right"
            font: AppTheme.font(14, 500, 0)
            textColor: AppTheme.txtTertiary
            enabled: !root.saving
            onClicked: root.approveRequested()
        }
    }
}
