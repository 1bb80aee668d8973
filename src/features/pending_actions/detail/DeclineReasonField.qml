import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// The body of the decline dialog: "Optional: provide a reason" above a field of up to three
// lines. Stands in until the kit has its own multi-line reason field.
ColumnLayout {
    id: root
    property string text
    signal edited(string text)

    spacing: 8
    Text {
        Layout.fillWidth: true
        text: qsTr("Optional: provide a reason")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: AppTheme.font(14)
        color: AppTheme.txtSecondary
    }
    TextArea {
        id: area
        objectName: "declineReasonField"
        Layout.fillWidth: true
        // Three lines at most; longer text scrolls inside.
        Layout.maximumHeight: area.font.pixelSize * 1.4 * 3 + area.topPadding + area.bottomPadding
        placeholderText: qsTr("Reason (optional)")
        placeholderTextColor: AppTheme.txtTertiary
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        color: AppTheme.txtPrimary
        font: AppTheme.font(14)
        text: root.text
        onTextChanged: if (area.text !== root.text) root.edited(area.text)
        background: Rectangle {
            radius: 8
            color: AppTheme.bgSecondary
            border.width: 1
            border.color: area.activeFocus ? AppTheme.accent : AppTheme.bdrLight
        }
    }
}
