import QtQuick
import Morvane
import Morvane.Messaging

// The WhatsApp templates at "/configurations/whatsapp-templates": the shared template list over
// the WhatsApp configuration, with the sync of the review states.
RoutedPage {
    id: root
    objectName: "whatsAppTemplatesPage"
    required property TemplateListController controller
    background: Rectangle { color: AppTheme.bg }
    TemplateListView {
        anchors.fill: parent
        controller: root.controller
    }
}
