import QtQuick
import Morvane
import Morvane.Supporters

// A small pill: the text in its tone, on the tone at 10 % opacity.
Rectangle {
    id: root
    property string label
    property int tone: SupporterTone.Accent
    readonly property color toneColor: {
        switch (root.tone) {
        case SupporterTone.Primary: return AppTheme.schemePrimary
        case SupporterTone.Info: return AppTheme.infoClr
        case SupporterTone.Success: return AppTheme.successClr
        case SupporterTone.Warning: return AppTheme.warningClr
        case SupporterTone.Danger: return AppTheme.criticalRed
        case SupporterTone.Neutral: return AppTheme.txtSecondary
        default: return AppTheme.accent
        }
    }

    implicitWidth: badgeText.implicitWidth + 14
    implicitHeight: badgeText.implicitHeight + 6
    radius: height / 2
    color: AppTheme.withOpacity(root.toneColor, 0.1)
    Text {
        id: badgeText
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        font: AppTheme.font(11, 600)
        color: root.toneColor
    }
}
