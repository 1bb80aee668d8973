import QtQuick
import QtQuick.Layouts
import Morvane

// The frame of cards that ask a person to decide: the card surface with an accent border and
// a soft accent glow. Children go into a column inside the insets.
Item {
    id: root
    property real leftInset: 16
    property real topInset: 16
    property real rightInset: 16
    property real bottomInset: 16
    default property alias content: inner.data

    implicitWidth: inner.implicitWidth + root.leftInset + root.rightInset
    implicitHeight: inner.implicitHeight + root.topInset + root.bottomInset

    BoxShadow {
        anchors.fill: parent
        radius: 6
        shadows: [
            { color: AppTheme.withOpacity(AppTheme.accent, 0.10), x: 0, y: 2, blur: 18, spread: 0 },
            { color: AppTheme.withOpacity(AppTheme.black, 0.04), x: 0, y: 1, blur: 6, spread: 0 }
        ]
    }
    Rectangle {
        objectName: "hitlSurface"
        anchors.fill: parent
        radius: 6
        color: AppTheme.bgCard
        border.width: 1
        border.color: AppTheme.withOpacity(AppTheme.accent, 0.4)
    }
    ColumnLayout {
        id: inner
        anchors.fill: parent
        anchors.leftMargin: root.leftInset
        anchors.topMargin: root.topInset
        anchors.rightMargin: root.rightInset
        anchors.bottomMargin: root.bottomInset
        spacing: 0
    }
}
