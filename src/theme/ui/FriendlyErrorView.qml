pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// What a page or paged list shows in place of content that failed to load: the translated
// title and message (a controller gives them, e.g. PagedListModel.errorTitle) and the one
// action that helps. `cta` is a FriendlyErrorCta as an integer: Retry, Reconnect, SignIn, None.
// "Try again" reports `retry` and is disabled unless `canRetry` says the page can reload;
// "Open Connections" and "Sign in" report `reconnectRequested` and `signInRequested`, and the
// page that shows the view goes there.
Item {
    id: root
    enum Cta { Retry, Reconnect, SignIn, None }
    property string title
    property string message
    property int cta: FriendlyErrorView.Cta.Retry
    property bool canRetry: false
    signal retry()
    signal reconnectRequested()
    signal signInRequested()
    readonly property string buttonText: root.cta === FriendlyErrorView.Cta.Retry ? "Try again"
        : root.cta === FriendlyErrorView.Cta.Reconnect ? "Open Connections"
        : root.cta === FriendlyErrorView.Cta.SignIn ? "Sign in" : ""

    implicitHeight: centered.implicitHeight

    CenteredOnDesktop {
        id: centered
        width: root.width
        height: implicitHeight
        maxWidth: 1280
        margin: 96
        implicitHeight: card.implicitHeight + 40
        ElegantCard {
            id: card
            objectName: "friendlyErrorCard"
            x: 20
            y: 20
            width: centered.contentWidth - 40
            padding: 16
            accent: AppTheme.accent
            radius: 6
            ElegantSectionLabel {
                objectName: "friendlyErrorTitle"
                Layout.fillWidth: true
                text: root.title
            }
            Text {
                objectName: "friendlyErrorMessage"
                Layout.fillWidth: true
                Layout.topMargin: 6
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(16, 400, 0.2)
                lineHeight: 1.55
                color: AppTheme.txtSecondary
            }
            PrimaryButton {
                objectName: "friendlyErrorButton"
                visible: root.buttonText.length > 0
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 16
                Layout.preferredHeight: 44
                borderRadius: 8
                text: root.buttonText
                enabled: root.cta !== FriendlyErrorView.Cta.Retry || root.canRetry
                onClicked: {
                    if (root.cta === FriendlyErrorView.Cta.Retry) root.retry()
                    else if (root.cta === FriendlyErrorView.Cta.Reconnect) root.reconnectRequested()
                    else if (root.cta === FriendlyErrorView.Cta.SignIn) root.signInRequested()
                }
            }
        }
    }
}
