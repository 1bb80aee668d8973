import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The alert mark of a rejected campaign or ad: its hover text, and on a tap the details. Every
// text is composed by the controller ("hover", "title", "reason", "action", "code").
Item {
    id: root
    objectName: "rejectionIndicator"
    property var texts: ({})
    implicitWidth: 14
    implicitHeight: 14

    Text {
        anchors.centerIn: parent
        text: "\u26a0"
        font.pixelSize: 14
        color: AppTheme.accent
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    ToolTip.visible: hover.hovered
    ToolTip.delay: 400
    ToolTip.text: root.texts.hover ?? ""
    TapHandler { onTapped: details.open() }

    Dialog {
        id: details
        objectName: "rejectionDetails"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: 380
        title: root.texts.title ?? ""
        standardButtons: Dialog.NoButton
        ColumnLayout {
            width: parent.width
            spacing: 10
            Text {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: root.texts.reason ?? ""
                textFormat: Text.PlainText
                color: AppTheme.txtPrimary
            }
            Text {
                visible: (root.texts.action ?? "").length > 0
                text: qsTr("What I would try")
                font.weight: Font.DemiBold
                color: AppTheme.txtSecondary
            }
            Text {
                visible: (root.texts.action ?? "").length > 0
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: root.texts.action ?? ""
                textFormat: Text.PlainText
                color: AppTheme.txtPrimary
            }
            Text {
                Layout.fillWidth: true
                text: root.texts.code ?? ""
                textFormat: Text.PlainText
                color: AppTheme.txtSecondary
            }
            Button {
                objectName: "rejectionGotIt"
                Layout.alignment: Qt.AlignRight
                text: qsTr("Got it")
                onClicked: details.close()
            }
        }
    }
}
