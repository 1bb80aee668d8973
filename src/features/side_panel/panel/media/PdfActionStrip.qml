import QtQuick
import Morvane
import Morvane.SidePanel

// The strip above the PDF: "Download" ("Saving…" and disabled while saving), "Open in browser"
// and "Copy link".
Rectangle {
    id: root
    property bool saving: false
    signal download()
    signal openExternal()
    signal copyLink()
    implicitHeight: 44
    color: AppTheme.panelSurface
    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        spacing: 4
        MediaTextButton {
            objectName: "pdfDownload"
            iconName: "download"
            label: root.saving ? "Saving…" : "Download"
            enabled: !root.saving
            onTapped: root.download()
        }
        MediaTextButton {
            objectName: "pdfOpenExternal"
            iconName: "globe"
            label: "Open in browser"
            onTapped: root.openExternal()
        }
        MediaTextButton {
            objectName: "pdfCopyLink"
            iconName: "copy"
            label: "Copy link"
            onTapped: root.copyLink()
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppTheme.dividerClr
    }
}
