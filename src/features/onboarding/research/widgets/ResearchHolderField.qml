pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// A borderless plain-text field over a text holder of the research page: it shows the holder's
// text, writes every edit back into it, and follows a new holder or a text the page set.
TextArea {
    id: root
    property SectionTextHolder holder: null
    property int minLines: 1
    property int maxLines: 1
    property real lineHeightFactor: 1.0
    readonly property real linePx: root.font.pixelSize * 1.2 * root.lineHeightFactor

    padding: 0
    background: null
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    font: AppTheme.font(16, 400, 0)
    color: AppTheme.txtPrimary
    placeholderTextColor: AppTheme.txtTertiary
    implicitHeight: Math.min(Math.max(root.contentHeight, root.linePx * root.minLines), root.linePx * root.maxLines)
                    + root.topPadding + root.bottomPadding

    function pull() {
        const text = root.holder ? root.holder.text : ""
        if (root.text !== text) root.text = text
    }
    onHolderChanged: root.pull()
    Component.onCompleted: root.pull()
    onTextChanged: if (root.holder && root.holder.text !== root.text) root.holder.text = root.text
    Connections {
        target: root.holder
        function onTextChanged() { root.pull() }
    }
}
