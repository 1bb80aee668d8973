import QtQuick
import Morvane
import Morvane.SidePanel

// The look the CSV grid and the workbook viewer share: canvas rows with a faint stripe, grid
// lines in the document's line colour, the active cell in the accent when the grid edits.
QtObject {
    id: root
    property bool editable: true

    readonly property color background: AppTheme.documentCanvas
    readonly property color stripe: AppTheme.isDark ? Qt.lighter(AppTheme.documentCanvas, 1.12)
                                                    : Qt.darker(AppTheme.documentCanvas, 1.015)
    readonly property color gridLine: AppTheme.documentGridLine
    readonly property color activeFill: root.editable ? AppTheme.withOpacity(AppTheme.accent, 0.05) : AppTheme.transparent
    readonly property color activeBorder: root.editable ? AppTheme.withOpacity(AppTheme.accent, 0.4) : AppTheme.documentGridLine
    readonly property color selectionFill: AppTheme.withOpacity(AppTheme.accent, 0.25)
    readonly property color iconColor: AppTheme.txtSecondary
    readonly property color menuColor: AppTheme.bgCard
    readonly property real rowHeight: 32
    readonly property real titleHeight: 36
    readonly property real letterHeight: 24
    readonly property real filterHeight: 45
    readonly property real cellInset: 10
    readonly property font cellFont: AppTheme.font(13, 300)
    readonly property font titleFont: AppTheme.font(12, 600)
}
