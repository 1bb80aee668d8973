import QtQuick
import QtQuick.Layouts
import Morvane

// A warning box of the Twilio done step: the alert icon and the text in the tone's colour on its
// background (critical: red on the error background; info: the warning colours).
Rectangle {
    id: box
    enum Tone { Critical, Info }
    property int tone: TwilioWarningBox.Critical
    property string text
    readonly property color toneColor: box.tone === TwilioWarningBox.Info ? AppTheme.warningClr : "#E53E3E"
    implicitHeight: boxRow.implicitHeight + 24
    radius: 6
    color: box.tone === TwilioWarningBox.Info ? AppTheme.warningBg : AppTheme.errorBg
    RowLayout {
        id: boxRow
        x: 12
        y: 12
        width: box.width - 24
        spacing: 8
        Icon { Layout.alignment: Qt.AlignTop; name: "circleAlert"; size: 18; color: box.toneColor }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: box.text
            font: AppTheme.font(14, 400, 0)
            color: box.toneColor
        }
    }
}
