pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Morvane
import Morvane.SidePanel

// The panel's 48 px header. For an open artifact it draws the items of the frame's header bar
// in its order: the glyph (with the title beside it), the unsaved-changes dot, the kind's own
// actions, then the view toggle, copy, versions, save, download, "More", studio, convert, publish and
// close, with the dividers the bar asks for. While loading or failed: the document glyph, the
// title and close. At the panel's narrowest the whole bar can be wider than the panel: the studio,
// convert and publish actions then fold into one "More actions" menu, so that the title keeps a
// readable width and close stays in reach.
Rectangle {
    id: root
    property ArtifactPanelFrame frame: null
    signal snack(string message)
    readonly property ArtifactPanelHeaderBar bar: root.frame ? root.frame.header : null
    // Through the bar: while a new frame comes in, nothing reads the items of a bar not yet there.
    readonly property bool open: !!root.bar && !!root.frame && root.frame.state === ArtifactPanelFrame.Open
    readonly property ArtifactPanelController panelController: root.frame ? root.frame.panel as ArtifactPanelController : null

    // The title never gets narrower than this while actions can still fold away.
    readonly property real titleFloor: Math.min(title.implicitWidth, 72)
    // Whether the foldable actions sit in the fold menu. Decided after each layout change rather
    // than bound, since folding changes the very widths it is decided from.
    property bool folded: false
    function updateFold() {
        if (!root.open || !root.bar) {
            root.folded = false
            return
        }
        // The bar's width with every action in place and the title at its floor: folded, the
        // row lacks the folded actions, copy and the dividers, and has the fold button.
        const sp = row.spacing
                const hidden = foldRow.implicitWidth
            + (root.bar.showsCopy ? copyButton.implicitWidth + sp : 0)
            + (root.bar.showsViewToggle ? toggleDivider.implicitWidth + sp : 0)
            + (root.bar.showsKebab ? kebabDivider.implicitWidth + sp : 0)
            + (root.bar.showsCloseDivider ? closeDivider.implicitWidth + sp : 0)
        // What the kind's own actions give up by showing their icons alone.
        let labels = 0
        for (let i = 0; i < kindActions.count; ++i) {
            const loaded = kindActions.itemAt(i) ? kindActions.itemAt(i).item : null
            if (loaded && loaded.fullWidth !== undefined) labels += Math.max(0, loaded.fullWidth - loaded.implicitWidth)
        }
        const unfolded = row.implicitWidth - title.implicitWidth + root.titleFloor + labels
            + (root.folded ? hidden - (overflowButton.visible ? overflowButton.implicitWidth + sp : 0) : 0)
        root.folded = unfolded > rowClip.width
    }
    // One check after the layout has taken a change, however many came at once.
    Timer {
        id: foldCheck
        interval: 0
        onTriggered: root.updateFold()
    }
    onWidthChanged: foldCheck.restart()
    onOpenChanged: foldCheck.restart()
    // What the fold menu offers: the folded actions that can run now.
    readonly property var foldedActions: {
        const rows = []
        if (!root.folded) return rows
        if (root.bar.showsCopy) rows.push({ value: "copy", label: qsTr("Copy") })
        if (studioAction.visible) rows.push({ value: "studio", label: qsTr("Open studio") })
        if (convertButton.visible && convertButton.action.enabled) rows.push({ value: "convert", label: qsTr("Convert to…") })
        if (publishButton.visible && publishButton.action.enabled) rows.push({ value: "publish", label: qsTr("Publish") })
        return rows
    }

    implicitHeight: 48
    color: AppTheme.panelSurface

    // Close sits outside the row: whatever a kind's own actions take, the row is clipped before
    // it, so the panel can always be closed.
    Item {
        id: rowClip
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: closeButton.left
        anchors.rightMargin: 2
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        clip: true
        RowLayout {
            id: row
            anchors.fill: parent
            onImplicitWidthChanged: foldCheck.restart()
            spacing: 2

            PanelGlyphIdentityButton {
                objectName: "panelGlyphButton"
                visible: root.open
                frame: root.frame
                glyph: root.frame ? root.frame.glyph : null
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
            // Folded, they show their icons alone.
            Repeater {
                id: kindActions
                model: root.open && (root.bar.showsDeckActions || root.bar.showsImageActions) ? root.frame.headerActions : []
                delegate: Loader {
                    id: actionLoader
                    required property string modelData
                    required property int index
                    Component.onCompleted: actionLoader.setSource(actionLoader.modelData,
                                                                  { panel: root.frame.panel, artifact: root.frame.artifact, frame: root.frame,
                                                                    viewModel: root.frame.headerActionModels[actionLoader.index] })
                    onImplicitWidthChanged: foldCheck.restart()
                    Binding {
                        target: actionLoader.item
                        property: "compact"
                        value: root.folded
                        when: actionLoader.status === Loader.Ready
                    }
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
                id: toggleDivider
                objectName: "panelViewToggleDivider"
                visible: !root.folded && root.open && root.bar.showsViewToggle
            }
            PanelIconButton {
                id: copyButton
                objectName: "panelCopyButton"
                visible: !root.folded && root.open && root.bar.showsCopy
                iconName: "copy"
                tooltip: qsTr("Copy")
                onPressed: root.frame.copyAction.copy()
            }
            PreviousVersionsButton {
                id: versionsButton
                objectName: "panelVersionsSlot"
                visible: root.open && root.bar.showsVersions && !!versionsButton.versions && versionsButton.versions.shown
                versions: root.frame ? root.frame.versions : null
            }
            PanelSaveButton {
                objectName: "panelSaveSlot"
                visible: root.open && root.bar.showsSave
                frame: root.frame
                action: root.frame ? root.frame.saveAction : null
                onSnack: message => root.snack(message)
            }
            PanelDownloadButton {
                objectName: "panelDownloadSlot"
                visible: root.open
                frame: root.frame
                action: root.frame ? root.frame.downloadAction : null
            }
            PanelChromeDivider {
                id: kebabDivider
                objectName: "panelKebabDivider"
                visible: !root.folded && root.open && root.bar.showsKebab
            }
            PanelKebabMenu {
                objectName: "panelKebab"
                visible: root.open && root.bar.showsKebab
                frame: root.frame
                action: root.frame ? root.frame.kebab : null
            }
            // Folded, the row keeps its items (their sheets live in them) but takes no room and no
            // input; the fold menu runs them.
            Item {
                id: foldBox
                objectName: "panelFoldableActions"
                Layout.preferredWidth: root.folded ? 0 : foldRow.implicitWidth
                implicitHeight: foldRow.implicitHeight
                visible: root.open
                clip: true
                RowLayout {
                    id: foldRow
                    onImplicitWidthChanged: foldCheck.restart()
                    spacing: row.spacing
                    enabled: !root.folded
                    opacity: root.folded ? 0 : 1
                PanelOpenStudioAction {
                    id: studioAction
                    objectName: "panelStudioSlot"
                    visible: root.open && root.bar.showsStudio && implicitWidth > 0
                    stamp: root.frame ? root.frame.studioStamp : null
                }
                ConvertHeaderButton {
                    id: convertButton
                    objectName: "panelConvertSlot"
                    visible: root.open && root.bar.showsConvert
                    action: root.frame ? root.frame.convert : null
                }
                PublishHeaderButton {
                    id: publishButton
                    objectName: "panelPublishSlot"
                    visible: root.open && root.bar.showsPublish
                    action: root.frame ? root.frame.publish : null
                }
                }
            }
            PanelIconButton {
                id: overflowButton
                objectName: "panelFoldButton"
                visible: root.folded && root.foldedActions.length > 0
                iconName: "moreVertical"
                tooltip: qsTr("More actions")
                onPressed: {
                    if (!foldMenu.closed) {
                        foldMenu.dismiss()
                        return
                    }
                    foldMenu.items = root.foldedActions
                    foldMenu.show()
                }
                ElegantPopup {
                    id: foldMenu
                    objectName: "panelFoldMenu"
                    anchorItem: overflowButton
                    onSelected: value => {
                        if (value === "copy") root.frame.copyAction.copy()
                        else if (value === "studio") studioAction.openStudio()
                        else if (value === "convert") convertButton.action.open()
                        else if (value === "publish") publishButton.action.open()
                    }
                }
            }
            PanelChromeDivider {
                id: closeDivider
                objectName: "panelCloseDivider"
                visible: !root.folded && root.open && root.bar.showsCloseDivider
            }
        }
    }
    PanelIconButton {
        id: closeButton
        objectName: "panelCloseButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        iconName: "close"
        tooltip: qsTr("Close")
        onPressed: if (root.panelController) root.panelController.close()
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 0.5
        color: AppTheme.bdrMedium
    }
}
