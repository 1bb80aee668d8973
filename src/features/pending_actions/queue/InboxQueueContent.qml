pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.PendingActions

// The body shared by the approvals and amplify pages, in the shell's page frame (back control,
// the body at full width, no outer scroll): the intro card, the control bar (search, the view
// dropdown and, on the approvals page, "Automatic replies") and the queue of the current view,
// which the page's controller scopes.
AppScaffold {
    id: root
    required property InboxQueuePage pageModel

    title: root.pageModel ? root.pageModel.title : ""
    showBackButton: true
    fullWidth: true
    // The intro comes from the page file (InboxIntroCard), which the frame makes in its own context.

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ElegantListControls {
            id: controls
            objectName: "listControls"
            Layout.fillWidth: true
            Layout.leftMargin: root.expanded ? 0 : 16
            Layout.rightMargin: root.expanded ? 0 : 16
            Layout.topMargin: root.expanded ? 20 : 12
            Layout.bottomMargin: root.expanded ? 12 : 8
            searchEnabled: true
            searchHint: root.pageModel ? root.pageModel.searchHint : ""
            onSearchTextChanged: if (root.pageModel) root.pageModel.searchText = controls.searchText
            filters: [
                ListControlsDropdown {
                    label: root.pageModel ? root.pageModel.lensLabel : ""
                    icon: root.pageModel ? root.pageModel.dropdownIcon : ""
                    items: root.pageModel ? root.pageModel.lensItems : []
                    onSelected: value => { if (root.pageModel) root.pageModel.chooseLens(value) }
                }
            ]
            actions: [
                Rectangle {
                    id: autoReplies
                    objectName: "automaticRepliesButton"
                    visible: root.pageModel ? root.pageModel.showsAutomaticReplies : false
                    implicitWidth: visible ? autoRow.implicitWidth + 24 : 0
                    implicitHeight: 36
                    radius: 6
                    color: autoMouse.containsMouse ? AppTheme.textActionHover : AppTheme.transparent
                    Row {
                        id: autoRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "\ue154"
                            textFormat: Text.PlainText
                            font.family: AppTheme.iconFontFamily
                            font.pixelSize: 14
                            color: AppTheme.txtSecondary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Automatic replies")
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 500)
                            color: AppTheme.txtSecondary
                        }
                    }
                    MouseArea {
                        id: autoMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: if (root.pageModel) root.pageModel.openAutomaticReplies()
                    }
                }
            ]
        }

        PendingQueueView {
            objectName: "queueView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            controller: root.pageModel.queue
        }
    }
}
