import QtQuick
import Morvane
import Morvane.Onboarding

// The goals page while its first load runs: still blocks across the page's width (lines on the
// secondary surface, cards a lighter shade with the light border). Nothing moves.
Column {
    id: root
    objectName: "goalsSkeleton"
    component Line: Rectangle {
        width: parent ? parent.width : 0
        radius: 6
        color: AppTheme.bgSecondary
    }
    component Card: Rectangle {
        width: parent ? parent.width : 0
        radius: 8
        color: AppTheme.withOpacity(AppTheme.bgSecondary, 0.6)
        border.width: 1
        border.color: AppTheme.bdrLight
    }
    component Gap: Item {
        width: 1
    }
    Line { height: 28 }
    Gap { height: 8 }
    Line { height: 14 }
    Gap { height: 24 }
    Line { height: 14 }
    Gap { height: 12 }
    Repeater {
        model: 3
        delegate: Column {
            Card { height: 72 }
            Gap { height: 8 }
        }
    }
    Gap { height: 16 }
    Line { height: 14 }
    Gap { height: 12 }
    Repeater {
        model: 2
        delegate: Column {
            Card { height: 64 }
            Gap { height: 8 }
        }
    }
}
