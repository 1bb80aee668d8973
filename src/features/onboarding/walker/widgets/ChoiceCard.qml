import QtQuick
import Morvane
import Morvane.Onboarding

// One choice of the vertical flow and the flow choice page: an icon in a circle tinted from the
// accent and the title above its description; in the horizontal layout in one row with a
// chevron at the end, in the vertical one the icon above the text. The whole card is one
// target. Hovering brightens the border towards the accent, lights a glow around the icon and
// moves the chevron 4 to the right in the accent; pressing scales the card to 0.99. Each
// change eases out over 220 ms.
Item {
    id: root
    property string title
    property string description
    property string icon
    property color accent: AppTheme.accent
    property int layout: ChoiceCardLayout.Horizontal
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed
    readonly property color shownAccent: AppTheme.accentAdapted(root.accent, AppTheme.isDark)
    readonly property bool horizontal: root.layout === ChoiceCardLayout.Horizontal
    readonly property real padding: 20
    readonly property int effectMs: 220
    signal tapped()

    implicitWidth: 320
    implicitHeight: root.horizontal ? Math.max(56, textBlock.implicitHeight) + 2 * root.padding
                                    : 56 + 16 + textBlock.implicitHeight + 2 * root.padding
    scale: root.pressed ? 0.99 : 1
    Behavior on scale { NumberAnimation { duration: root.effectMs; easing.type: Easing.OutCubic } }

    Rectangle {
        objectName: "choiceCardFace"
        anchors.fill: parent
        radius: 12
        color: AppTheme.bgCard
        border.width: 1
        border.color: root.hovered ? Qt.tint(AppTheme.bdrLight, AppTheme.withOpacity(root.shownAccent, 0.55))
                                   : AppTheme.bdrLight
        Behavior on border.color { ColorAnimation { duration: root.effectMs; easing.type: Easing.OutCubic } }
    }

    Item {
        id: iconHolder
        x: root.padding
        y: root.horizontal ? (root.height - height) / 2 : root.padding
        width: 56
        height: 56

        Rectangle {
            objectName: "choiceCardGlow"
            anchors.centerIn: parent
            width: 72
            height: 72
            radius: 36
            color: AppTheme.withOpacity(root.shownAccent, 0.16)
            opacity: root.hovered ? 1 : 0
            scale: root.hovered ? 1 : 0.8
            Behavior on opacity { NumberAnimation { duration: root.effectMs; easing.type: Easing.OutCubic } }
            Behavior on scale { NumberAnimation { duration: root.effectMs; easing.type: Easing.OutCubic } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 28
            color: AppTheme.withOpacity(root.shownAccent, AppTheme.isDark ? 0.22 : 0.12)
        }
        Icon {
            anchors.centerIn: parent
            name: root.icon
            size: 26
            color: root.shownAccent
        }
    }

    Column {
        id: textBlock
        x: root.horizontal ? iconHolder.x + iconHolder.width + 16 : root.padding
        y: root.horizontal ? (root.height - height) / 2 : iconHolder.y + iconHolder.height + 16
        width: root.horizontal ? root.width - x - root.padding - chevron.width - 12 - 4
                               : root.width - 2 * root.padding
        spacing: 6

        Text {
            objectName: "choiceCardTitle"
            width: parent.width
            wrapMode: Text.Wrap
            text: root.title
            textFormat: Text.PlainText
            font: AppTheme.font(18, 600, 0)
            color: AppTheme.txtPrimary
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: root.description
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }
    }

    Icon {
        id: chevron
        objectName: "choiceCardChevron"
        visible: root.horizontal
        name: "chevronRight"
        size: 20
        x: root.width - root.padding - width - 4
        anchors.verticalCenter: parent.verticalCenter
        color: root.hovered ? root.shownAccent : AppTheme.txtTertiary
        transform: Translate {
            x: root.hovered ? 4 : 0
            Behavior on x { NumberAnimation { duration: root.effectMs; easing.type: Easing.OutCubic } }
        }
        Behavior on color { ColorAnimation { duration: root.effectMs; easing.type: Easing.OutCubic } }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
