pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The panel's 48 px header. For an open artifact: the glyph, the title, an unsaved-changes
// dot, the kind's own actions, then the view toggle (markdown), the versions, save (editable
// buffers), download, "More" (editable buffers) and close. While loading or failed: the
// document glyph, the title and close.
Rectangle {
    id: root
    property ArtifactPanelFrame frame: null
    signal snack(string message)
    readonly property bool open: !!root.frame && root.frame.state === ArtifactPanelFrame.Open

    implicitHeight: 48
    color: AppTheme.panelSurface

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 2

        PanelGlyphIdentityButton {
            objectName: "panelGlyphButton"
            visible: root.open
            frame: root.frame
            iconName: root.frame ? root.frame.formatIcon : "fileText"
        }
        Icon {
            visible: !root.open
            Layout.leftMargin: 6
            name: "fileText"
            size: 20
            color: AppTheme.txtSecondary
        }
        Text {
            objectName: "panelHeaderTitle"
            Layout.fillWidth: true
            Layout.leftMargin: 6
            text: !root.frame ? "" : root.open ? root.frame.title : root.frame.placeholderTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.font(14, Font.DemiBold)
            color: AppTheme.txtPrimary
        }
        Rectangle {
            objectName: "panelDirtyDot"
            visible: root.open && root.frame.dirty
            Layout.rightMargin: 6
            width: 6
            height: 6
            radius: 3
            color: AppTheme.warningClr
        }
        // The kind's own actions (one row each in the panel's view table).
        Repeater {
            model: root.open ? root.frame.headerActions : []
            delegate: Loader {
                id: actionLoader
                required property string modelData
                Component.onCompleted: actionLoader.setSource(actionLoader.modelData,
                                                              { panel: root.frame.panel, artifact: root.frame.artifact, frame: root.frame })
            }
        }
        PanelViewModeToggle {
            objectName: "panelViewModeToggle"
            visible: root.open && root.frame.isMarkdown
            frame: root.frame
        }
        PanelChromeDivider { visible: root.open && root.frame.isMarkdown }
        PreviousVersionsButton {
            id: versionsButton
            visible: root.open && root.frame.showVersions && versionsButton.versions.shown
            panel: root.frame ? root.frame.panel as ArtifactPanelController : null
            backendArtifactId: root.frame ? root.frame.backendArtifactId : ""
            conversationId: root.frame && root.frame.panel ? (root.frame.panel as ArtifactPanelController).activeConversationId : ""
        }
        PanelSaveButton {
            visible: root.open && root.frame.editable
            frame: root.frame
            onSnack: message => root.snack(message)
        }
        PanelDownloadButton {
            visible: root.open
            frame: root.frame
        }
        PanelChromeDivider { visible: root.open && root.frame.editable }
        PanelKebabMenu {
            objectName: "panelKebab"
            visible: root.open && root.frame.editable
            frame: root.frame
        }
        PanelChromeDivider { visible: root.open && root.frame.editable }
        PanelIconButton {
            objectName: "panelCloseButton"
            iconName: "close"
            tooltip: qsTr("Close")
            onPressed: if (root.frame && root.frame.panel) (root.frame.panel as ArtifactPanelController).close()
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 0.5
        color: AppTheme.bdrMedium
    }
}
