// The scaffold instantiates its intro component in its own context; Qt 6.4 cannot do that for a
// bound component, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane

// "/analytics/campaigns": where the broadcast campaigns' reporting will be; it loads nothing.
RoutedPage {
    id: root
    objectName: "campaignsAnalyticsPage"
    background: Rectangle { color: AppTheme.bg }

    AppScaffold {
        anchors.fill: parent
        title: qsTr("Campaigns Analytics")
        showBackButton: true
        scrollable: true
        intro: Component {
            PageIntroCard {
                pageKey: "analytics.campaigns"
                eyebrow: qsTr("What are your")
                title: qsTr("Campaigns")
                description: qsTr("Performance for the email / WhatsApp / SMS / in-app campaigns I've run.")
                example: qsTr("the Diwali outreach SMS hit 88% delivery, 14% click-through.")
            }
        }

        ColumnLayout {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(520, parent.width - 32)
            y: 48
            spacing: 12
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                radius: 32
                color: AppTheme.bgTertiary
                Icon { anchors.centerIn: parent; name: "megaphone"; size: 28; color: AppTheme.txtSecondary }
            }
            Text {
                objectName: "campaignsTitle"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Campaign reporting is on the way")
                textFormat: Text.PlainText
                font: AppTheme.font(16, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Performance for your email, WhatsApp, SMS, and in-app broadcasts will surface here. The backend is mid-overhaul; this page activates as soon as the per-channel reporting pipeline lands.")
                textFormat: Text.PlainText
                font: AppTheme.font(13)
                color: AppTheme.txtSecondary
            }
        }
    }
}
