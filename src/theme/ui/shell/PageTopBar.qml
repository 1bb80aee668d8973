pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The 52 px header of a page: menu buttons, back button, "<title> | <app>", an optional centre
// component and the actions, which end 138 px from the right where the caption buttons sit.
// The band doubles as the window's title bar: dragging it moves the window and a double click
// maximises or restores it.
Item {
    id: root
    objectName: "pageTopBar"
    property string title
    property bool showBack: false
    property var backAction
    property list<Component> actions
    // Controls placed after the actions (the shell's own), as items.
    property alias trailing: trailingRow.data
    property Component centre: null
    property string fallbackRoute: "/dashboard"
    // Off where the window's caption strip already lies over the bar and drags the window (the
    // bare frames): two handlers would each maximise on one double click.
    property bool dragsWindow: true
    property Component menuButtons: null
    property real menuButtonsWidth: 0
    readonly property real titleMaxWidth: TopBarNavigation.titleMaxWidth(root.width, root.centre !== null,
                                                                          root.menuButtons !== null,
                                                                          root.menuButtonsWidth)

    implicitHeight: 52
    height: 52

    WindowCaptionController {
        id: caption
        window: root.Window.window
    }
    Rectangle {
        anchors.fill: parent
        color: AppTheme.bg
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.sidebarBorderColor
    }
    MouseArea {
        objectName: "topBarDragArea"
        anchors.fill: parent
        enabled: root.dragsWindow
        onPressed: mouse => caption.dragPressed(mapToItem(null, mouse.x, mouse.y))
        onPositionChanged: mouse => caption.dragMoved(mapToItem(null, mouse.x, mouse.y))
        onDoubleClicked: caption.toggleMaximized()
    }
    Loader {
        objectName: "topBarCentre"
        anchors.centerIn: parent
        active: root.centre !== null
        sourceComponent: root.centre
    }
    Row {
        id: left
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            active: root.menuButtons !== null
            visible: active
            width: active ? root.menuButtonsWidth : 0
            sourceComponent: root.menuButtons
        }
        Item {
            width: root.menuButtons !== null ? 12 : 0
            height: 1
        }
        // The back button, made when a page first shows it and kept: most pages have none.
        ShownPart {
            width: 32
            height: 32
            anchors.verticalCenter: parent.verticalCenter
            wanted: root.showBack
            part: BackButton {
                anchors.fill: parent
                visible: root.showBack
                backAction: root.backAction
                fallbackRoute: root.fallbackRoute
            }
        }
        Item {
            width: 12
            height: 1
        }
        Text {
            objectName: "topBarTitle"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.title.length > 0
            width: Math.min(implicitWidth, root.titleMaxWidth)
            text: TopBarNavigation.titleLine(root.title)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppTheme.font(16, 500, 0.1)
            color: AppTheme.txtPrimary
        }
    }
    Row {
        objectName: "topBarActions"
        anchors.right: parent.right
        anchors.rightMargin: 138
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Repeater {
            model: root.actions
            delegate: Loader {
                required property Component modelData
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: modelData
            }
        }
        Row {
            id: trailingRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
        }
    }
}
