import QtQuick
import Morvane
import Morvane.Messaging

// The Voice templates at "/configurations/voice-templates": the shared template list
// over this channel's configuration.
RoutedPage {
    id: root
    objectName: "voiceTemplatesPage"
    required property TemplateListController controller
    background: Rectangle { color: AppTheme.bg }
    TemplateListView {
        anchors.fill: parent
        controller: root.controller
    }
}
