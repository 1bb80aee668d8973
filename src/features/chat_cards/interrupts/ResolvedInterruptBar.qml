pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// An interrupt that is no longer pending: how it ended, and on a tap who answered it and
// when, the answer, the records it created or changed, and its own text.
Item {
    id: root
    property QtObject chat
    property string messageId
    property int row
    property string content
    property string metadataJson
    property string interruptId
    property bool pending
    property bool expanded: false

    readonly property color statusColor: root.cardState.toneValue === ResolvedTone.Success ? AppTheme.successClr
                                       : root.cardState.toneValue === ResolvedTone.Declined ? AppTheme.criticalRed
                                       : root.cardState.toneValue === ResolvedTone.Warning ? AppTheme.warningClr
                                       : AppTheme.txtSecondary
    readonly property color dimStatus: Qt.rgba(root.statusColor.r, root.statusColor.g, root.statusColor.b, 0.85)

    objectName: "resolvedInterruptBar"
    implicitWidth: 360
    implicitHeight: header.height + body.height + 4

    // Made by the installed cards for this row; it reads the row's values given here.
    required property ResolvedInterruptModel cardState
    Binding { target: root.cardState; property: "metadataJson"; value: root.metadataJson }
    Binding { target: root.cardState; property: "content"; value: root.content }

    Item {
        id: header
        objectName: "resolvedHeader"
        y: 2
        width: root.width
        height: 20
        Row {
            spacing: 6
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: root.cardState.glyph
                textFormat: Text.PlainText
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 14
                color: root.statusColor
            }
            Text {
                objectName: "resolvedWord"
                width: Math.min(implicitWidth, header.width - 48)
                text: root.cardState.word
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 13
                color: AppTheme.txtSecondary
            }
            Text {
                text: Icons.glyph(root.expanded ? "chevronUp" : "chevronDown")
                textFormat: Text.PlainText
                font.family: AppTheme.iconFontFamily
                font.pixelSize: 14
                color: AppTheme.txtTertiary
            }
        }
        MouseArea {
            objectName: "resolvedToggle"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.expanded = !root.expanded
        }
    }

    Item {
        id: body
        objectName: "resolvedDetails"
        y: header.y + header.height
        x: 20
        width: root.width - 20
        height: root.expanded ? details.implicitHeight + 10 : 0
        opacity: root.expanded ? 1 : 0
        clip: true
        Behavior on height { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on opacity { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

        Column {
            id: details
            y: 6
            width: body.width
            spacing: 2
            Repeater {
                model: root.expanded || body.height > 0 ? root.cardState.details : []
                delegate: Column {
                    id: detail
                    required property var modelData
                    readonly property string kind: detail.modelData.kind
                    readonly property int form: detail.modelData.form
                    readonly property bool isLine: detail.form !== ResolvedDetail.Entity && detail.form !== ResolvedDetail.Studio
                                                   && detail.form !== ResolvedDetail.Quote && detail.form !== ResolvedDetail.Gap
                    width: details.width

                    Text {
                        objectName: detail.isLine ? "resolvedDetail_" + detail.kind : ""
                        visible: detail.isLine
                        width: detail.width
                        text: detail.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: detail.form === ResolvedDetail.Time ? 11 : 12
                        font.italic: detail.form === ResolvedDetail.Summary
                        color: detail.form === ResolvedDetail.Time ? AppTheme.txtTertiary
                             : detail.form === ResolvedDetail.Summary ? AppTheme.txtSecondary : root.dimStatus
                    }
                    Item {
                        visible: detail.form === ResolvedDetail.Gap
                        width: 1
                        height: 6
                    }
                    Item {
                        visible: detail.form === ResolvedDetail.Quote
                        width: detail.width
                        height: quote.implicitHeight + 4
                        Rectangle {
                            y: 4
                            width: 2
                            height: parent.height - 4
                            color: Qt.rgba(AppTheme.txtTertiary.r, AppTheme.txtTertiary.g, AppTheme.txtTertiary.b, 0.4)
                        }
                        Text {
                            id: quote
                            objectName: detail.form === ResolvedDetail.Quote ? "resolvedQuote" : ""
                            x: 10
                            y: 4
                            width: parent.width - 10
                            text: detail.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 5
                            elide: Text.ElideRight
                            font.pixelSize: 11
                            color: AppTheme.txtTertiary
                        }
                    }
                    Item {
                        id: entry
                        visible: detail.form === ResolvedDetail.Entity || detail.form === ResolvedDetail.Studio
                        width: detail.width
                        height: 20
                        // The bar's one studio link; this row shows it busy while it opens this row's project.
                        readonly property bool opening: root.cardState.studio.opening
                                                        && root.cardState.studio.openingId === (detail.modelData.projectId ?? "")
                        Row {
                            y: 4
                            spacing: 8
                            Text {
                                objectName: detail.isLine || detail.form === ResolvedDetail.Quote || detail.form === ResolvedDetail.Gap ? "" : "resolvedEntityName"
                                text: detail.modelData.text
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: 12
                                font.weight: Font.Medium
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                objectName: detail.isLine || detail.form === ResolvedDetail.Quote || detail.form === ResolvedDetail.Gap ? "" : "resolvedEntityTag"
                                visible: (detail.modelData.tag ?? "") !== ""
                                text: detail.modelData.tag ?? ""
                                textFormat: Text.PlainText
                                font.pixelSize: 11
                                font.italic: true
                                color: AppTheme.txtTertiary
                            }
                            Row {
                                visible: (detail.modelData.linkLabel ?? "") !== "" && !entry.opening
                                spacing: 2
                                Text {
                                    objectName: detail.isLine || detail.form === ResolvedDetail.Quote || detail.form === ResolvedDetail.Gap ? "" : "resolvedEntityLink"
                                    text: detail.modelData.linkLabel ?? ""
                                    textFormat: Text.PlainText
                                    font.pixelSize: 11
                                    color: AppTheme.schemeSecondary
                                }
                                Text {
                                    text: Icons.glyph("arrowUpRight")
                                    textFormat: Text.PlainText
                                    font.family: AppTheme.iconFontFamily
                                    font.pixelSize: 11
                                    color: AppTheme.schemeSecondary
                                }
                                TapHandler {
                                    onTapped: {
                                        if (detail.form === ResolvedDetail.Studio) root.cardState.studio.open(detail.modelData.projectId ?? "")
                                        else RouterBridge.go(detail.modelData.route)
                                    }
                                }
                            }
                            CircularLoader {
                                visible: entry.opening
                                size: 11
                                strokeWidth: 1.2
                                color: AppTheme.schemeSecondary
                            }
                        }
                    }
                }
            }
        }
    }
}
