import QtQuick
import Morvane

// An image artifact fitted into the panel.
Rectangle {
    id: root
    property ArtifactPanelController panel: null
    property QtObject artifact: null
    property ArtifactPanelFrame frame: null

    color: AppTheme.documentCanvas

    Image {
        id: picture
        objectName: "panelImage"
        anchors.fill: parent
        anchors.margins: 24
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: root.frame ? root.frame.sourceUrl : ""
    }
    PanelBusySpinner {
        anchors.centerIn: parent
        visible: picture.status === Image.Loading
        size: 18
        color: AppTheme.accent
    }
    Text {
        anchors.centerIn: parent
        visible: picture.status === Image.Error
        text: qsTr("I couldn't show this image.")
        textFormat: Text.PlainText
        font: AppTheme.font(13)
        color: AppTheme.txtSecondary
    }
}
