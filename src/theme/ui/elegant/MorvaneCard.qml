pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// A list card: avatar (`leading`, an item), title, subtitle, description, optional content and a row of actions.
// `actions` is a list of { text, iconName, enabled }; with more actions than
// `maxVisibleActions` slots, the last slot becomes an overflow menu holding the rest.
// Choosing an action (in the row or the menu) reports its index through `actionTriggered`.
CleanContainer {
    id: root
    // The avatar at the left of the header.
    property alias leading: leadingHolder.data
    property string title
    property string subtitle
    property string description
    property var actions: []
    property int maxVisibleActions: 3
    property bool tappable: false
    default property alias extraContent: extra.data
    readonly property int shownActions: PageLayout.visibleActionCount(root.actions.length, root.maxVisibleActions)
    readonly property bool hasOverflow: root.shownActions < root.actions.length
    signal tapped()
    signal actionTriggered(int index)

    padding: 16
    borderRadius: 16

    MouseArea {
        parent: root
        anchors.fill: parent
        z: -1
        enabled: root.tappable
        visible: root.tappable
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        Item {
            id: leadingHolder
            Layout.alignment: Qt.AlignTop
            visible: children.length > 0
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                // The toolkit's medium title (16, line height 1.5) at weight 600.
                font: AppTheme.font(16, 600, 0.15)
                lineHeight: 1.5
                color: AppTheme.txtPrimary
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                objectName: "subtitle"
                visible: root.subtitle.length > 0
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: root.subtitle
                textFormat: Text.PlainText
                font: AppTheme.bodySmall
                lineHeight: AppTheme.lineHeight("bodySmall")
                color: AppTheme.txtSecondary
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
    Text {
        objectName: "description"
        visible: root.description.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 8
        text: root.description
        textFormat: Text.PlainText
        font: AppTheme.bodyMedium
        lineHeight: AppTheme.lineHeight("bodyMedium")
        color: AppTheme.txtSecondary
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
    }
    ColumnLayout {
        id: extra
        visible: children.length > 0
        Layout.fillWidth: true
        Layout.topMargin: 8
    }
    Row {
        objectName: "actionRow"
        visible: root.actions.length > 0
        Layout.topMargin: 16
        spacing: 8
        Repeater {
            model: root.actions.slice(0, root.shownActions)
            delegate: TextActionButton {
                required property var modelData
                required property int index
                objectName: "action" + index
                text: modelData.text ? modelData.text : ""
                iconName: modelData.iconName ? modelData.iconName : ""
                enabled: modelData.enabled !== false
                textColor: AppTheme.txtPrimary
                horizontalPadding: 10
                verticalPadding: 6
                onClicked: root.actionTriggered(index)
            }
        }
        TextActionButton {
            id: overflowButton
            objectName: "overflowButton"
            visible: root.hasOverflow
            iconName: "more"
            textColor: AppTheme.txtSecondary
            horizontalPadding: 8
            verticalPadding: 8
            onClicked: overflowMenu.show()
        }
    }
    ElegantPopup {
        id: overflowMenu
        anchorItem: overflowButton
        align: PopupAlign.End
        menuWidth: 200
        rowHeight: 48
        items: root.actions.slice(root.shownActions).map((a, i) => ({
            value: root.shownActions + i, label: a.text ? a.text : "", icon: a.iconName ? a.iconName : "",
            enabled: a.enabled !== false }))
        onSelected: value => root.actionTriggered(value)
    }
}
