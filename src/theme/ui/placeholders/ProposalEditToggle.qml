import QtQuick
import Morvane

// The edit switch of a proposal card: "Edit" while reading, "Done editing" while editing.
TextActionButton {
    property bool editing: false
    text: editing ? "Done editing" : "Edit"
    textColor: AppTheme.txtSecondary
    font: AppTheme.labelSmall
    horizontalPadding: 8
    verticalPadding: 4
}
