pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane

// The live review of a broadcast saga: placeholders until the first review arrives, the error
// with a retry while none came, then a block per channel with its items above a bar with the
// saga's progress.
Rectangle {
    id: root
    objectName: "sagaReviewGridView"
    // The SagaReviewGridArtifact.
    property SagaReviewGridArtifact artifact: null
    readonly property bool narrow: root.artifact ? root.artifact.isNarrow(root.width) : false
    readonly property real sideMargin: root.artifact ? root.artifact.sideMargin(root.width) : 24

    color: AppTheme.documentCanvas

    // Before the first review: placeholder blocks.
    Column {
        objectName: "sagaReviewSkeleton"
        visible: root.artifact !== null && root.artifact.viewState === SagaReviewGridArtifact.Skeleton
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 12
        Rectangle { width: parent.width * 0.4; height: 18; radius: 4; color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.06) }
        Rectangle { width: parent.width; height: 72; radius: 8; color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.06) }
        Repeater {
            model: 5
            delegate: Rectangle {
                width: parent.width
                height: 44
                radius: 6
                color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.06)
            }
        }
    }

    ColumnLayout {
        objectName: "sagaReviewError"
        visible: root.artifact !== null && root.artifact.viewState === SagaReviewGridArtifact.Error
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        spacing: 10
        Icon {
            Layout.alignment: Qt.AlignHCenter
            name: "warning"
            size: 28
            color: AppTheme.warningClr
        }
        Text {
            objectName: "sagaReviewErrorText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.artifact ? root.artifact.errorText : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtPrimary
        }
        TextActionButton {
            objectName: "sagaReviewRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Try again"
            onClicked: if (root.artifact) root.artifact.retry()
        }
    }

    Flickable {
        id: content
        objectName: "sagaReviewContent"
        visible: root.artifact !== null && root.artifact.viewState === SagaReviewGridArtifact.Content
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bar.top
        clip: true
        contentWidth: width
        contentHeight: body.implicitHeight + 16 + 140
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: body
            x: root.sideMargin
            y: 16
            width: content.width - 2 * root.sideMargin
            spacing: 12
            Text {
                text: "Review before sending"
                textFormat: Text.PlainText
                font: AppTheme.font(18, 600)
                color: AppTheme.txtPrimary
            }
            Text {
                objectName: "sagaReviewSummary"
                Layout.fillWidth: true
                text: root.artifact ? root.artifact.summaryLine : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            Repeater {
                model: root.artifact ? root.artifact.sections : []
                delegate: ColumnLayout {
                    id: section
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    spacing: 8
                    RowLayout {
                        spacing: 8
                        Text {
                            text: section.modelData.label
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 600)
                            color: AppTheme.txtPrimary
                        }
                        Rectangle {
                            implicitWidth: countText.implicitWidth + 14
                            implicitHeight: 20
                            radius: 10
                            color: section.modelData.flagged ? AppTheme.warningBg : AppTheme.bgSecondary
                            Text {
                                id: countText
                                anchors.centerIn: parent
                                text: section.modelData.count
                                textFormat: Text.PlainText
                                font: AppTheme.font(11, 600)
                                color: section.modelData.flagged ? AppTheme.warningClr : AppTheme.txtSecondary
                            }
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: rows.implicitHeight
                        radius: 10
                        clip: true
                        color: AppTheme.bgCard
                        border.width: 0.5
                        border.color: AppTheme.bdrLight
                        Column {
                            id: rows
                            width: parent.width
                            Repeater {
                                model: section.modelData.rows
                                delegate: Rectangle {
                                    id: tile
                                    required property var modelData
                                    required property int index
                                    objectName: "sagaReviewRow_" + tile.modelData.postId
                                    width: rows.width
                                    implicitHeight: tileBody.implicitHeight + 20
                                    color: tile.index % 2 === 1 ? AppTheme.subtleOverlay(0.02, AppTheme.isDark) : AppTheme.transparent
                                    ColumnLayout {
                                        id: tileBody
                                        x: 14
                                        y: 10
                                        width: parent.width - 28
                                        spacing: 4
                                        RowLayout {
                                            Layout.fillWidth: true
                                            Text {
                                                Layout.fillWidth: true
                                                text: tile.modelData.target
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                font: AppTheme.font(13, 600)
                                                color: AppTheme.txtPrimary
                                            }
                                            Text {
                                                text: tile.modelData.statusLabel
                                                textFormat: Text.PlainText
                                                font: AppTheme.font(11, 500)
                                                color: AppTheme.txtTertiary
                                            }
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: tile.modelData.hint
                                            textFormat: Text.PlainText
                                            wrapMode: Text.Wrap
                                            maximumLineCount: root.narrow ? 3 : 2
                                            elide: Text.ElideRight
                                            font: AppTheme.font(12)
                                            color: AppTheme.txtSecondary
                                        }
                                        Repeater {
                                            model: tile.modelData.flags
                                            delegate: Text {
                                                id: flagLine
                                                required property string modelData
                                                Layout.fillWidth: true
                                                text: "⚠ " + flagLine.modelData
                                                textFormat: Text.PlainText
                                                wrapMode: Text.Wrap
                                                font: AppTheme.font(12)
                                                color: AppTheme.warningClr
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // Until sending and reworking land here, the bar shows where the saga stands.
    Rectangle {
        id: bar
        objectName: "sagaReviewBar"
        visible: content.visible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: content.visible ? 52 : 0
        color: AppTheme.bgCard
        Rectangle {
            width: parent.width
            height: 0.5
            color: AppTheme.bdrHairline
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: root.sideMargin
            anchors.rightMargin: root.sideMargin
            Text {
                objectName: "sagaReviewProgress"
                Layout.fillWidth: true
                text: root.artifact ? root.artifact.progressLine : ""
                textFormat: Text.PlainText
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            Text {
                text: root.artifact ? root.artifact.sagaStatus : ""
                textFormat: Text.PlainText
                font: AppTheme.font(11, 600, 0.4)
                color: AppTheme.txtTertiary
            }
        }
    }
}
