pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// A card whose body opens and closes under its header. Leave `expanded` undefined and the card
// keeps its own state (starting from `initiallyExpanded`); give it and the parent controls it:
// a header tap then only reports the wish through `expansionRequested`. `header`, `body` and
// `trailing` take items (not components), so pages of any component behaviour can fill them.
Item {
    id: root
    property alias header: headerSlot.data
    default property alias body: bodySlot.data
    property bool initiallyExpanded: false
    property var expanded: undefined
    property real headerInset: 16
    property real bodyInset: 16
    property string leadingIcon
    property alias trailing: trailingSlot.data
    property color accentColor: AppTheme.transparent
    readonly property bool open: accordionState.open
    // 0 closed .. 1 open; starts at the first state without animating.
    property real progress: accordionState.open ? 1 : 0
    signal expansionRequested(bool expanded)

    AccordionState {
        id: accordionState
        initiallyExpanded: root.initiallyExpanded
        expanded: root.expanded
        onExpansionRequested: v => root.expansionRequested(v)
    }
    Behavior on progress {
        enabled: root.animate
        NumberAnimation { duration: 220; easing.type: Easing.InOutQuad }
    }
    property bool animate: false
    Component.onCompleted: root.animate = true

    implicitWidth: 320
    implicitHeight: card.implicitHeight

    ElegantCard {
        id: card
        width: root.width
        accent: root.accentColor
        implicitHeight: headerBox.height + bodyClip.height

        Item {
            Layout.fillWidth: true
            implicitHeight: headerBox.height + bodyClip.height
            Item {
                id: headerBox
                objectName: "accordionHeader"
                width: parent.width
                height: headerRow.implicitHeight + 2 * root.headerInset
                InkRipple { id: ripple; radius: 6 }
                // Beneath the row, so a control in the header or the trailing slot takes its own
                // taps; a tap anywhere else in the header opens or closes the card.
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onPressed: mouse => ripple.start(mouse.x, mouse.y)
                    onClicked: accordionState.tapHeader()
                }
                RowLayout {
                    id: headerRow
                    x: root.headerInset
                    y: root.headerInset
                    width: parent.width - 2 * root.headerInset
                    spacing: 0
                    Icon {
                        visible: root.leadingIcon.length > 0
                        name: root.leadingIcon
                        size: 18
                        color: AppTheme.txtSecondary
                        Layout.rightMargin: 12
                    }
                    Item {
                        id: headerSlot
                        Layout.fillWidth: true
                        implicitHeight: headerSlot.childrenRect.height
                    }
                    Item {
                        id: trailingSlot
                        visible: trailingSlot.children.length > 0
                        Layout.leftMargin: 12
                        implicitWidth: trailingSlot.childrenRect.width
                        implicitHeight: trailingSlot.childrenRect.height
                    }
                    Icon {
                        objectName: "accordionChevron"
                        name: "chevronDown"
                        size: 18
                        color: AppTheme.txtSecondary
                        rotation: 180 * (1 - Math.pow(1 - root.progress, 3))
                        Layout.leftMargin: 8
                    }
                }
            }
            Item {
                id: bodyClip
                objectName: "accordionBody"
                y: headerBox.height
                width: parent.width
                height: (bodySlot.height + 1 + 2 * root.bodyInset) * root.progress
                clip: true
                visible: height > 0
                ElegantDivider { width: parent.width }
                Item {
                    id: bodySlot
                    x: root.bodyInset
                    y: 1 + root.bodyInset
                    width: parent.width - 2 * root.bodyInset
                    height: bodySlot.childrenRect.height
                }
            }
        }
    }
}
