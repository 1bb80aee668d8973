import QtQuick
import Morvane
import Morvane.Messaging

// The SMS templates at "/configurations/sms-templates": the shared template list
// over this channel's configuration.
RoutedPage {
    id: root
    objectName: "smsTemplatesPage"
    required property TemplateListController controller
    background: Rectangle { color: AppTheme.bg }
    TemplateListView {
        anchors.fill: parent
        controller: root.controller
    }
}
