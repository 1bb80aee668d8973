import QtQuick
import QtQuick.Controls
import Morvane

// The text box of a proposal card while it is edited: `lines` tall (three unless told),
// scrolling inside itself beyond them.
Rectangle {
    id: root
    property alias text: area.text
    property string hint
    property int lines: 3
    readonly property real lineHeightPx: area.font.pixelSize * 1.4
    signal textEdited(string text)

    implicitWidth: 320
    implicitHeight: root.lines * root.lineHeightPx + 24
    radius: 6
    color: AppTheme.bgCard
    border.width: 0.5
    border.color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.25)

    ScrollView {
        id: scroll
        objectName: "proposalScroll"
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        TextArea {
            id: area
            objectName: "proposalEdit"
            padding: 0
            background: null
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
            placeholderText: root.hint
            placeholderTextColor: AppTheme.txtTertiary
            onTextChanged: if (activeFocus) root.textEdited(text)
        }
    }
}
