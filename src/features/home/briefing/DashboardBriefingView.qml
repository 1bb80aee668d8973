pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Morvane
import Morvane.Home

// The dashboard's cards read as a briefing, top to bottom: the card that most needs the user
// under "Right now", the rows of "What needs you" and "What I'm watching" (a row opens in place
// into its tabs), and the goals under "Where you stand"; one scrolling column at most 820 wide.
// The host hands in the briefing's model (made by the dashboard body over its cards, whose
// routes it opens) and the component that builds a card's dashboard tile (`tileComponent`,
// given `cardId`).
Flickable {
    id: root
    required property DashboardBriefingModel briefing
    property Component tileComponent: null

    objectName: "briefingView"
    clip: true
    contentWidth: width
    contentHeight: Math.max(column.implicitHeight + 48, height + 1)
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick
    T.ScrollBar.vertical: ThinScrollBar {}

    // Before its first rows are made: the rows that fit under the hero are the ones the first
    // frame can show.
    Connections {
        target: root.briefing
        function onRoomWanted() { root.briefing.setRoom(root.roomUnderHero()) }
    }
    // A view made taller between the first rows and its first frame may show more rows than
    // were made for it.
    onHeightChanged: {
        if (root.briefing && !root.briefing.allRows && root.briefing.needsYou.length + root.briefing.watching.length > 0)
            root.briefing.setRoom(root.roomUnderHero())
    }

    // The height from the top of the first rail to the bottom of the view, with the hero laid
    // out now at the column's width (the column's own layout waits for the frame, and gives it
    // the same width then); -1 before the view has a height. The hero is the column's first
    // item; the view may be hidden still, so the hero's own flag tells whether it shows.
    function roomUnderHero(): real {
        if (root.height <= 0) return -1
        if (heroCard.hero.shown !== true) return root.height - column.y
        heroCard.width = column.width
        heroCard.layOutNow()
        return root.height - column.y - heroCard.implicitHeight - column.spacing
    }

    ColumnLayout {
        id: column
        width: Math.min(820, root.width - 48)
        x: (root.width - width) / 2
        y: 24
        spacing: 28

        BriefingHeroCard {
            id: heroCard
            objectName: "briefingHero"
            Layout.fillWidth: true
            hero: root.briefing.hero
            onActionTapped: index => root.briefing.openHeroAction(index)
        }

        BriefingRailBand {
            objectName: "needsYouBand"
            Layout.fillWidth: true
            label: qsTr("What needs you")
            rows: root.briefing.needsYou
            briefing: root.briefing
            tileComponent: root.tileComponent
            headRows: root.briefing.needsYouHead
            tailRows: root.briefing.needsYouTail
            rowsToCome: root.briefing.needsYouToCome
        }
        BriefingRailBand {
            objectName: "watchingBand"
            Layout.fillWidth: true
            label: qsTr("What I'm watching")
            rows: root.briefing.watching
            briefing: root.briefing
            tileComponent: root.tileComponent
            headRows: root.briefing.watchingHead
            tailRows: root.briefing.watchingTail
            rowsToCome: root.briefing.watchingToCome
        }

        // A column, as the rails are (BriefingRailBand): its rows are remade with the list.
        Column {
            id: goalsBand
            objectName: "goalsBand"
            Layout.fillWidth: true
            visible: root.briefing.goals.length > 0
            spacing: 6
            BriefingQuietLabel {
                width: goalsBand.width
                // 4 under the text besides the spacing.
                height: implicitHeight + 4
                label: qsTr("Where you stand")
            }
            Repeater {
                model: root.briefing.goalRows
                delegate: BriefingGoalRow {
                    required property var modelData
                    required property int index
                    objectName: "goalRow" + index
                    width: goalsBand.width
                    goal: modelData
                    onTapped: root.briefing.openGoal(index)
                }
            }
            // The place of the goal rows still to come (they come with the rails' last rows).
            Item {
                objectName: "goalRowsToCome"
                visible: root.briefing.goalsToCome > 0
                width: goalsBand.width
                height: root.briefing.goalsHeight(root.briefing.goalsToCome)
            }
        }
    }
}
