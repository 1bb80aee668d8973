import QtQuick
import Morvane
import Morvane.Onboarding

// A proposal page whose first load failed with nothing to show: the heading, the failure's text
// (at most three lines, cut with an ellipsis) and "Retry", 40 px above and below, centred.
Column {
    id: root
    property string heading
    property string errorText
    signal retryClicked()

    topPadding: 40
    bottomPadding: 40
    Text {
        objectName: "proposalErrorHeading"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.heading
        textFormat: Text.PlainText
        font: AppTheme.font(18, 600, 0)
        color: AppTheme.txtPrimary
    }
    Item { width: 1; height: 8 }
    Text {
        objectName: "proposalErrorText"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        text: root.errorText
        textFormat: Text.PlainText
        font: AppTheme.font(14, 300, 0)
        color: AppTheme.txtTertiary
    }
    Item { width: 1; height: 20 }
    PrimaryButton {
        objectName: "proposalRetry"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Retry"
        onClicked: root.retryClicked()
    }
}
