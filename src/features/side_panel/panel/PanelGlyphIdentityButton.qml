import QtQuick
import QtQuick.Templates as T
import Morvane
import Morvane.SidePanel

// The format glyph at the start of the header: for an artifact shown from a URL a tap copies
// its link and the tooltip says "Link copied" for a moment.
Item {
    id: root
    property ArtifactPanelFrame frame: null
    property string iconName: "fileText"
    readonly property PanelGlyphIdentity glyph: glyphModel
    readonly property string tooltipText: glyphModel.copied ? qsTr("Link copied")
                                        : glyphModel.copyable ? qsTr("Click to copy link to\n") + glyphModel.title
                                        : glyphModel.title

    implicitWidth: 32
    implicitHeight: 32

    PanelGlyphIdentity {
        id: glyphModel
        objectName: "panelGlyphModel"
        panel: root.frame ? root.frame.panel : null
        openId: root.frame ? root.frame.openId : ""
    }
    Rectangle {
        anchors.fill: parent
        radius: 6
        color: AppTheme.subtleOverlay(0.06, AppTheme.isDark)
        visible: glyphModel.copyable && mouse.containsMouse
    }
    Icon {
        anchors.centerIn: parent
        name: root.iconName
        size: 20
        color: AppTheme.txtSecondary
    }
    MouseArea {
        id: mouse
        objectName: "panelGlyph"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: glyphModel.copyable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: glyphModel.copy()
    }
    T.ToolTip.visible: mouse.containsMouse || glyphModel.copied
    T.ToolTip.delay: glyphModel.copied ? 0 : 400
    T.ToolTip.text: root.tooltipText
}
