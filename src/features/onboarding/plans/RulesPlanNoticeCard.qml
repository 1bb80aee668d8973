import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// A card of one heading and one line, with "Try again" when `retry` is on: the load error card
// and the no-goals card of the decisions and rules plan pages.
ElegantCard {
    id: root
    property string heading
    property string line
    property bool offerRetry: false
    signal retry()
    padding: 24
    spacing: 8
    accent: AppTheme.accent
    Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: root.heading
        textFormat: Text.PlainText
        font: AppTheme.font(17, 700, 0)
        color: AppTheme.txtPrimary
    }
    Text {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: root.line
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.txtSecondary
    }
    PrimaryButton {
        objectName: "planRetry"
        visible: root.offerRetry
        Layout.topMargin: 8
        text: "Try again"
        onClicked: root.retry()
    }
}
