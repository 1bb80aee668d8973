pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The frame of a page. In a window at least 840 px wide the page lives in the desktop shell:
// its title, actions and back behaviour go to the shell's top bar and the body is centred at
// `maxContentWidth` (unless `fullWidth`), under the intro card. Narrower, the page has its own
// bar with a back button (`showBackButton`) or the menu button that opens the drawer, the intro
// card moves into a sheet behind the bar's help action, and a swipe at the left edge opens the
// drawer too. The layout follows the window width at every change.
Item {
    id: root
    objectName: "appScaffold"
    property string title
    default property alias body: bodyHolder.data
    // A component making the page's PageIntroCard, or null.
    property Component intro: null
    property Component floatingActionButton: null
    // Components for the bar's actions.
    property var actions: []
    property bool showBackButton: false
    // A function replacing the back button's default, or undefined.
    property var backAction
    property real maxContentWidth: 1280
    property bool scrollable: false
    property bool fullWidth: false
    property bool hideIntroHelp: false

    readonly property bool expanded: ShellNav.isExpanded(Window.window ? Window.window.width : root.width)
    readonly property bool showsMenuButton: !root.expanded && !root.showBackButton
    readonly property bool drawerOpen: drawer.visible

    function openDrawer() { drawer.open() }
    function closeDrawer() { drawer.close() }
    function openIntroSheet() {
        if (root.intro) introSheet.open()
    }
    function goBack() {
        const action = root.backAction
        if (typeof action === "function") action()
        else ShellNav.back()
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.bg
    }

    // The expanded layout hands the chrome to the shell's top bar.
    readonly property PageChromePublisher chrome: KitParts.pageChrome(root)
    Binding { target: root.chrome; property: "active"; value: root.expanded }
    Binding { target: root.chrome; property: "title"; value: root.title }
    Binding { target: root.chrome; property: "actions"; value: root.actions }
    Binding { target: root.chrome; property: "showBack"; value: root.showBackButton ? true : undefined }
    // A function is handed over by assignment: QML binds one to no property but a var.
    onBackActionChanged: root.chrome.backAction = root.backAction
    Component.onCompleted: root.chrome.backAction = root.backAction

    Item {
        id: bar
        objectName: "scaffoldBar"
        visible: !root.expanded
        width: root.width
        height: visible ? 56 : 0
        ShellIconButton {
            id: leading
            objectName: root.showBackButton ? "scaffoldBack" : "scaffoldMenu"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            iconName: root.showBackButton ? "arrowLeft" : ""
            iconSize: 22
            iconColor: AppTheme.txtPrimary
            tooltip: root.showBackButton ? "" : "Menu"
            onTapped: root.showBackButton ? root.goBack() : root.openDrawer()
            Text {
                visible: !root.showBackButton
                anchors.centerIn: parent
                text: ShellNav.glyphFor("menu")
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 22
                color: AppTheme.txtPrimary
            }
        }
        Text {
            objectName: "scaffoldTitle"
            anchors.left: leading.right
            anchors.leftMargin: 8
            anchors.right: barActions.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.font(17, 600)
            lineHeight: 1.6
            color: AppTheme.txtPrimary
        }
        Row {
            id: barActions
            objectName: "scaffoldActions"
            anchors.right: parent.right
            // The window's caption buttons take the top-right 138 px over every page: the
            // actions end where they begin, and the title gives way to them.
            anchors.rightMargin: 138
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Repeater {
                model: root.expanded ? [] : root.actions
                delegate: Loader {
                    required property Component modelData
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: modelData
                }
            }
            ShellIconButton {
                objectName: "introHelpAction"
                visible: root.intro !== null && !root.hideIntroHelp
                anchors.verticalCenter: parent.verticalCenter
                iconName: "help"
                iconSize: 20
                iconColor: AppTheme.txtPrimary
                tooltip: "What is this page?"
                onTapped: root.openIntroSheet()
            }
        }
    }

    Loader {
        id: introSlot
        objectName: "scaffoldIntro"
        y: bar.height
        width: root.width
        active: root.expanded && root.intro !== null
        sourceComponent: root.intro
    }

    Item {
        id: bodyArea
        objectName: "scaffoldBodyArea"
        y: bar.height + (introSlot.active ? introSlot.height : 0)
        width: root.width
        height: root.height - y
        readonly property bool centred: root.expanded && !root.fullWidth
        readonly property bool scrolls: root.scrollable && !(root.expanded && root.fullWidth)

        CenteredBody {
            id: centred
            anchors.fill: parent
            maxWidth: root.maxContentWidth
            centred: bodyArea.centred
            scrollable: bodyArea.scrolls
            Item {
                id: bodyHolder
                objectName: "scaffoldBody"
                width: parent.width
                height: bodyArea.scrolls ? childrenRect.height : parent.height
            }
        }
    }

    // Over the body's left edge: a rightward swipe opens the drawer, once per drag; taps pass.
    Item {
        objectName: "drawerEdgeSwipe"
        visible: root.showsMenuButton
        enabled: root.showsMenuButton
        y: bodyArea.y
        width: 20
        height: bodyArea.height
        Accessible.ignored: true
        EdgeSwipeTracker {
            id: swipe
            onOpenRequested: root.openDrawer()
        }
        DragHandler {
            id: edgeDrag
            target: null
            yAxis.enabled: false
            property real lastX: 0
            onActiveChanged: {
                if (active) {
                    swipe.begin()
                    edgeDrag.lastX = 0
                }
            }
            onTranslationChanged: {
                if (!active) return
                swipe.move(translation.x - edgeDrag.lastX)
                edgeDrag.lastX = translation.x
            }
        }
    }

    Loader {
        objectName: "scaffoldFab"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        active: root.floatingActionButton !== null
        sourceComponent: root.floatingActionButton
    }

    AppDrawer {
        id: drawer
    }

    PageIntroSheet {
        id: introSheet
        intro: root.intro
    }
}
