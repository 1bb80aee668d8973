pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// "Copy": the user id, the access token and the app version, one tap each. The token is never
// shown; the id row is disabled when there is no id.
ElegantRawSheet {
    id: root
    objectName: "copyOptionsSheet"
    backgroundColor: AppTheme.bgCard
    topRadius: 16
    showDragHandle: true
    onAboutToShow: root.controller.refresh()

    // The page's controller makes it (null only while the sheet is built on its own).
    property CopyOptionsController controller: null
    Connections {
        target: root.controller
        function onDone() { root.close() }
    }

    Column {
        width: parent.width
        bottomPadding: 20
        Text {
            x: 20
            height: 44
            verticalAlignment: Text.AlignVCenter
            text: "Copy"
            textFormat: Text.PlainText
            font: AppTheme.font(17, 600)
            color: AppTheme.txtPrimary
        }
        CopyRow {
            objectName: "copyUserId"
            title: "User ID"
            subtitle: root.controller ? root.controller.userId : ""
            enabled: !!root.controller && root.controller.hasUserId
            onTapped: root.controller.copyUserId()
        }
        CopyRow {
            objectName: "copyAuthToken"
            title: "Auth Token"
            onTapped: root.controller.copyAuthToken()
        }
        CopyRow {
            objectName: "copyVersion"
            title: "Version Number"
            subtitle: root.controller ? root.controller.versionText : ""
            onTapped: root.controller.copyVersion()
        }
    }

    component CopyRow: Item {
        id: row
        property string title
        property string subtitle
        signal tapped()
        width: parent ? parent.width : 0
        height: row.subtitle.length > 0 ? 60 : 48
        opacity: row.enabled ? 1 : 0.4
        Rectangle {
            anchors.fill: parent
            color: rowMouse.pressed ? AppTheme.bgSecondary : AppTheme.transparent
        }
        Column {
            x: 20
            width: parent.width - 40
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: row.title
                textFormat: Text.PlainText
                font: AppTheme.font(15, 500)
                color: AppTheme.txtPrimary
            }
            Text {
                width: parent.width
                visible: row.subtitle.length > 0
                text: row.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: AppTheme.font(12)
                color: AppTheme.txtSecondary
            }
        }
        MouseArea {
            id: rowMouse
            anchors.fill: parent
            enabled: row.enabled
            onClicked: row.tapped()
        }
    }
}
