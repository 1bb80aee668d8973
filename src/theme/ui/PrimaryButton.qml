pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The one call to action of a card, dialog, sheet or page, filled with the accent gradient.
// A disabled button (enabled: false) shows the plain disabled fill, tertiary text and the
// not-allowed cursor, and ignores taps. `topBar` gives the compact form of top bars.
Item {
    id: root
    property string text
    property string iconName
    property bool topBar: false
    property real horizontalPadding: topBar ? 14 : 24
    property real verticalPadding: topBar ? 7 : 12
    property real borderRadius: topBar ? 6 : 8
    // Callers may place their own content (a small spinner while busy, say) in place of the label.
    property Component contentComponent: null

    readonly property bool hovered: root.enabled && mouse.containsMouse
    readonly property bool pressed: root.enabled && mouse.containsPress
    readonly property color contentColor: root.enabled ? AppTheme.onAccent : AppTheme.txtTertiary

    signal clicked()

    implicitWidth: contentRow.implicitWidth + 2 * root.horizontalPadding
    implicitHeight: root.topBar ? 34 : 44
    activeFocusOnTab: false
    Behavior on horizontalPadding { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }

    // The plain disabled fill and the accent gradient cross-fade, so enabling and disabling
    // animate like the overlay; the gradient layer carries no plain colour of its own.
    RoundedBox {
        objectName: "disabledFill"
        anchors.fill: parent
        radius: root.borderRadius
        color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
        opacity: root.enabled ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
    }
    RoundedBox {
        objectName: "gradientFill"
        anchors.fill: parent
        radius: root.borderRadius
        gradientStart: AppTheme.accent
        gradientEnd: AppTheme.accentDeep
        opacity: root.enabled ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
    }
    Rectangle {
        objectName: "overlay"
        anchors.fill: parent
        radius: root.borderRadius
        color: root.pressed ? AppTheme.primaryPressedOverlay
             : root.hovered ? AppTheme.primaryHoverOverlay : AppTheme.transparent
        Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.OutCubic } }
    }
    Row {
        id: contentRow
        anchors.centerIn: parent
        spacing: 8
        Icon {
            visible: root.iconName.length > 0 && !root.contentComponent
            name: root.iconName
            size: 18
            color: root.contentColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "label"
            visible: !root.contentComponent
            text: root.text
            textFormat: Text.PlainText
            font: AppTheme.font(14, 600, 0.2)
            color: root.contentColor
            anchors.verticalCenter: parent.verticalCenter
        }
        // The caller's content is made with createObject, in the component's own context: this
        // Qt's Loader refuses the components of a file whose components are bound, as most
        // callers' are, and would leave the button blank.
        Item {
            id: contentSlot
            objectName: "buttonContent"
            property Item made: null
            visible: !!contentSlot.made
            width: contentSlot.made ? contentSlot.made.width : 0
            height: contentSlot.made ? contentSlot.made.height : 0
            anchors.verticalCenter: parent.verticalCenter
            function remake() {
                if (contentSlot.made) {
                    contentSlot.made.visible = false
                    contentSlot.made.destroy()
                }
                contentSlot.made = root.contentComponent ? root.contentComponent.createObject(contentSlot) as Item : null
            }
            Component.onCompleted: contentSlot.remake()
            Connections {
                target: root
                function onContentComponentChanged() { contentSlot.remake() }
            }
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
    DisabledCursor {
        target: root
        active: !root.enabled
        shape: Qt.ForbiddenCursor
    }
}
