pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Onboarding

// The card of an answer type whose card this build does not have yet: it says so.
Item {
    id: root
    // Set by the walker page when it loads the card.
    property UnimplementedRendererState cardState: null
    implicitWidth: 420
    implicitHeight: message.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: AppTheme.errorBg
        border.width: 1
        border.color: AppTheme.bdrLight
    }
    Text {
        id: message
        objectName: "unimplementedSubstep"
        x: 16
        y: 16
        width: root.width - 32
        text: root.cardState ? root.cardState.message : ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(13, 500, 0.2)
        color: AppTheme.txtPrimary
    }
}
