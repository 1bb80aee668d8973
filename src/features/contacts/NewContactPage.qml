import QtQuick
import Morvane
import Morvane.Contacts

// "/contacts/new": the contact form for a new contact.
RoutedPage {
    id: root
    required property ContactRecordFormController controller
    background: Rectangle { color: AppTheme.bg }
    ContactFormView {
        anchors.fill: parent
        controller: root.controller
    }
}
