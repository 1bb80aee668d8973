import QtQuick
import QtQuick.Layouts
import Morvane

// The introduction of a setup list page: an optional lead-in, the title, the text and an
// optional example line. Without an eyebrow the title stands alone in its plain form.
ElegantCard {
    id: root
    property string eyebrow
    property string title
    property string description
    property string example
    padding: 16
    spacing: 6

    Text {
        objectName: "introEyebrow"
        visible: root.eyebrow.length > 0
        text: root.eyebrow
        textFormat: Text.PlainText
        font: AppTheme.labelSmall
        color: AppTheme.txtTertiary
    }
    Text {
        objectName: "introTitle"
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(18, 600)
        color: AppTheme.txtPrimary
    }
    Text {
        Layout.fillWidth: true
        text: root.description
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium
        lineHeight: 1.45
        color: AppTheme.txtSecondary
    }
    Text {
        visible: root.example.length > 0
        Layout.fillWidth: true
        text: root.example
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(13, 400)
        color: AppTheme.txtTertiary
    }
}
