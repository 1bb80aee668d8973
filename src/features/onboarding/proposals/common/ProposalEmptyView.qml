import QtQuick
import Morvane
import Morvane.Onboarding

// A proposal page with nothing proposed: the title, its line and "Continue" (disabled while the
// page saves), 40 px above and below, centred. Pages put what else they offer between the line
// and the button (the dates page's "Add your own date").
Column {
    id: root
    property string title
    property string line
    property bool continueEnabled: true
    property string continueText: "Continue"
    default property alias extra: extraBox.data
    signal continueClicked()

    topPadding: 40
    bottomPadding: 40
    Text {
        objectName: "emptyTitle"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.title
        textFormat: Text.PlainText
        font: AppTheme.font(18, 600, 0)
        color: AppTheme.txtPrimary
    }
    Item { width: 1; height: 8 }
    Text {
        objectName: "emptyLine"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.line
        textFormat: Text.PlainText
        font: AppTheme.font(14, 300, 0)
        color: AppTheme.txtSecondary
    }
    Item { width: 1; height: 20 }
    Column {
        id: extraBox
        width: root.width
        spacing: 12
        bottomPadding: extraBox.children.length > 0 ? 12 : 0
    }
    PrimaryButton {
        objectName: "emptyContinue"
        anchors.horizontalCenter: parent.horizontalCenter
        enabled: root.continueEnabled
        text: root.continueText
        onClicked: root.continueClicked()
    }
}
