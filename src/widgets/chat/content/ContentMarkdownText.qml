pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// One markdown run rendered by the app's markdown renderer, selectable, its links routed like
// every link in rendered text.
TextEdit {
    id: root
    property string markdown
    property color textColor: AppTheme.txtPrimary
    objectName: "contentMarkdownText"
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.RichText
    color: root.textColor
    font: AppTheme.textStyle("body")
    text: ContentText.markdownHtml(root.markdown, root.textColor, AppTheme.txtSecondary)

    LinkCardActions { id: actions; panel: AppRoot.artifactPanel }
    onLinkActivated: link => actions.tapMarkdownLink(link, root.Window.window ? root.Window.window.width : 0)

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
