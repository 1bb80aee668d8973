import QtQuick
import Morvane
import Morvane.Office

// A small tag of the team pages: its text on a light tint of its tone's colour. `toneColor`
// also serves a view that only needs the colour of a tone.
Rectangle {
    id: root
    property string text
    property int tone: TeamTone.Neutral
    readonly property color toneColor: root.tone === TeamTone.Primary ? AppTheme.schemePrimary
                                     : root.tone === TeamTone.Info ? AppTheme.infoClr
                                     : root.tone === TeamTone.Accent ? AppTheme.accent
                                     : root.tone === TeamTone.Success ? AppTheme.successClr
                                     : root.tone === TeamTone.Warning ? AppTheme.warningClr
                                     : AppTheme.txtSecondary

    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: 4
    color: AppTheme.withOpacity(root.toneColor, 0.12)

    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font: AppTheme.font(10, 600, 0.3)
        color: root.toneColor
    }
}
