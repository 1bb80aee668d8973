pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The softer card: radius 16, a hairline border and, in light mode, a layered soft shadow.
// Children go into a column inside `padding`.
Item {
    id: root
    property real padding: 0
    property color backgroundColor: AppTheme.bgCard
    property color borderColor: AppTheme.bdrHairline
    property real borderRadius: 16
    property var shadow: AppTheme.shadowThemed
    property real spacing: 0
    default property alias content: inner.data

    implicitWidth: inner.implicitWidth + 2 * root.padding
    implicitHeight: inner.implicitHeight + 2 * root.padding

    BoxShadow {
        anchors.fill: parent
        radius: root.borderRadius
        shadows: root.shadow
    }
    RoundedBox {
        anchors.fill: parent
        radius: root.borderRadius
        color: root.backgroundColor
        borderColor: root.borderColor
        borderWidth: 0.5
    }
    ColumnLayout {
        id: inner
        anchors.fill: parent
        anchors.margins: root.padding
        spacing: root.spacing
    }
}
