pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat

// A standalone link in assistant text: an entity card, an image, video or file card, or a
// plain hyperlink, as the link's target decides.
Item {
    id: root
    property string url
    property string label

    objectName: "linkCard"
    implicitWidth: 360

    readonly property var spec: LinkCardActions.spec(root.url, root.label)
    readonly property int windowWidth: root.Window.window ? root.Window.window.width : 0

    implicitHeight: root.spec.card === LinkCardForm.Entity ? entityLoader.implicitHeight
                  : root.spec.card === LinkCardForm.Plain ? plainLink.implicitHeight : fileCard.implicitHeight

    // Only an entity card fetches its record, so it is made only for an entity link.
    Loader {
        id: entityLoader
        width: parent.width
        active: root.spec.card === LinkCardForm.Entity
        Component.onCompleted: setSource("EntityLinkCard.qml", { url: root.url, label: root.label })
    }

    Item {
        id: plainLink
        visible: root.spec.card === LinkCardForm.Plain
        width: parent.width
        implicitHeight: hyperlink.implicitHeight + 8
        Text {
            id: hyperlink
            objectName: "plainHyperlink"
            y: 4
            width: parent.width
            text: root.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.weight: Font.Medium
            font.underline: true
            color: AppTheme.accent
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            TapHandler { onTapped: LinkCardActions.tapLink(root.url, "LinkCardRouter") }
        }
    }

    Item {
        id: fileCard
        visible: root.spec.card !== LinkCardForm.Plain && root.spec.card !== LinkCardForm.Entity
        width: parent.width
        implicitHeight: card.implicitHeight + 8
        ElegantCard {
            id: card
            objectName: root.spec.card + "LinkCard"
            y: 4
            width: parent.width
            padding: root.spec.card === LinkCardForm.Image ? 8 : 12
            radius: 6
            tappable: true
            onTapped: {
                const panel = AppRoot.artifactPanel
                if (root.spec.card === LinkCardForm.File) LinkCardActions.tapFile(root.url, root.spec.label, root.windowWidth, panel)
                else if (root.spec.card === LinkCardForm.Video) LinkCardActions.tapVideo(root.url, root.spec.label, root.windowWidth, panel)
                else if (LinkCardActions.tapImage(root.url, root.spec.label, root.windowWidth, panel) === "viewer")
                    viewer.show([MediaAssets.image(root.url)], 0)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: root.spec.card === LinkCardForm.Image ? 44 : 32
                    Layout.preferredHeight: root.spec.card === LinkCardForm.Image ? 44 : 32
                    radius: 4
                    clip: true
                    color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.08)
                    Text {
                        anchors.centerIn: parent
                        visible: root.spec.card !== LinkCardForm.Image || thumb.status === Image.Error
                        text: root.spec.card === LinkCardForm.Image ? ContentText.glyph(0xE0F6) : root.spec.leadingIcon
                        font.family: AppTheme.iconFontFamily
                        font.pixelSize: root.spec.card === LinkCardForm.Image ? 20 : 18
                        color: AppTheme.txtSecondary
                    }
                    Image {
                        id: thumb
                        anchors.fill: parent
                        visible: root.spec.card === LinkCardForm.Image && status === Image.Ready
                        source: root.spec.card === LinkCardForm.Image ? root.url : ""
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    CircularLoader {
                        anchors.centerIn: parent
                        visible: root.spec.card === LinkCardForm.Image && thumb.status === Image.Loading
                        size: 16
                        strokeWidth: 1.5
                        color: AppTheme.txtSecondary
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        objectName: "linkCardTitle"
                        Layout.fillWidth: true
                        text: root.spec.title
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        objectName: "linkCardSubtitle"
                        Layout.fillWidth: true
                        text: root.spec.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: AppTheme.textStyle("caption")
                        color: AppTheme.txtSecondary
                    }
                }
                Text {
                    Layout.leftMargin: -4
                    text: LinkCardActions.trailingIcon(root.url, root.label, root.windowWidth)
                    font.family: AppTheme.iconFontFamily
                    font.pixelSize: 16
                    color: AppTheme.txtTertiary
                }
            }
        }
    }
    MediaViewer { id: viewer }
}
