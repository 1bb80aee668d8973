import QtQuick
import Morvane
import Morvane.Onboarding

// The first load failed and there is nothing to show: the failure and "Retry".
Column {
    id: root
    property string errorText
    signal retryClicked()

    spacing: 12
    topPadding: 48
    Text {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "We couldn't load the suggestions yet."
        textFormat: Text.PlainText
        font: AppTheme.font(18, 700, 0)
        color: AppTheme.txtPrimary
    }
    Text {
        objectName: "subjectsErrorText"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        text: root.errorText
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        color: AppTheme.txtSecondary
    }
    PrimaryButton {
        objectName: "subjectsRetry"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Retry"
        onClicked: root.retryClicked()
    }
}
