pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Morvane

// The panel's 48 px header. For an open artifact it draws the items of the frame's header bar
// in its order: the glyph (with the title beside it), the unsaved-changes dot, the kind's own
// actions, then the view toggle, copy, versions, save, download, "More", studio, convert, publish and
// close, with the dividers the bar asks for. While loading or failed: the document glyph, the
// title and close.
Rectangle {
    id: root
    property ArtifactPanelFrame frame: null
    signal snack(string message)
    readonly property bool open: !!root.frame && root.frame.state === ArtifactPanelFrame.Open
    readonly property ArtifactPanelHeaderBar bar: root.frame ? root.frame.header : null
    readonly property ArtifactPanelController panelController: root.frame ? root.frame.panel as ArtifactPanelController : null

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
            objectName: "panelPlaceholderGlyph"
            visible: !root.open
            Layout.leftMargin: 6
            name: "fileText"
            size: 20
            color: AppTheme.txtSecondary
        }
        Text {
            id: title
            objectName: "panelHeaderTitle"
            Layout.fillWidth: true
            Layout.maximumWidth: title.implicitWidth
            Layout.leftMargin: 6
            text: !root.frame ? "" : root.open ? root.frame.title : root.frame.placeholderTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.font(14, Font.DemiBold)
            color: AppTheme.txtPrimary
        }
        Item {
            objectName: "panelDirtyDot"
            visible: root.open && root.bar.showsDirtyDot
            Layout.leftMargin: 4
            implicitWidth: 14
            implicitHeight: 14
            Rectangle {
                anchors.centerIn: parent
                width: 6
                height: 6
                radius: 3
                color: AppTheme.warningClr
            }
            HoverHandler { id: dotHover }
            T.ToolTip.visible: dotHover.hovered
            T.ToolTip.delay: 400
            T.ToolTip.text: qsTr("Unsaved changes")
        }
        // The deck's and the image's own actions (one row each in the panel's view table).
        Repeater {
            model: root.open && (root.bar.showsDeckActions || root.bar.showsImageActions) ? root.frame.headerActions : []
            delegate: Loader {
                id: actionLoader
                required property string modelData
                Component.onCompleted: actionLoader.setSource(actionLoader.modelData,
                                                              { panel: root.frame.panel, artifact: root.frame.artifact, frame: root.frame })
            }
        }
        Item {
            objectName: "panelHeaderSpace"
            Layout.fillWidth: true
        }
        PanelViewModeToggle {
            objectName: "panelViewModeToggle"
            visible: root.open && root.bar.showsViewToggle
            frame: root.frame
        }
        PanelChromeDivider {
            objectName: "panelViewToggleDivider"
            visible: root.open && root.bar.showsViewToggle
        }
        PanelIconButton {
            objectName: "panelCopyButton"
            visible: root.open && root.bar.showsCopy
            iconName: "copy"
            tooltip: qsTr("Copy")
            onPressed: copyAction.copy()
            PanelCopyAction {
                id: copyAction
                panel: root.panelController
                openId: root.frame ? root.frame.openId : ""
            }
        }
        PreviousVersionsButton {
            id: versionsButton
            objectName: "panelVersionsSlot"
            visible: root.open && root.bar.showsVersions && versionsButton.versions.shown
            panel: root.panelController
            backendArtifactId: root.frame ? root.frame.backendArtifactId : ""
            conversationId: root.panelController ? root.panelController.activeConversationId : ""
        }
        PanelSaveButton {
            objectName: "panelSaveSlot"
            visible: root.open && root.bar.showsSave
            frame: root.frame
            onSnack: message => root.snack(message)
        }
        PanelDownloadButton {
            objectName: "panelDownloadSlot"
            visible: root.open
            frame: root.frame
        }
        PanelChromeDivider {
            objectName: "panelKebabDivider"
            visible: root.open && root.bar.showsKebab
        }
        PanelKebabMenu {
            objectName: "panelKebab"
            visible: root.open && root.bar.showsKebab
            frame: root.frame
        }
        PanelOpenStudioAction {
            objectName: "panelStudioSlot"
            visible: root.open && root.bar.showsStudio && implicitWidth > 0
            panel: root.panelController
            artifact: root.open && root.bar.showsStudio ? root.frame.artifact : null
            frame: root.frame
        }
        ConvertHeaderButton {
            objectName: "panelConvertSlot"
            visible: root.open && root.bar.showsConvert
            artifact: visible ? root.frame.artifact : null
            backendArtifactId: visible ? root.frame.backendArtifactId : ""
            conversationId: visible ? root.frame.conversationId : ""
        }
        PublishHeaderButton {
            objectName: "panelPublishSlot"
            visible: root.open && root.bar.showsPublish
            artifact: visible ? root.frame.artifact : null
            kind: visible ? root.bar.publishKind : 3
            backendArtifactId: visible ? root.frame.backendArtifactId : ""
            conversationId: visible ? root.frame.conversationId : ""
        }
        PanelChromeDivider {
            objectName: "panelCloseDivider"
            visible: root.open && root.bar.showsCloseDivider
        }
        PanelIconButton {
            objectName: "panelCloseButton"
            iconName: "close"
            tooltip: qsTr("Close")
            onPressed: if (root.panelController) root.panelController.close()
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 0.5
        color: AppTheme.bdrMedium
    }
}
