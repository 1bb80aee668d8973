import QtQuick
import Morvane
import Morvane.Onboarding

// The first load failed and nothing is on screen: the failure (three lines at most) and "Retry".
Column {
    id: root
    objectName: "goalsError"
    property string errorText
    signal retryClicked()

    spacing: 12
    topPadding: 48
    Text {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "We couldn't load your goal suggestions."
        textFormat: Text.PlainText
        font: AppTheme.font(18, 700, 0)
        color: AppTheme.txtPrimary
    }
    Text {
        objectName: "goalsErrorText"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        text: root.errorText
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.txtTertiary
    }
    PrimaryButton {
        objectName: "goalsRetry"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Retry"
        onClicked: root.retryClicked()
    }
}
