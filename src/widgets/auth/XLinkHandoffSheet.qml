pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane

// The sheet that explains why Sign in with X cannot start while the X app captures its links,
// for one XLinkHandoffSheetRequest: its button answers "open settings", closing it any other
// way (outside tap, Escape, drag down) answers "dismissed".
ElegantRawSheet {
    id: root
    objectName: "xLinkHandoffSheet"
    property var request: null

    backgroundColor: AppTheme.bgCard
    topRadius: 20
    showDragHandle: true

    onFinished: result => {
        if (!root.request) return
        if (result === "openSettings") root.request.openSettings()
        else root.request.dismiss()
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        Item { Layout.preferredHeight: 4 }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                radius: 10
                color: AppTheme.warningBg
                Icon {
                    anchors.centerIn: parent
                    name: "warning"
                    size: 20
                    color: AppTheme.warningClr
                }
            }
            Text {
                objectName: "xLinkHandoffTitle"
                Layout.fillWidth: true
                text: root.request ? root.request.title : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: AppTheme.font(16, 600)
                color: AppTheme.txtPrimary
            }
        }

        Text {
            objectName: "xLinkHandoffMessage"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            text: root.request ? root.request.message : ""
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: AppTheme.font(14)
            color: AppTheme.txtSecondary
        }

        PrimaryButton {
            objectName: "xLinkHandoffSettingsButton"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 8
            borderRadius: 10
            text: root.request ? root.request.settingsLabel : ""
            onClicked: root.finish("openSettings")
        }

        Item { Layout.preferredHeight: 24 }
    }
}
