pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// How the service uses AI and what it never does with the user's information, the privacy
// link, and in the consent form "Agree and continue"; the read-only form has the back arrow.
RoutedPage {
    id: root

    required property AiConsentController controller

    OnboardingChromeShell {
        skip: root.controller.skipOptions
        anchors.fill: parent
        showBack: !root.controller.requireAgreement
        showSkip: false

        Flickable {
            id: scroller
            objectName: "aiConsentScroll"
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 48
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: column
                y: 24
                readonly property real inset: scroller.width >= 480 ? 0 : 16
                width: Math.min(scroller.width, 560) - 2 * inset
                x: (scroller.width - width) / 2

                Rectangle {
                    width: 56
                    height: 56
                    radius: 28
                    color: AppTheme.withOpacity(AppTheme.accent, 0.1)
                    Icon { anchors.centerIn: parent; name: "sparkles"; size: 26; color: AppTheme.accentDeep }
                }
                Item { width: 1; height: 20 }
                Text {
                    objectName: "consentHeading"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.controller.heading
                    textFormat: Text.PlainText
                    font: AppTheme.font(26, 700, 0)
                    color: AppTheme.txtPrimary
                }
                Item { width: 1; height: 12 }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.controller.explanation
                    textFormat: Text.PlainText
                    font: AppTheme.bodyLarge
                    color: AppTheme.txtSecondary
                }
                Item { width: 1; height: 24 }
                ElegantCard {
                    width: parent.width
                    padding: 16
                    Column {
                        Layout.fillWidth: true
                        spacing: 0
                        ElegantSectionLabel { text: "What we never do" }
                        Item { width: 1; height: 12 }
                        Column {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: ["Sell your information", "Use it for advertising", "Pass it to data brokers"]
                                delegate: ElegantBulletRow {
                                    required property string modelData
                                    width: parent.width
                                    text: modelData
                                }
                            }
                        }
                    }
                }
                Item { width: 1; height: 20 }
                Item {
                    width: parent.width
                    height: privacyLink.implicitHeight
                    Row {
                        id: privacyLink
                        objectName: "privacyLink"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        Text {
                            text: "Read the full privacy policy"
                            textFormat: Text.PlainText
                            font: AppTheme.labelLarge
                            color: AppTheme.accentDeep
                        }
                        Icon { anchors.verticalCenter: parent.verticalCenter; name: "externalLink"; size: 14; color: AppTheme.accentDeep }
                    }
                    MouseArea {
                        anchors.fill: privacyLink
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.openPrivacyPolicy()
                    }
                }
                Column {
                    objectName: "agreeSection"
                    visible: root.controller.requireAgreement
                    width: parent.width
                    topPadding: 24
                    Text {
                        objectName: "consentError"
                        visible: root.controller.consentError.length > 0
                        width: parent.width
                        bottomPadding: 12
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: root.controller.consentError
                        textFormat: Text.PlainText
                        font: AppTheme.bodySmall
                        color: AppTheme.schemeError
                    }
                    PrimaryButton {
                        objectName: "agreeButton"
                        width: parent.width
                        height: 44
                        borderRadius: 8
                        text: root.controller.agreeLabel
                        enabled: !root.controller.saving
                        onClicked: root.controller.agree()
                    }
                }
                Item { width: 1; height: 24 }
            }
        }
    }
}
