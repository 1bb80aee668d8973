pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Chat

// The body of an assistant reply: its text in markdown runs with the special boxes and link
// cards between them; a reply whose labelled lines name a source or a reason becomes a
// content card.
Item {
    id: root
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending
    // Links the transcript shows as artifacts stay inline.
    property var artifactUrls: []

    objectName: "assistantMessageBody"
    implicitWidth: 480
    implicitHeight: contentCard.visible ? contentCard.implicitHeight : plainBody.visible ? plainBody.height : column.implicitHeight

    // The text, read in C++ from the chat's transcript (`content` without a chat), so that a
    // streamed token reaches the markdown item without being copied into the script engine.
    // Made for the body by the root's row parts; the body's values go into it.
    readonly property ReplyText reply: ChatRowParts.replyText(root)
    Binding { target: root.reply; property: "chat"; value: root.chat }
    Binding { target: root.reply; property: "row"; value: root.row }
    Binding { target: root.reply; property: "content"; value: root.reply.readsTranscript ? "" : root.content }
    Binding { target: root.reply; property: "artifactUrls"; value: root.artifactUrls }

    // Card data in the metadata makes the transcript load the content card itself; here only
    // the labelled lines of the text decide.
    readonly property bool asContentCard: root.reply.asContentCard
    readonly property var pieces: root.reply.pieces


    ContentMessageCard {
        id: contentCard
        visible: root.asContentCard
        width: parent.width
        content: root.asContentCard ? root.reply.text : ""
        metadataJson: root.metadataJson
    }

    // A reply without special pieces (every reply while it streams) is one markdown run. Its
    // height reaches the row through bindings alone: a layout around it would lay itself out
    // again at every new line of the reply. It is sized as that layout sized it, to whole
    // pixels.
    ContentMarkdownText {
        id: plainBody
        objectName: "plainBody"
        visible: !root.asContentCard && root.pieces.length === 0
        width: parent.width
        height: Math.ceil(plainBody.implicitHeight)
        source: root.pieces.length === 0 ? root.reply : null
    }

    // A column, not a layout: Qt 6.4's layouts keep the items they laid out until their
    // next pass, and a resize before it would reach the deleted ones. Its items keep the
    // whole sizes, rounded up, that the layout gave them.
    Column {
        id: column
        visible: !root.asContentCard && root.pieces.length > 0
        width: parent.width
        spacing: 0
        Repeater {
            model: root.pieces
            delegate: ColumnLayout {
                id: piece
                required property var modelData
                width: column.width
                height: Math.ceil(implicitHeight)
                spacing: 0

                ContentMarkdownText {
                    visible: piece.modelData.kind === SpecialPieceKind.Markdown
                    Layout.fillWidth: true
                    topPadding: 4
                    bottomPadding: 4
                    markdown: piece.modelData.kind === SpecialPieceKind.Markdown ? piece.modelData.text : ""
                }

                Rectangle {
                    objectName: piece.modelData.kind === SpecialPieceKind.Why ? "whyThisMattersBox" : "relevanceBox"
                    visible: piece.modelData.kind === SpecialPieceKind.Why || piece.modelData.kind === SpecialPieceKind.Relevance
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    implicitHeight: boxText.implicitHeight + 20
                    radius: 8
                    readonly property bool why: piece.modelData.kind === SpecialPieceKind.Why
                    color: why ? AppTheme.whyBoxBg : AppTheme.relevanceBoxBg
                    border.width: 0.5
                    border.color: why ? AppTheme.whyBoxBorder : AppTheme.relevanceBoxBorder
                    ContentMarkdownText {
                        id: boxText
                        x: 16
                        y: 10
                        width: parent.width - 32
                        markdown: parent.visible ? piece.modelData.text : ""
                    }
                }

                Rectangle {
                    id: urlSurface
                    objectName: "urlBox"
                    visible: piece.modelData.kind === SpecialPieceKind.Url
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    implicitHeight: urlRow.implicitHeight + 24
                    radius: 12
                    color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.1)
                    border.width: 1
                    border.color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.2)
                    InkRipple { id: ripple; radius: 12 }
                    RowLayout {
                        id: urlRow
                        x: 16
                        y: 12
                        width: parent.width - 32
                        spacing: 12
                        Text {
                            text: ContentText.glyph(0xE102)
                            font.family: AppTheme.iconFontFamily
                            font.pixelSize: 18
                            color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.8)
                        }
                        Text {
                            objectName: "urlBoxText"
                            Layout.fillWidth: true
                            text: piece.modelData.displayUrl
                            textFormat: Text.PlainText
                            wrapMode: Text.WrapAnywhere
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.Medium
                            font.underline: true
                            color: AppTheme.accent
                        }
                        Text {
                            text: ContentText.glyph(0xE0B9)
                            font.family: AppTheme.iconFontFamily
                            font.pixelSize: 16
                            color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.6)
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onPressed: mouse => ripple.start(mouse.x, mouse.y)
                        onClicked: LinkCardActions.tapMarkdownLink(piece.modelData.url, root.Window.window ? root.Window.window.width : 0,
                                                                  AppRoot.artifactPanel)
                    }
                }

                // Made only for a link piece: an entity card fetches its record when made.
                Loader {
                    Layout.fillWidth: true
                    active: piece.modelData.kind === SpecialPieceKind.Link
                    Component.onCompleted: setSource("LinkCard.qml", { url: piece.modelData.url, label: piece.modelData.label })
                }
            }
        }
    }
}
