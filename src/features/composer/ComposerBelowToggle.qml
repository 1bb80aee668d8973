import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer

// The composer's mode toggle below the bar (pages with a literal-send binding); a choice goes
// to the composer. Loaded by its file the first time the composer shows it.
Item {
    id: root
    property Composer composer: null
    readonly property ComposerPresentation presentation: root.composer ? root.composer.presentation : null
    visible: root.presentation !== null && root.presentation.toggleBelow
    width: root.composer ? root.composer.width : 0
    height: root.visible ? belowToggle.implicitHeight + 8 : 0
    ComposerModeToggle {
        id: belowToggle
        y: 8
        anchors.horizontalCenter: parent.horizontalCenter
        mode: root.presentation ? root.presentation.mode : 1
        onModeChosen: mode => {
            if (root.composer) root.composer.modeChosen(mode)
        }
    }
}
