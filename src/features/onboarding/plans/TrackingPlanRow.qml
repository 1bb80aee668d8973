// The marks are made through Loaders; Qt 6.4 refuses bound components in Loaders, so this file
// is unbound.
// qmllint disable unqualified
import QtQuick
import Morvane
import Morvane.Onboarding

// One row of a tracking section: a watch row (its tick, or a fixed mark when it is always
// tracked, its text and reason, and its cadence), or a date row (its tick, the date column, its
// text and reason). Everything comes from the row map the page built; taps go back through the
// two signals (the card holds the one cadence menu of all its rows).
//
// A plan shows many of these at once, so a row is plain items placed by hand rather than nested
// layouts, makes only the marks it shows (the lock, the chip or the plain cadence), and makes
// its colour's fade the first time that colour changes after the row is made.
Item {
    id: root
    property var row: ({ index: 0, text: "", why: "", ticked: false, automatic: false, striped: false, isDate: false,
                         dateLabel: "", cadence: TrackingCardLook.CadencePlain, cadenceLabel: "", choices: [] })
    signal toggled()
    // The cadence chip was tapped: the card opens its one menu of the row's choices at it.
    signal cadenceMenuRequested(Item anchor)

    readonly property real inset: 16
    readonly property real gap: 12
    // The text column starts after the tick and, in a date row, the 96-wide date column.
    readonly property real textLeft: root.inset + 20 + root.gap + (root.row.isDate ? 96 + root.gap : 0)
    readonly property real trailingWidth: trailing.item ? Math.ceil(trailing.implicitWidth) + root.gap : 0
    // Parts sit on whole pixels, each in whole-pixel room, as a layout places them.
    // The tallest of the line's parts: the tick (with its 1 px drop), the texts, the date, the cadence.
    readonly property real lineHeight: Math.max(21, texts.implicitHeight, root.row.isDate ? dateText.implicitHeight : 0,
                                                trailing.item ? trailing.implicitHeight : 0)
    readonly property color shadeColor: root.row.ticked ? AppTheme.withOpacity(AppTheme.schemePrimary, 0.05)
                                      : root.row.striped ? AppTheme.withOpacity(AppTheme.bgSecondary, 0.04) : AppTheme.transparent
    property ColorAnimation fade: null
    // The row's map arrives while the row is made: only a change after that fades.
    property bool made: false

    implicitWidth: 560
    implicitHeight: root.lineHeight + 20

    Rectangle {
        id: shade
        anchors.fill: parent
    }
    Component.onCompleted: {
        shade.color = root.shadeColor
        root.made = true
    }
    onShadeColorChanged: {
        if (!root.made) return
        if (!root.fade) root.fade = fadeComponent.createObject(root) as ColorAnimation
        root.fade.to = root.shadeColor
        root.fade.restart()
    }
    Component {
        id: fadeComponent
        ColorAnimation {
            target: shade
            property: "color"
            duration: 150
        }
    }

    MouseArea {
        objectName: "rowTap"
        anchors.fill: parent
        enabled: !root.row.automatic
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.toggled()
    }

    Loader {
        x: root.inset
        y: 11
        active: root.row.automatic
        sourceComponent: Item {
            width: 20
            height: 20
            Icon {
                objectName: "automaticMark"
                anchors.centerIn: parent
                name: "lock"
                size: 15
                color: AppTheme.txtTertiary
            }
        }
    }
    Rectangle {
        objectName: "rowTick"
        readonly property bool checked: root.row.ticked
        x: root.inset + 1
        y: 12
        width: 18
        height: 18
        visible: !root.row.automatic
        radius: 4
        color: root.row.ticked ? AppTheme.accent : AppTheme.transparent
        border.width: root.row.ticked ? 0 : 1.5
        border.color: AppTheme.withOpacity(AppTheme.accent, 0.7)
        Icon {
            anchors.centerIn: parent
            visible: root.row.ticked
            name: "check"
            size: 13
            color: AppTheme.onAccent
        }
    }

    Text {
        id: dateText
        objectName: "rowDate"
        x: root.inset + 20 + root.gap
        y: 10
        width: 96
        visible: root.row.isDate
        text: root.row.dateLabel
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: AppTheme.font(13, 600, 0)
        color: AppTheme.txtSecondary
    }

    Column {
        id: texts
        x: root.textLeft
        y: 10 + Math.round((root.lineHeight - texts.implicitHeight) / 2)
        width: Math.max(0, root.width - root.inset - root.textLeft - root.trailingWidth)
        spacing: 2
        Text {
            objectName: "rowText"
            width: parent.width
            text: root.row.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: AppTheme.font(14, 600, 0)
            color: root.row.ticked || root.row.automatic ? AppTheme.txtPrimary : AppTheme.txtSecondary
        }
        Text {
            objectName: "rowWhy"
            width: parent.width
            visible: text.length > 0
            text: root.row.why
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall
            color: AppTheme.txtTertiary
        }
    }

    // Where the cadence is: the chip that opens the row's choices, or the plain words; a date
    // row has none.
    Loader {
        id: trailing
        x: root.width - root.inset - width
        y: 10 + Math.round((root.lineHeight - height) / 2)
        width: Math.ceil(implicitWidth)
        height: Math.ceil(implicitHeight)
        sourceComponent: root.row.isDate ? null : root.row.cadence === TrackingCardLook.CadenceChip ? chipComponent : wordsComponent
    }
    Component {
        id: wordsComponent
        Text {
            objectName: "cadenceText"
            text: root.row.cadenceLabel
            textFormat: Text.PlainText
            font: AppTheme.font(12, 500, 0)
            color: AppTheme.txtTertiary
        }
    }
    Component {
        id: chipComponent
        ElegantToneChip {
            id: chip
            objectName: "cadenceChip"
            label: root.row.cadenceLabel
            tone: ElegantTone.Neutral
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.cadenceMenuRequested(chip)
            }
        }
    }
}
