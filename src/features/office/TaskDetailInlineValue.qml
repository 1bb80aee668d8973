pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A tappable value of the meta strip, muted for a missing one.
Text {
    id: root
    property bool muted: false
    signal tapped()

    textFormat: Text.PlainText
    font: AppTheme.font(14, 500)
    color: root.muted ? AppTheme.txtTertiary : AppTheme.txtPrimary
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: root.tapped() }
}
