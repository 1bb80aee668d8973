import QtQuick
import Morvane
import Morvane.Contacts

// "/contacts/:id/edit": the contact form over the stored contact.
RoutedPage {
    id: root
    required property ContactRecordFormController controller
    background: Rectangle { color: AppTheme.bg }
    ContactFormView {
        anchors.fill: parent
        controller: root.controller
    }
}
