pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Dialogs
import QtMultimedia
import Morvane
import Morvane.SidePanel

// What the side panel shows while a video is under edit: the live preview (turned and mirrored,
// with the crop rectangle in crop mode) over a tray of controls. Every change goes straight to
// the editable video through its editor model; the view holds nothing of its own.
ColumnLayout {
    id: root
    objectName: "videoEditorView"
    // Made by the panel's frame (or a test) over the editable video and its panel.
    required property VideoEditorModel model
    readonly property EditableVideoArtifact artifact: root.model.artifact
    readonly property ArtifactPanelController panel: root.model.panel
    // The accent of the editor's active elements.
    readonly property color accent: AppTheme.accent
    spacing: 0

    // --- The preview ---
    Rectangle {
        objectName: "videoStage"
        Layout.fillWidth: true
        Layout.fillHeight: true
        color: AppTheme.documentCanvas
        clip: true

        Column {
            objectName: "stageFailed"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            spacing: 8
            visible: root.artifact !== null && root.artifact.initFailed
            Text {
                width: parent.width
                text: "Couldn't play this video"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font: AppTheme.bodyMedium
                color: AppTheme.txtSecondary
            }
            Text {
                objectName: "stageFailedReason"
                width: parent.width
                visible: text.length > 0
                text: root.artifact !== null ? root.artifact.failureText : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall
                color: AppTheme.txtTertiary
            }
        }
        CircularLoader {
            objectName: "stageLoading"
            anchors.centerIn: parent
            visible: root.artifact !== null && !root.artifact.initFailed && !root.artifact.isReady
            size: 20
            color: root.accent
        }
        // The turned frame's shape, so that the crop rectangle covers the picture exactly.
        Item {
            id: frameBox
            objectName: "stageFrame"
            readonly property bool sideways: root.model.quarterTurns % 2 === 1
            readonly property real aspect: root.model.frameAspect
            readonly property real availableWidth: parent.width - 32
            readonly property real availableHeight: parent.height - 32
            visible: root.artifact !== null && root.artifact.isReady
            anchors.centerIn: parent
            width: Math.max(0, Math.min(frameBox.availableWidth, frameBox.availableHeight * frameBox.aspect))
            height: frameBox.aspect > 0 ? frameBox.width / frameBox.aspect : 0

            VideoOutput {
                id: output
                objectName: "editorVideoOutput"
                anchors.centerIn: parent
                width: frameBox.sideways ? parent.height : parent.width
                height: frameBox.sideways ? parent.width : parent.height
                fillMode: VideoOutput.Stretch
                transform: [
                    Rotation {
                        origin.x: output.width / 2
                        origin.y: output.height / 2
                        angle: root.model.quarterTurns * 90
                    },
                    Scale {
                        origin.x: output.width / 2
                        origin.y: output.height / 2
                        xScale: root.model.flipH ? -1 : 1
                        yScale: root.model.flipV ? -1 : 1
                    }
                ]
                Component.onCompleted: if (root.artifact) root.artifact.attachVideoOutput(output)
            }
            CropOverlay {
                objectName: "cropOverlay"
                anchors.fill: parent
                visible: root.artifact !== null && root.artifact.isCropping
                editor: root.model
                accent: root.accent
            }
        }
    }
    onArtifactChanged: if (root.artifact) root.artifact.attachVideoOutput(output)

    // --- The tray ---
    Rectangle {
        objectName: "videoEditorTray"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(trayContent.implicitHeight + 24, root.height * 0.65)
        color: AppTheme.bgCard

        // The scroll bar runs in the tray's right margin, beside the controls rather than over
        // them (it took the presses meant for the trim bar's end grip).
        Flickable {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 4
            anchors.topMargin: 8
            anchors.bottomMargin: 16
            contentWidth: width
            contentHeight: trayContent.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            ColumnLayout {
                id: trayContent
                width: parent.width - 12
                spacing: 8

                // Crop mode.
                RowLayout {
                    objectName: "cropModeRow"
                    visible: root.artifact !== null && root.artifact.isCropping
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: "Drag to choose what to keep"
                        textFormat: Text.PlainText
                        font: AppTheme.bodyMedium
                        color: AppTheme.txtSecondary
                    }
                    TextActionButton {
                        objectName: "cropClearButton"
                        text: "Clear"
                        onClicked: root.artifact.clearCrop()
                    }
                    PrimaryButton {
                        objectName: "cropDoneButton"
                        topBar: true
                        text: "Done"
                        onClicked: root.artifact.setCropping(false)
                    }
                }

                ColumnLayout {
                    objectName: "editControls"
                    visible: root.artifact !== null && !root.artifact.isCropping
                    Layout.fillWidth: true
                    spacing: 8

                    VideoTrimBar {
                        objectName: "trimBar"
                        Layout.fillWidth: true
                        editor: root.model
                        accent: root.accent
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        MediaIconButton {
                            objectName: "editorPlayButton"
                            iconName: root.model.playing ? "pause" : "play"
                            tooltip: root.model.playing ? "Pause" : "Play"
                            color: root.accent
                            onTapped: root.model.togglePlay()
                        }
                        Text {
                            objectName: "editorTimeText"
                            Layout.fillWidth: true
                            text: root.model.timeText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: AppTheme.bodySmall
                            color: AppTheme.txtSecondary
                        }
                        TextActionButton {
                            objectName: "editorResetButton"
                            visible: root.model.showReset
                            enabled: !root.model.busy
                            text: "Reset"
                            onClicked: root.artifact.resetAll()
                        }
                        TextActionButton {
                            objectName: "editorDoneButton"
                            enabled: !root.model.busy
                            text: "Done"
                            onClicked: if (!root.model.close()) leaveDialog.open()
                        }
                    }
                    ElegantDivider { Layout.fillWidth: true }
                    RowLayout {
                        objectName: "editorTools"
                        spacing: 4
                        VideoToolButton {
                            objectName: "toolCrop"
                            iconName: "crop"
                            tooltip: "Crop"
                            active: root.model.cropActive
                            accent: root.accent
                            onTapped: root.artifact.setCropping(true)
                        }
                        VideoToolButton {
                            objectName: "toolRotateLeft"
                            iconName: "rotateCcw"
                            tooltip: "Rotate left"
                            accent: root.accent
                            onTapped: root.artifact.rotate(false)
                        }
                        VideoToolButton {
                            objectName: "toolRotateRight"
                            iconName: "rotateCw"
                            tooltip: "Rotate right"
                            accent: root.accent
                            onTapped: root.artifact.rotate(true)
                        }
                        VideoToolButton {
                            objectName: "toolFlipH"
                            iconName: "flipHorizontal"
                            tooltip: "Flip horizontally"
                            active: root.model.flipH
                            accent: root.accent
                            onTapped: root.artifact.toggleFlipH()
                        }
                        VideoToolButton {
                            objectName: "toolFlipV"
                            iconName: "flipVertical"
                            tooltip: "Flip vertically"
                            active: root.model.flipV
                            accent: root.accent
                            onTapped: root.artifact.toggleFlipV()
                        }
                    }
                    VideoEditSlider {
                        objectName: "speedSlider"
                        Layout.fillWidth: true
                        iconName: "gauge"
                        label: "Speed"
                        from: 0.5
                        to: 2.0
                        value: root.model.speed
                        valueText: root.model.speedText
                        accent: root.accent
                        onMoved: v => root.artifact.setSpeed(v)
                    }
                    VideoEditSlider {
                        objectName: "sizeSlider"
                        Layout.fillWidth: true
                        iconName: "scaling"
                        label: "Size"
                        from: 0.1
                        to: 1.0
                        value: root.model.scale
                        valueText: root.model.scaleText
                        accent: root.accent
                        onMoved: v => root.artifact.setScale(v)
                    }
                    ElegantDivider { Layout.fillWidth: true }
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: "Audio"
                            textFormat: Text.PlainText
                            font: AppTheme.font(14, 600)
                            color: AppTheme.txtSecondary
                        }
                        TextActionButton {
                            objectName: "addMusicButton"
                            enabled: !root.model.busy
                            text: "Add music"
                            onClicked: musicDialog.open()
                        }
                    }
                    VideoEditSlider {
                        objectName: "originalVolumeSlider"
                        visible: root.artifact !== null && root.artifact.hasAudio
                        Layout.fillWidth: true
                        iconName: "volume"
                        label: "Original"
                        from: 0.0
                        to: 2.0
                        value: root.model.originalVolume
                        valueText: root.model.originalVolumeText
                        accent: root.accent
                        onMoved: v => root.artifact.setOriginalVolume(v)
                    }
                    Text {
                        objectName: "noOwnSound"
                        visible: root.artifact !== null && !root.artifact.hasAudio
                        text: "This video has no sound of its own."
                        textFormat: Text.PlainText
                        font: AppTheme.bodySmall
                        color: AppTheme.txtTertiary
                    }
                    // A column in the layout's cell: Qt 6.4's layouts keep the rows they laid out
                    // until their next pass, and a resize before it would reach the deleted ones.
                    Column {
                        id: musicRowsColumn
                        Layout.fillWidth: true
                        visible: musicRowsRepeater.count > 0
                        spacing: 8
                        Repeater {
                            id: musicRowsRepeater
                            objectName: "musicRows"
                            model: root.model.musicRows
                            delegate: VideoEditSlider {
                                required property var modelData
                                objectName: "musicRow_" + modelData.id
                                width: musicRowsColumn.width
                                iconName: "music"
                                label: modelData.name
                                from: 0.0
                                to: 2.0
                                value: modelData.volume
                                valueText: modelData.volumeText
                                accent: root.accent
                                removable: true
                                onMoved: v => root.artifact.setMusicVolume(modelData.id, v)
                                onRemoved: root.artifact.removeMusicTrack(modelData.id)
                            }
                        }
                    }
                    VideoExportRow {
                        objectName: "exportRow"
                        Layout.fillWidth: true
                        editor: root.model
                        artifact: root.artifact
                        accent: root.accent
                    }
                }
            }
        }
    }

    ElegantUnsavedChangesDialog {
        id: leaveDialog
        objectName: "leaveDialog"
        body: root.model.leaveQuestion
        onFinished: choice => root.model.answerClose(choice === undefined ? UnsavedChangesChoice.Cancel : choice)
    }
    FileDialog {
        id: musicDialog
        objectName: "musicDialog"
        fileMode: FileDialog.OpenFile
        nameFilters: root.model.musicNameFilters
        onAccepted: root.model.addMusicFile(musicDialog.selectedFile)
    }
}
