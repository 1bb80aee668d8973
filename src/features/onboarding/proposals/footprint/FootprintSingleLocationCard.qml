import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Onboarding

// The one-location question of the places page: a card with the tinted location tile, "You run
// from one place, right?" and the description (or its default line), the save failure line, and
// "Actually, I have more locations" beside "Yes, just one place" ("Saving..." while it saves).
ElegantCard {
    id: root
    property string description
    property bool busy: false
    property bool failed: false
    readonly property color indigo: AppTheme.accentAdapted(AppTheme.schemePrimary, AppTheme.isDark)
    signal confirmClicked()
    signal moreClicked()

    padding: 20
    Column {
        id: body
        Layout.fillWidth: true
        spacing: 0
        Row {
            width: body.width
            spacing: 12
            Rectangle {
                width: 36
                height: 36
                radius: 6
                color: AppTheme.withOpacity(root.indigo, 0.10)
                Icon {
                    anchors.centerIn: parent
                    name: "mapPin"
                    size: 20
                    color: root.indigo
                }
            }
            Column {
                width: parent.width - 48
                spacing: 4
                Text {
                    objectName: "singleCardTitle"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: "You run from one place, right?"
                    textFormat: Text.PlainText
                    font: AppTheme.font(20, 600, 0)
                    color: AppTheme.txtPrimary
                }
                Text {
                    objectName: "singleCardLine"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.description.length > 0 ? root.description
                          : "Confirm and I'll treat this as your one location. If that is not right, you can add the rest yourself."
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, 300, 0)
                    color: AppTheme.txtSecondary
                }
            }
        }
        Text {
            objectName: "singleCardFailure"
            visible: root.failed
            width: parent.width
            topPadding: 16
            wrapMode: Text.Wrap
            text: "Couldn't save this. Please try again."
            textFormat: Text.PlainText
            font: AppTheme.font(14, 400, 0)
            color: AppTheme.schemeError
        }
        Item { width: 1; height: 20 }
        Flow {
            width: parent.width
            layoutDirection: Qt.RightToLeft
            spacing: 16
            PrimaryButton {
                objectName: "singleCardYes"
                text: root.busy ? "Saving..." : "Yes, just one place"
                enabled: !root.busy
                onClicked: root.confirmClicked()
            }
            TextActionButton {
                objectName: "singleCardMore"
                height: 44
                text: "Actually, I have more locations"
                font: AppTheme.font(14, 300, 0)
                textColor: AppTheme.txtTertiary
                enabled: !root.busy
                onClicked: root.moreClicked()
            }
        }
    }
}
