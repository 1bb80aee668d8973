pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The frame of the configuration list pages: title and back action, introduction banner,
// optional search-and-filter bar, pull-to-refresh and the three list states (loading,
// failed, loaded). The page owns its data: it passes `isLoading`, `errorText` (undefined when
// the load did not fail), `itemCount` and a `rowDelegate` (a list delegate: it gets `index`
// and fills `ListView.view.width`; pages build their empty state as row 0 of a one-row
// list), and answers `refreshRequested`
// by reloading (with `refreshing` true meanwhile).
Item {
    id: root
    property string title
    property string introPageKey
    property string introEyebrow
    property string introTitle
    property string introDescription
    property string introExample
    property bool isLoading: false
    property var errorText: undefined
    property int itemCount: 0
    property Component rowDelegate: null
    property int skeletonCount: 3
    // Shown in place of the standard error card when the load failed (an item).
    property alias errorView: errorSlot.data
    readonly property bool hasErrorView: errorSlot.children.length > 0
    // The search, filter and sort bar (an item; it fills the slot's width).
    property alias listControls: controlsSlot.data
    property bool showControls: false
    property bool hasBack: true
    property bool refreshing: false
    readonly property bool expanded: PageLayout.isExpanded(Window.window ? Window.window.width : root.width)
    readonly property int content: FormControlRules.setupContent(root.isLoading, root.errorText)
    readonly property bool controlsShown: FormControlRules.setupControlsShown(controlsSlot.children.length > 0, root.showControls,
                                                                              root.isLoading, root.errorText)
    property bool introOpen: false
    signal refreshRequested()
    signal backRequested()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "setupTopBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Layout.leftMargin: 8
            Layout.rightMargin: 12
            spacing: 4
            TextActionButton {
                objectName: "setupBack"
                visible: root.hasBack
                iconName: "arrowLeft"
                horizontalPadding: 8
                onClicked: root.backRequested()
            }
            Text {
                objectName: "setupTitle"
                Layout.fillWidth: true
                Layout.leftMargin: root.hasBack ? 0 : 8
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: AppTheme.headlineSmall
                color: AppTheme.txtPrimary
            }
            TextActionButton {
                objectName: "setupHelp"
                visible: !root.expanded
                iconName: "help"
                horizontalPadding: 8
                onClicked: root.introOpen = !root.introOpen
            }
        }
        // The page's introduction: dismissed for good under introPageKey on the wide layout;
        // on narrow layouts the help button shows its in-sheet copy, which cannot be dismissed.
        Item {
            objectName: "setupIntro"
            visible: (root.expanded || root.introOpen) && intro.drawn
            implicitHeight: intro.implicitHeight
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 8
            PageIntroCard {
                id: intro
                width: parent.width
                pageKey: root.introPageKey
                inSheet: !root.expanded
                eyebrow: root.introEyebrow
                title: root.introTitle
                description: root.introDescription
                example: root.introExample
            }
        }
        Item {
            id: controlsSlot
            objectName: "setupControls"
            visible: root.controlsShown
            implicitHeight: controlsSlot.childrenRect.height
            Layout.fillWidth: true
            Layout.leftMargin: root.expanded ? 0 : 16
            Layout.rightMargin: root.expanded ? 0 : 16
            Layout.topMargin: root.expanded ? 20 : 16
            Layout.bottomMargin: root.expanded ? 12 : 8
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            CircularLoader {
                objectName: "refreshIndicator"
                visible: root.refreshing
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                z: 1
            }
            // The loaded list: the page's own rows, in a column centred like CenteredListView's.
            // The rows are the list's own delegates (not loaded into another file's Loader), so
            // a page with bound components can hand its delegate in.
            ListView {
                id: list
                objectName: "setupList"
                readonly property real available: Math.max(0, parent.width - 32)
                width: root.expanded ? Math.min(PageLayout.centeredContentWidth(parent.width, 1280, 96), list.available)
                                     : list.available
                height: parent.height
                x: 16 + (list.available - width) / 2
                topMargin: 16
                bottomMargin: 32
                clip: true
                visible: root.content === 1
                model: root.content === 1 ? root.itemCount : 0
                delegate: root.rowDelegate
                onDragEnded: if (list.contentY < list.originY - list.topMargin - 64) root.refreshRequested()
            }
            // Loading rows and the error card, in the same centred column and refreshable too.
            Flickable {
                id: still
                anchors.fill: parent
                visible: root.content === 0 || (root.content === 2 && !root.hasErrorView)
                contentHeight: stillColumn.implicitHeight + 48
                boundsBehavior: Flickable.DragOverBounds
                clip: true
                onDragEnded: if (still.contentY < -64) root.refreshRequested()
                Column {
                    id: stillColumn
                    readonly property real available: Math.max(0, still.width - 32)
                    y: 16
                    width: root.expanded ? Math.min(PageLayout.centeredContentWidth(still.width, 1280, 96), stillColumn.available)
                                         : stillColumn.available
                    x: 16 + (stillColumn.available - width) / 2
                    spacing: 12
                    Repeater {
                        model: root.content === 0 ? root.skeletonCount : 0
                        delegate: ElegantCard {
                            id: skeleton
                            required property int index
                            objectName: "setupSkeletonRow"
                            width: stillColumn.width
                            padding: 16
                            Rectangle {
                                objectName: "skeletonTitleBar"
                                implicitWidth: FormControlRules.setupSkeletonTitleWidth(skeleton.index)
                                implicitHeight: 16
                                radius: 4
                                color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.25)
                            }
                            Rectangle {
                                Layout.fillWidth: true
                                Layout.topMargin: 12
                                implicitHeight: 12
                                radius: 4
                                color: AppTheme.withOpacity(AppTheme.bdrNeutral, 0.15)
                            }
                        }
                    }
                    ElegantCard {
                        objectName: "setupErrorCard"
                        visible: root.content === 2 && !root.hasErrorView
                        width: stillColumn.width
                        padding: 16
                        accent: AppTheme.accent
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Icon { name: "circleAlert"; size: 18; color: AppTheme.accent; Layout.alignment: Qt.AlignTop }
                            Text {
                                objectName: "setupErrorText"
                                Layout.fillWidth: true
                                text: root.content === 2 ? String(root.errorText) : ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: AppTheme.bodyMedium
                                color: AppTheme.txtPrimary
                            }
                        }
                    }
                }
            }
            Item {
                id: errorSlot
                objectName: "setupErrorCustom"
                anchors.fill: parent
                visible: root.content === 2
            }
        }
    }
}
