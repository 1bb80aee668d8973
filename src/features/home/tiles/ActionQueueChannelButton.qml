import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Home

// One channel of an item in phase "options": a round button around the channel's glyph, greyed
// out when the channel was refused for good, on an accent tint when the server proposes it.
Rectangle {
    id: root
    // {channel, label, glyph, disabled, highlighted} of the card's row.
    property var option: ({})
    property color accent: AppTheme.accent
    readonly property bool disabled: root.option.disabled === true
    readonly property color glyphColor: root.disabled ? AppTheme.txtTertiary : AppTheme.txtSecondary
    readonly property string providerIcon: PageLayout.providerIconAsset("whatsapp", "")
    readonly property bool hasProviderIcon: root.providerIcon.length > 0 && RowLabels.assetExists(root.providerIcon)
    signal tapped()
    implicitWidth: 32
    implicitHeight: 32
    radius: 16
    color: root.option.highlighted === true ? AppTheme.withOpacity(root.accent, 0.14) : "transparent"
    // The provider's mark is drawn in the glyph colour: its own black would vanish on a dark card.
    TintedImage {
        objectName: "channelProviderIcon"
        anchors.centerIn: parent
        width: 16
        height: 16
        visible: root.option.glyph === ActionQueueCardModel.WhatsAppGlyph && root.hasProviderIcon
        source: visible ? "qrc:/" + root.providerIcon : ""
        color: root.glyphColor
        opacity: root.disabled ? 0.45 : 1
    }
    Icon {
        anchors.centerIn: parent
        visible: root.option.glyph !== ActionQueueCardModel.WhatsAppGlyph || !root.hasProviderIcon
        size: 16
        color: root.glyphColor
        name: root.option.glyph === ActionQueueCardModel.MailGlyph ? "mail"
            : root.option.glyph === ActionQueueCardModel.PhoneGlyph ? "phone"
            : root.option.glyph === ActionQueueCardModel.WhatsAppGlyph ? "messageCircle" : "send"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.disabled ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: if (!root.disabled) root.tapped()
    }
    ToolTip.visible: area.containsMouse && (root.option.label || "").length > 0
    ToolTip.delay: 500
    ToolTip.text: root.option.label || ""
}
