pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Ads

// The three-dot button at the end of a campaign row: its menu lists the row's actions, enabled
// as the controller says; a choice runs to its end in the controller, menu or not.
Item {
    id: root
    objectName: "campaignActionsButton"
    required property CampaignActionsController actions
    implicitWidth: 32
    implicitHeight: 32

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: mouse.containsMouse ? AppTheme.textActionHover : AppTheme.transparent
    }
    Icon {
        anchors.centerIn: parent
        name: "moreVertical"
        size: 16
        color: AppTheme.txtSecondary
    }
    MouseArea {
        id: mouse
        objectName: "campaignActionsTap"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: menu.show()
    }
    ToolTip.visible: mouse.containsMouse && !menu.visible
    ToolTip.delay: 400
    ToolTip.text: qsTr("Campaign actions")

    ElegantPopup {
        id: menu
        objectName: "campaignActionsMenu"
        anchorItem: root
        align: PopupAlign.End
        menuWidth: 220
        items: root.actions ? root.actions.rows : []
        onSelected: value => root.actions.selectValue(value)
    }
}
