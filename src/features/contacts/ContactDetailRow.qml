import QtQuick
import QtQuick.Layouts
import Morvane

// One row of a contact-page card: an icon (or a platform image) on a tinted tile, a small label
// and the value; a countdown badge at the end for a special day. Shown only, never opened.
RowLayout {
    id: root
    property string icon
    property string asset
    property string label
    property string value
    property color accent: AppTheme.txtSecondary
    // The secondary text colour in place of the accent (a profile of no known network).
    property bool secondaryAccent: false
    readonly property color shownAccent: root.secondaryAccent ? AppTheme.txtSecondary : root.accent
    property bool valueInAccent: false
    property bool boldLabel: false
    property string badge
    property bool badgeSoon: false
    property real tileSize: 40
    spacing: 12

    Rectangle {
        Layout.preferredWidth: root.tileSize
        Layout.preferredHeight: root.tileSize
        radius: 10
        color: AppTheme.withOpacity(root.shownAccent, 0.1)
        Icon {
            anchors.centerIn: parent
            visible: root.asset.length === 0
            name: root.icon
            size: 18
            color: root.shownAccent
        }
        TintedImage {
            anchors.centerIn: parent
            visible: root.asset.length > 0
            width: 18
            height: 18
            source: root.asset
            color: root.shownAccent
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: root.boldLabel ? AppTheme.txtPrimary : AppTheme.txtTertiary
            font: root.boldLabel ? AppTheme.font(15, 600) : AppTheme.font(12, 500)
        }
        Text {
            Layout.fillWidth: true
            text: root.value
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: root.valueInAccent ? root.shownAccent : (root.boldLabel ? AppTheme.txtSecondary : AppTheme.txtPrimary)
            font: AppTheme.font(14, 400)
        }
    }
    Rectangle {
        visible: root.badge.length > 0
        Layout.preferredHeight: 24
        Layout.preferredWidth: badgeText.implicitWidth + 16
        radius: 12
        color: AppTheme.withOpacity(root.badgeSoon ? AppTheme.warningClr : AppTheme.successClr, 0.08)
        Text {
            id: badgeText
            objectName: "countdownBadge"
            anchors.centerIn: parent
            text: root.badge
            textFormat: Text.PlainText
            color: root.badgeSoon ? AppTheme.warningClr : AppTheme.successClr
            font: AppTheme.font(12, 600)
        }
    }
}
