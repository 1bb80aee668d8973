import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The scrolling frame of a content: a column at most 760 wide, 16 px apart, with room below its
// last item for the docked composer. A tap that no control takes removes the keyboard focus.
Flickable {
    id: root
    property real bottomPadding: 140
    default property alias content: column.data

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 16 + root.bottomPadding
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    TapHandler {
        onTapped: root.forceActiveFocus()
    }

    ColumnLayout {
        id: column
        y: 16
        width: Math.min(root.width - 32, 760)
        x: (root.width - width) / 2
        spacing: 16
    }
}
