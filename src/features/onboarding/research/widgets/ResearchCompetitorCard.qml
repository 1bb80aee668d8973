pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// One proposed competitor as a tickable card: the tick box, the name, the angle when there is
// one, a chip per platform handle and the website after a link mark. Ticked cards are tinted with
// the indigo, unticked odd rows shaded. Shared by the research page's chapter (which withholds
// the taps while it saves) and the competitors page (whose cards always take them).
// card: id, name, angle, chips (labels), website (shown form; empty for none), ticked, striped.
Rectangle {
    id: root
    property var card: ({})
    property bool tapEnabled: true
    readonly property color indigo: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
    signal toggled()

    height: inner.implicitHeight + 24
    radius: 8
    color: root.card.ticked ? AppTheme.withOpacity(root.indigo, 0.05)
         : root.card.striped ? AppTheme.withOpacity(AppTheme.bgSecondary, 0.04) : AppTheme.transparent
    border.width: 1
    border.color: root.card.ticked ? AppTheme.withOpacity(root.indigo, 0.20) : AppTheme.bdrLight
    Behavior on color { ColorAnimation { duration: 150 } }
    Behavior on border.color { ColorAnimation { duration: 150 } }
    MouseArea {
        anchors.fill: parent
        enabled: root.tapEnabled
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled()
    }
    Row {
        id: inner
        x: 20
        y: 12
        width: root.width - 40
        spacing: 12
        OnboardingTickBox {
            objectName: "competitorTick"
            checked: root.card.ticked ?? false
            enabled: root.tapEnabled
            onToggled: root.toggled()
        }
        Column {
            width: inner.width - 12 - 20
            spacing: 2
            Text {
                objectName: "competitorName"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.card.name ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(16, 600, 0)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "competitorAngle"
                visible: text.length > 0
                width: parent.width
                wrapMode: Text.Wrap
                text: root.card.angle ?? ""
                textFormat: Text.PlainText
                font: AppTheme.font(14, 300, 0)
                color: AppTheme.txtSecondary
            }
            Flow {
                objectName: "competitorChips"
                visible: (root.card.chips ?? []).length > 0
                width: parent.width
                topPadding: 6
                spacing: 8
                Repeater {
                    model: root.card.chips ?? []
                    delegate: Rectangle {
                        id: platformChip
                        required property string modelData
                        objectName: "platformChip"
                        readonly property string label: platformChip.modelData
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
                objectName: "competitorWebsite"
                visible: (root.card.website ?? "").length > 0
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
                    text: root.card.website ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(12, 400, 0)
                    color: AppTheme.txtTertiary
                }
            }
        }
    }
}
