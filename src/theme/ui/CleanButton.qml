pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The button family with four looks, a loading state and an ink ripple. While enabled it is in
// the Tab chain; while it can be tapped (enabled and not loading) Space or Return activates it.
Item {
    id: root
    property string text
    property string iconName
    property int variant: CleanButtonVariant.Primary
    property bool isLoading: false
    property real horizontalPadding: 24
    property real verticalPadding: 16
    property real borderRadius: 6

    readonly property bool interactive: root.enabled && !root.isLoading
    readonly property color contentColor: root.variant === CleanButtonVariant.Primary ? AppTheme.onAccent
                                                                                      : AppTheme.txtPrimary
    signal clicked()

    implicitWidth: Math.max(content.implicitWidth, 16) + 2 * root.horizontalPadding
    implicitHeight: Math.max(content.implicitHeight, 16) + 2 * root.verticalPadding
    // Bound to enabled alone: an enabled button that starts loading may hold the focus, and the
    // focus must be able to stay on it (disabling takes the focus away before this follows).
    activeFocusOnTab: root.enabled
    opacity: root.interactive ? 1 : 0.38
    Behavior on opacity { NumberAnimation { duration: 200 } }

    Keys.onPressed: event => {
        if (root.interactive && (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
            root.clicked()
            event.accepted = true
        }
    }

    BoxShadow {
        anchors.fill: parent
        radius: root.borderRadius
        visible: root.variant === CleanButtonVariant.Primary || root.variant === CleanButtonVariant.Secondary
        shadows: AppTheme.cleanButtonShadow
    }
    RoundedBox {
        id: box
        anchors.fill: parent
        radius: root.borderRadius
        gradientStart: root.variant === CleanButtonVariant.Primary ? AppTheme.accent : "transparent"
        gradientEnd: root.variant === CleanButtonVariant.Primary ? AppTheme.accentDeep : "transparent"
        color: root.variant === CleanButtonVariant.Secondary ? AppTheme.bgSecondary : AppTheme.transparent
        borderWidth: root.variant === CleanButtonVariant.Secondary || root.variant === CleanButtonVariant.Outline ? 1 : 0
        borderColor: root.variant === CleanButtonVariant.Outline ? AppTheme.txtPrimary : AppTheme.bdrLight
    }
    Rectangle {
        anchors.fill: parent
        radius: root.borderRadius
        color: AppTheme.transparent
        border.width: root.activeFocus ? 2 : 0
        border.color: AppTheme.withOpacity(AppTheme.accent, 0.6)
    }
    InkRipple { id: ripple; radius: root.borderRadius }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        visible: !root.isLoading
        Icon {
            visible: root.iconName.length > 0
            name: root.iconName
            size: 18
            color: root.contentColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: root.text
            textFormat: Text.PlainText
            font: AppTheme.font(14, 600, 0.2)
            color: root.contentColor
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    LoaderArc {
        objectName: "spinner"
        visible: root.isLoading
        anchors.centerIn: parent
        width: 16
        height: 16
        strokeWidth: 2
        track: false
        color: root.contentColor
        NumberAnimation on value { running: root.isLoading; from: 0; to: 1; duration: 1000; loops: Animation.Infinite }
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.interactive
        cursorShape: Qt.PointingHandCursor
        onPressed: mouse => ripple.start(mouse.x, mouse.y)
        onClicked: {
            root.forceActiveFocus()
            root.clicked()
        }
    }
}
