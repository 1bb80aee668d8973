// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Connections

// One line of the accounts page's grouped sections: a group label, or an entry drawn as a card
// (desktop) or as a row of the group's rounded container (narrow). The actions come from the
// controller's row; this only draws them and forwards taps.
Item {
    id: root
    required property AccountsConnectionsPageController controller
    required property bool narrow
    required property real availableWidth
    required property bool isLabel
    required property string key
    required property string title
    required property string subtitle
    required property string icon
    required property bool iconIsGlyph
    required property bool isProduct
    required property bool readOnly
    required property bool connected
    required property string countText
    required property string attentionText
    required property string manageText
    required property bool showSettings
    required property bool showConnect
    required property bool showReconnect
    required property bool showDisconnect
    required property bool showFinishSetup
    required property bool showCheck
    required property bool connecting
    required property bool actionsEnabled
    required property bool firstInGroup
    required property bool lastInGroup
    required property bool manageable

    objectName: root.isLabel ? "group-" + root.key : "connector-" + root.key
    width: Math.max(0, root.isLabel || root.narrow ? root.availableWidth : (root.availableWidth - 20) / 2)
    implicitHeight: root.isLabel ? label.implicitHeight + 28 : (shown.item ? (shown.item as Item).implicitHeight : 0)
    height: root.implicitHeight

    // The card or the row, made only for an entry (a label has neither).
    Loader {
        id: shown
        active: !root.isLabel
        width: parent.width
        sourceComponent: root.narrow ? rowComponent : cardComponent
    }

    Text {
        id: label
        visible: root.isLabel
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        text: root.title
        textFormat: Text.PlainText
        font: AppTheme.font(11, 700, 1.4)
        color: AppTheme.txtSecondary
    }

    // The trailing part: the spinner while this entry connects, else the actions.
    component Trailing: RowLayout {
        id: trailing
        spacing: 2
        // Made only while this entry connects: a hidden ring would still draw at no size.
        Loader {
            active: root.connecting
            visible: active
            sourceComponent: CircularLoader { size: 18 }
        }
        Icon {
            objectName: "check-" + root.key
            visible: !root.connecting && root.showCheck && root.narrow
            name: "circleCheck"
            size: 18
            color: AppTheme.toneColor(ElegantTone.Success)
        }
        ConnectorActionIcon {
            objectName: "settings-" + root.key
            visible: !root.connecting && root.showSettings
            iconName: "settings"
            tip: "How I keep an eye on this"
            onClicked: root.controller.openSettings(root.key)
        }
        ElegantToneChip {
            objectName: "finish-" + root.key
            visible: !root.connecting && root.showFinishSetup
            label: "Finish setup"
            tone: ElegantTone.Warning
            solid: true
            opacity: root.actionsEnabled ? 1 : 0.4
            TapHandler { onTapped: if (root.actionsEnabled) root.controller.finishSetup(root.key) }
        }
        ConnectorActionIcon {
            objectName: "reconnect-" + root.key
            visible: !root.connecting && root.showReconnect
            enabled: root.actionsEnabled
            iconName: "refresh"
            tint: AppTheme.toneColor(ElegantTone.Success)
            tip: "Reconnect"
            onClicked: root.controller.connectEntry(root.key)
        }
        ConnectorActionIcon {
            objectName: "disconnect-" + root.key
            visible: !root.connecting && root.showDisconnect
            iconName: "logOut"
            tint: AppTheme.toneColor(ElegantTone.Critical)
            tip: "Disconnect"
            onClicked: root.controller.disconnectEntry(root.key)
        }
        ConnectorActionIcon {
            objectName: "connect-" + root.key
            visible: !root.connecting && root.showConnect
            enabled: root.actionsEnabled
            iconName: "plus"
            tint: AppTheme.accent
            tip: "Connect"
            onClicked: root.controller.connectEntry(root.key)
        }
    }

    component Subtitle: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: AppTheme.font(12, 400)
        color: AppTheme.txtSecondary
        HoverHandler { id: subtitleHover }
        ToolTip.visible: subtitleHover.hovered && truncated
        ToolTip.delay: 500
        ToolTip.text: text
    }

    Component {
        id: cardComponent
    ElegantCard {
        width: parent ? parent.width : 0
        padding: 14
        RowLayout {
            width: parent.width
            spacing: 12
            ConnectorIconTile {
                icon: root.icon
                glyph: root.iconIsGlyph
                compact: true
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        Layout.fillWidth: root.countText.length === 0
                        text: root.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.font(14, 600)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: root.countText.length > 0
                        text: root.countText
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, 500)
                        color: AppTheme.txtSecondary
                    }
                }
                Subtitle { text: root.subtitle }
                Text {
                    visible: root.attentionText.length > 0
                    text: root.attentionText
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 500)
                    color: AppTheme.accent
                }
                RowLayout {
                    objectName: "manage-" + root.key
                    visible: root.manageText.length > 0
                    spacing: 4
                    TapHandler { onTapped: if (root.manageable) root.controller.manageAccounts(root.key) }
                    Icon { name: "users"; size: 12; color: AppTheme.accent }
                    Text {
                        text: root.manageText
                        textFormat: Text.PlainText
                        font: AppTheme.font(12, 600)
                        color: AppTheme.accent
                    }
                }
            }
            Trailing { visible: !root.readOnly }
        }
    }
    }

    // Narrow: one row of the group's rounded container; the first and last rows round it off.
    Component {
        id: rowComponent
    Rectangle {
        width: parent ? parent.width : 0
        implicitHeight: narrowContent.implicitHeight + 24
        TapHandler { onTapped: if (root.manageable) root.controller.manageAccounts(root.key) }
        color: AppTheme.bgCard
        radius: root.firstInGroup || root.lastInGroup ? 12 : 0
        border.width: 0
        // Squares off the corners that meet the next or the previous row.
        Rectangle {
            visible: !root.lastInGroup && root.firstInGroup
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 12
            color: parent.color
        }
        Rectangle {
            visible: !root.firstInGroup && root.lastInGroup
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 12
            color: parent.color
        }
        RowLayout {
            id: narrowContent
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 14
            anchors.rightMargin: 10
            spacing: 12
            ConnectorIconTile {
                icon: root.icon
                glyph: root.iconIsGlyph
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: AppTheme.font(14, 600)
                    color: AppTheme.txtPrimary
                }
                Subtitle { text: root.countText.length > 0 ? root.subtitle + " " + root.countText : root.subtitle }
                Text {
                    visible: root.attentionText.length > 0
                    text: root.attentionText
                    textFormat: Text.PlainText
                    font: AppTheme.font(12, 500)
                    color: AppTheme.accent
                }
            }
            Trailing { visible: !root.readOnly || root.showCheck }
        }
        Rectangle {
            visible: !root.lastInGroup
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.left: parent.left
            anchors.leftMargin: 14 + 40 + 12
            height: 1
            color: AppTheme.bdrHairline
        }
    }
    }
}
