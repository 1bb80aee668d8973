pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Morvane
import Morvane.Onboarding

// One step of the step-list onboarding, in the form its state calls for: the header (glyph box,
// title, "Skip" while a skippable step waits), the description, and the pending note, the input
// form (with the platform choice on the introduction) or the status badge with the substeps.
// `card` is the map the page's controller publishes.
Rectangle {
    id: root
    objectName: "onboardingStepCard"
    property var card: ({})
    // The input form's text state, kept by the page's controller.
    required property OnboardingInputFieldModel field
    property bool busy: false
    property bool submitAllowed: true
    property bool twitterPicked: true
    property bool linkedinPicked: false

    signal submitted(string text)
    signal skipClicked()
    signal retryClicked()
    signal platformToggled(string platform)
    signal linkedinNameEdited(string text)

    implicitHeight: column.implicitHeight + 40
    radius: 12
    color: AppTheme.bgCard
    border.width: 1
    border.color: AppTheme.bdrLight

    StepListColours { id: colours }

    Column {
        id: column
        x: 20
        y: 20
        width: root.width - 40
        spacing: 16

        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                objectName: "stepGlyphBox"
                width: 48
                height: 48
                radius: 10
                color: colours.fill(root.card.glyphTone ?? 0)
                anchors.verticalCenter: parent.verticalCenter
                Icon {
                    anchors.centerIn: parent
                    visible: (root.card.glyphAsset ?? "").length === 0
                    name: root.card.glyphName ?? "circleDot"
                    size: 24
                    color: colours.colour(root.card.glyphTone ?? 0)
                }
                Image {
                    objectName: "stepPlatformIcon"
                    anchors.centerIn: parent
                    visible: (root.card.glyphAsset ?? "").length > 0
                    width: 24
                    height: 24
                    sourceSize.width: 48
                    sourceSize.height: 48
                    source: visible ? "qrc:/" + root.card.glyphAsset : ""
                }
            }
            Text {
                objectName: "stepTitle"
                width: parent.width - 60 - (headerSkip.visible ? headerSkip.width + 12 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: root.card.title ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(18, 600, 0)
                color: AppTheme.txtPrimary
            }
            TextActionButton {
                id: headerSkip
                objectName: "stepHeaderSkip"
                visible: root.card.headerSkip ?? false
                anchors.verticalCenter: parent.verticalCenter
                text: "Skip"
                iconName: "skipForward"
                enabled: !root.busy
                onClicked: root.skipClicked()
            }
        }
        Text {
            width: parent.width
            visible: (root.card.description ?? "").length > 0
            text: root.card.description ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium
            color: AppTheme.txtSecondary
        }

        Rectangle {
            objectName: "stepPendingNote"
            visible: root.card.content === StepListLook.PendingNote
            width: parent.width
            height: pendingRow.implicitHeight + 24
            radius: 10
            color: colours.fill(StepListLook.Info)
            Row {
                id: pendingRow
                x: 12
                y: 12
                spacing: 8
                Icon { name: "clock"; size: 16; color: AppTheme.infoBlue; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: "This step will start automatically"
                    textFormat: Text.PlainText
                    font: AppTheme.bodyMedium
                    color: AppTheme.infoBlue
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        // The input form, made afresh when its identity (the step and the initial text) changes.
        Repeater {
            model: root.card.content === StepListLook.Input ? [root.card.formId] : []
            delegate: OnboardingInputField {
                id: form
                required property string modelData
                objectName: "stepInput"
                field: root.field
                width: column.width
                label: root.card.inputLabel ?? ""
                hint: root.card.inputHint ?? ""
                note: root.card.inputNote ?? ""
                lines: 5
                busy: root.busy
                submitLabel: "Continue"
                initialText: root.card.initialText ?? ""
                submitAllowed: root.submitAllowed
                onSubmitted: text => root.submitted(text)

                Column {
                    visible: root.card.introduction ?? false
                    width: column.width
                    spacing: 8
                    topPadding: 8
                    Text {
                        text: "Which platforms should we analyze?"
                        textFormat: Text.PlainText
                        font: AppTheme.font(14, 500, 0)
                        color: AppTheme.txtPrimary
                    }
                    Row {
                        spacing: 8
                        Repeater {
                            model: [{ key: "twitter", label: "Twitter / X", icon: "assets/icons/x.svg" },
                                    { key: "linkedin", label: "LinkedIn", icon: "assets/icons/linkedin.svg" }]
                            delegate: Rectangle {
                                id: platformChip
                                required property var modelData
                                readonly property bool picked: platformChip.modelData.key === "twitter" ? root.twitterPicked : root.linkedinPicked
                                objectName: "platformChip_" + platformChip.modelData.key
                                width: platformRow.implicitWidth + 24
                                height: 34
                                radius: 17
                                color: platformChip.picked ? AppTheme.withOpacity(AppTheme.schemePrimary, 0.1) : AppTheme.bgSecondary
                                border.width: 1
                                border.color: platformChip.picked ? AppTheme.schemePrimary : AppTheme.bdrLight
                                Row {
                                    id: platformRow
                                    anchors.centerIn: parent
                                    spacing: 6
                                    Image {
                                        width: 16
                                        height: 16
                                        sourceSize.width: 32
                                        sourceSize.height: 32
                                        source: "qrc:/" + platformChip.modelData.icon
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                    Text {
                                        text: platformChip.modelData.label
                                        textFormat: Text.PlainText
                                        font: AppTheme.font(13, platformChip.picked ? 600 : 400, 0)
                                        color: AppTheme.txtPrimary
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    enabled: !root.busy
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.platformToggled(platformChip.modelData.key)
                                }
                            }
                        }
                    }
                    // The LinkedIn name, empty each time it is shown.
                    Repeater {
                        model: root.linkedinPicked ? 1 : 0
                        delegate: Column {
                            width: column.width
                            spacing: 4
                            Rectangle {
                                width: parent.width
                                height: 40
                                radius: 8
                                color: AppTheme.bgCard
                                border.width: 1
                                border.color: linkedinField.activeFocus ? AppTheme.accent : AppTheme.bdrLight
                                Image {
                                    x: 10
                                    width: 16
                                    height: 16
                                    sourceSize.width: 32
                                    sourceSize.height: 32
                                    anchors.verticalCenter: parent.verticalCenter
                                    source: "qrc:/assets/icons/linkedin.svg"
                                }
                                TextField {
                                    id: linkedinField
                                    objectName: "linkedinField"
                                    x: 32
                                    width: parent.width - 40
                                    height: parent.height
                                    background: null
                                    readOnly: root.busy
                                    placeholderText: "LinkedIn username (e.g. johndoe)"
                                    placeholderTextColor: AppTheme.txtTertiary
                                    font: AppTheme.bodyMedium
                                    color: AppTheme.txtPrimary
                                    onTextEdited: root.linkedinNameEdited(text)
                                }
                            }
                            Text {
                                text: "Enter your LinkedIn username so we can analyze your profile"
                                textFormat: Text.PlainText
                                font: AppTheme.bodySmall
                                color: AppTheme.txtSecondary
                            }
                        }
                    }
                }
            }
        }

        OnboardingStepStatus {
            objectName: "stepBadge"
            visible: root.card.content === StepListLook.Badge
            width: parent.width
            kind: root.card.badgeKind ?? StepListLook.Processing
            tone: root.card.badgeTone ?? StepListLook.Info
            message: root.card.badgeMessage ?? ""
            retryShown: root.card.retry ?? false
            skipShown: root.card.skip ?? false
            busy: root.busy
            onRetryClicked: root.retryClicked()
            onSkipClicked: root.skipClicked()
        }

        // The substeps, in the order of the reply.
        Rectangle {
            objectName: "stepSubsteps"
            visible: root.card.content === StepListLook.Badge && (root.card.substeps ?? []).length > 0
            width: parent.width
            height: substepColumn.implicitHeight + 24
            radius: 10
            color: AppTheme.bgSecondary
            Column {
                id: substepColumn
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 6
                Repeater {
                    model: root.card.substeps ?? []
                    delegate: Row {
                        id: substepRow
                        required property var modelData
                        required property int index
                        objectName: "substep_" + substepRow.index
                        readonly property color tint: colours.colour(substepRow.modelData.tone)
                        width: substepColumn.width
                        spacing: 8
                        Item {
                            width: 16
                            height: 20
                            Rectangle {
                                anchors.centerIn: parent
                                visible: substepRow.modelData.glyph === StepListLook.GlyphDot
                                width: 8
                                height: 8
                                radius: 4
                                color: AppTheme.withOpacity(substepRow.tint, 0.4)
                            }
                            CircularLoader {
                                anchors.centerIn: parent
                                visible: substepRow.modelData.glyph === StepListLook.GlyphSpinner
                                size: 12
                                strokeWidth: 1.5
                                color: substepRow.tint
                            }
                            Icon {
                                anchors.centerIn: parent
                                visible: substepRow.modelData.glyph !== StepListLook.GlyphDot && substepRow.modelData.glyph !== StepListLook.GlyphSpinner
                                size: 14
                                name: substepRow.modelData.glyph === StepListLook.GlyphCheck ? "check"
                                    : substepRow.modelData.glyph === StepListLook.GlyphError ? "circleAlert" : "skipForward"
                                color: substepRow.tint
                            }
                        }
                        Column {
                            width: substepRow.width - 24
                            spacing: 2
                            Text {
                                width: parent.width
                                text: substepRow.modelData.title
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(14, 500, 0)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                objectName: "substepError"
                                width: parent.width
                                visible: substepRow.modelData.error.length > 0
                                text: substepRow.modelData.error
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font: AppTheme.font(12, 400, 0)
                                color: AppTheme.criticalRed
                            }
                        }
                    }
                }
            }
        }
    }
}
