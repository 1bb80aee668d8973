pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane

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
            delegate: Rectangle {
                id: card
                required property var modelData
                objectName: "competitorCard_" + card.modelData.id
                readonly property color indigo: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
                width: root.width
                height: inner.implicitHeight + 24
                radius: 8
                color: card.modelData.ticked ? AppTheme.withOpacity(card.indigo, 0.05)
                     : card.modelData.striped ? AppTheme.withOpacity(AppTheme.bgSecondary, 0.04) : AppTheme.transparent
                border.width: 1
                border.color: card.modelData.ticked ? AppTheme.withOpacity(card.indigo, 0.20) : AppTheme.bdrLight
                Behavior on color { ColorAnimation { duration: 150 } }
                MouseArea {
                    anchors.fill: parent
                    enabled: !root.saving
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.toggleRequested(card.modelData.id)
                }
                Row {
                    id: inner
                    x: 20
                    y: 12
                    width: card.width - 40
                    spacing: 12
                    CheckBox {
                        objectName: "competitorTick"
                        checked: card.modelData.ticked
                        enabled: !root.saving
                        padding: 0
                        onToggled: root.toggleRequested(card.modelData.id)
                    }
                    Column {
                        width: inner.width - 12 - 32
                        spacing: 2
                        Text {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: card.modelData.name
                            textFormat: Text.PlainText
                            font: AppTheme.font(16, 600, 0)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            visible: card.modelData.angle.length > 0
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: card.modelData.angle
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 300, 0)
                            color: AppTheme.txtSecondary
                        }
                        Flow {
                            visible: card.modelData.chips.length > 0
                            width: parent.width
                            topPadding: 6
                            spacing: 8
                            Repeater {
                                model: card.modelData.chips
                                delegate: Rectangle {
                                    id: platformChip
                                    required property string modelData
                                    width: chipText.implicitWidth + 16
                                    height: chipText.implicitHeight + 4
                                    radius: 4
                                    color: AppTheme.bgSecondary
                                    border.width: 1
                                    border.color: AppTheme.bdrLight
                                    Text {
                                        id: chipText
                                        anchors.centerIn: parent
                                        text: platformChip.modelData
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(12, 600, 0)
                                        color: AppTheme.txtSecondary
                                    }
                                }
                            }
                        }
                        Row {
                            visible: card.modelData.website.length > 0
                            width: parent.width
                            topPadding: 6
                            spacing: 4
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "link"
                                size: 12
                                color: AppTheme.txtTertiary
                            }
                            Text {
                                width: parent.width - 16
                                text: card.modelData.website
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(12, 400, 0)
                                color: AppTheme.txtTertiary
                            }
                        }
                    }
                }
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
