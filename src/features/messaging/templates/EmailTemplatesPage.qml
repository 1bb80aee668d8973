import QtQuick
import Morvane
import Morvane.Messaging

// The e-mail templates at "/configurations/email-templates": the shared template list
// over this channel's configuration.
RoutedPage {
    id: root
    objectName: "emailTemplatesPage"
    required property TemplateListController controller
    background: Rectangle { color: AppTheme.bg }
    TemplateListView {
        anchors.fill: parent
        controller: root.controller
    }
}
