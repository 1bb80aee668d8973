pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// One account of the onboarding connect pages: the provider's square (its white mark on the logo
// colour, a neutral glyph, or an empty square), the name with an optional badge, the rationale,
// the outcomes it is needed for, a status line, and at the right end a status pill, a spinner or
// the action button. Under the row an optional caption fades in and out.
Item {
    id: root
    // 0: logo, 1: neutral glyph, 2: empty square.
    property int glyphKind: 2
    property color logoColour: AppTheme.transparent
    property string iconAsset
    property string glyphIcon
    property string title
    property string badgeText
    property int badgeTone: ElegantTone.Neutral
    property bool badgeAccent: false
    property string rationale
    property var neededFor: []
    property string statusLine
    // A pill in place of the button: positive (green, with a check) or neutral.
    property string pillText
    property bool pillPositive: true
    property bool busy: false
    property string actionLabel: "Connect"
    property bool actionEnabled: true
    property bool captionShown: false
    property string caption
    signal actionClicked()

    implicitWidth: 560
    implicitHeight: card.implicitHeight + (captionLine.opacity > 0 ? captionLine.implicitHeight + 6 : 0)

    ElegantCard {
        id: card
        objectName: "connectTileCard"
        width: root.width
        padding: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            Rectangle {
                objectName: "providerGlyph"
                Layout.alignment: root.neededFor.length > 0 || root.statusLine.length > 0 ? Qt.AlignTop : Qt.AlignVCenter
                implicitWidth: 44
                implicitHeight: 44
                radius: 10
                color: root.glyphKind === 0 ? root.logoColour : AppTheme.bgSecondary
                border.width: root.glyphKind === 0 ? 0 : 1
                border.color: AppTheme.bdrLight
                Image {
                    anchors.centerIn: parent
                    visible: root.glyphKind === 0 && root.iconAsset.length > 0
                    width: 24
                    height: 24
                    sourceSize.width: 24
                    sourceSize.height: 24
                    source: visible ? "qrc:/" + root.iconAsset : ""
                }
                Icon {
                    anchors.centerIn: parent
                    visible: root.glyphKind === 1
                    name: root.glyphIcon
                    size: 22
                    color: AppTheme.txtSecondary
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Item {
                    Layout.fillWidth: true
                    implicitHeight: Math.max(titleText.implicitHeight, badge.implicitHeight)
                    Text {
                        id: titleText
                        objectName: "connectTileTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + 8 : 0))
                        text: root.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.font(15, 700, 0)
                        color: AppTheme.txtPrimary
                    }
                    Rectangle {
                        id: badge
                        objectName: "connectTileBadge"
                        x: titleText.width + 8
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.badgeText.length > 0
                        readonly property color tone: root.badgeAccent ? AppTheme.accent : AppTheme.toneColor(root.badgeTone)
                        width: badgeLabel.implicitWidth + 14
                        height: badgeLabel.implicitHeight + 4
                        implicitHeight: height
                        radius: height / 2
                        color: AppTheme.withOpacity(tone, 0.12)
                        Text {
                            id: badgeLabel
                            anchors.centerIn: parent
                            text: root.badgeText
                            textFormat: Text.PlainText
                            font: AppTheme.font(11, 700, 0.2)
                            color: badge.tone
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    visible: root.rationale.length > 0
                    text: root.rationale
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.bodySmall
                    color: AppTheme.txtSecondary
                }
                Flow {
                    objectName: "neededFor"
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    visible: root.neededFor.length > 0
                    spacing: 6
                    Text {
                        height: 22
                        verticalAlignment: Text.AlignVCenter
                        text: "Needed for:"
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 500, 0)
                        color: AppTheme.txtTertiary
                    }
                    Repeater {
                        model: root.neededFor
                        delegate: ElegantToneChip {
                            required property string modelData
                            label: modelData
                            tone: ElegantTone.Neutral
                        }
                    }
                }
                Text {
                    objectName: "statusLine"
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    visible: root.statusLine.length > 0
                    text: root.statusLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: AppTheme.font(12, 400, 0)
                    color: AppTheme.txtTertiary
                }
            }

            Item {
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: root.pillText.length > 0 ? pill.implicitWidth
                               : root.busy ? 22 : action.implicitWidth
                implicitHeight: Math.max(pill.implicitHeight, action.implicitHeight)
                Rectangle {
                    id: pill
                    objectName: "statusPill"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    visible: root.pillText.length > 0
                    implicitWidth: pillRow.implicitWidth + 20
                    implicitHeight: 30
                    radius: 15
                    color: root.pillPositive ? AppTheme.successBg : AppTheme.bgSecondary
                    Row {
                        id: pillRow
                        anchors.centerIn: parent
                        spacing: 6
                        Icon {
                            visible: root.pillPositive
                            anchors.verticalCenter: parent.verticalCenter
                            name: "check"
                            size: 14
                            color: AppTheme.successClr
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.pillText
                            textFormat: Text.PlainText
                            font: AppTheme.font(13, 600, 0)
                            color: root.pillPositive ? AppTheme.successClr : AppTheme.txtTertiary
                        }
                    }
                }
                CircularLoader {
                    objectName: "connectSpinner"
                    anchors.centerIn: parent
                    visible: root.pillText.length === 0 && root.busy
                    size: 20
                    color: AppTheme.accent
                }
                PrimaryButton {
                    id: action
                    objectName: "connectAction"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    visible: root.pillText.length === 0 && !root.busy
                    enabled: root.actionEnabled
                    text: root.actionLabel
                    horizontalPadding: 16
                    verticalPadding: 8
                    onClicked: root.actionClicked()
                }
            }
        }
    }

    Text {
        id: captionLine
        objectName: "readingCaption"
        anchors.top: card.bottom
        anchors.topMargin: 6
        x: 16
        width: root.width - 32
        text: root.caption
        textFormat: Text.PlainText
        font: AppTheme.font(12, 500, 0)
        color: AppTheme.accentDeep
        opacity: root.captionShown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 280 } }
    }
}
