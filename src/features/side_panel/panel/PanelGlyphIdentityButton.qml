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
    // The frame's glyph control.
    required property PanelGlyphIdentity glyph
    readonly property bool copyable: !!root.glyph && root.glyph.copyable
    readonly property bool copied: !!root.glyph && root.glyph.copied
    readonly property string tooltipText: !root.glyph ? ""
                                        : root.copied ? qsTr("Link copied")
                                        : root.copyable ? qsTr("Click to copy link to\n") + root.glyph.title
                                        : root.glyph.title

    implicitWidth: 32
    implicitHeight: 32

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: AppTheme.subtleOverlay(0.06, AppTheme.isDark)
        visible: root.copyable && mouse.containsMouse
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
        cursorShape: root.copyable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (root.glyph) root.glyph.copy()
    }
    T.ToolTip.visible: mouse.containsMouse || root.copied
    T.ToolTip.delay: root.copied ? 0 : 400
    T.ToolTip.text: root.tooltipText
}
