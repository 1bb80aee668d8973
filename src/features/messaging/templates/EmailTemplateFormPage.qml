import QtQuick
import Morvane
import Morvane.Messaging

// The e-mail template form: a new template, or the one its list handed in.
RoutedPage {
    id: root
    objectName: "emailTemplateFormPage"
    required property TextTemplateFormController controller
    background: Rectangle { color: AppTheme.bg }
    TextTemplateForm {
        anchors.fill: parent
        controller: root.controller
    }
}
