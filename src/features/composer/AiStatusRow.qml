import QtQuick
import Morvane
import Morvane.Chat
import Morvane.Composer

// Stands in place of the bar while the assistant drafts a reply or its draft waits above.
Rectangle {
    id: root
    objectName: "aiStatusRow"
    property bool drafting: false
    property string statusText
    property string detail

    implicitHeight: 52
    radius: 16
    color: AppTheme.bgCard
    border.width: 0.5
    border.color: AppTheme.bdrLight

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        width: parent.width - 32
        spacing: 12
        CircularLoader {
            objectName: "aiStatusSpinner"
            visible: root.drafting
            anchors.verticalCenter: parent.verticalCenter
            size: 14
            strokeWidth: 2
        }
        Text {
            objectName: "aiStatusText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - detailText.implicitWidth - (root.drafting ? 38 : 12)
            text: root.statusText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: AppTheme.font(14, 500)
            color: AppTheme.txtPrimary
        }
        Text {
            id: detailText
            anchors.verticalCenter: parent.verticalCenter
            text: root.detail
            textFormat: Text.PlainText
            font: AppTheme.font(13)
            color: AppTheme.txtTertiary
        }
    }
}
