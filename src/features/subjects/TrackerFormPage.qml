// The top bar's keyboard control is a component that the scaffold's bar instantiates outside
// this file's creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Social
import Morvane.Subjects

// "/profile/track/:type/add": one source of the type, added and handed back as true. Checked on
// "Add Tracker" only; leaving with typed text asks first.
RoutedPage {
    id: root
    objectName: "trackerFormPage"
    required property TrackerFormPageModel controller
    readonly property bool expanded: ShellNav.isExpanded(root.Window.window ? root.Window.window.width : root.width)
    background: Rectangle { color: AppTheme.bg }

    function dismissKeyboard() {
        root.forceActiveFocus()
        root.controller.form.onFocusChange(false)
    }

    ElegantUnsavedChangesDialog {
        id: unsavedDialog
        objectName: "trackerUnsavedDialog"
        title: qsTr("Unsaved Changes")
        body: qsTr("Do you want to save your changes before leaving?")
        onFinished: choice => {
            if (choice === UnsavedChangesChoice.Save) root.controller.submit(root.expanded)
            else if (choice === UnsavedChangesChoice.Discard) root.controller.leave()
        }
    }
    Connections {
        target: root.controller
        function onUnsavedChangesAsked() { unsavedDialog.open() }
    }

    Component {
        id: hideKeyboardAction
        ShellIconButton {
            objectName: "trackerHideKeyboard"
            visible: root.controller.form.focused
            implicitWidth: 40
            implicitHeight: 40
            iconName: "minus"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Hide keyboard")
            onTapped: root.dismissKeyboard()
        }
    }

    component FieldBlock: ColumnLayout {
        id: block
        property string label
        property string hint
        property string error
        property int lines: 1
        property alias text: field.text
        property alias field: field
        signal edited(string value)
        spacing: 8
        Text {
            text: block.label
            font: AppTheme.font(root.expanded ? 14 : 16, 600)
            color: AppTheme.txtPrimary
        }
        ElegantTextField {
            id: field
            Layout.fillWidth: true
            hint: block.hint
            errorText: block.error
            minLines: block.lines > 1 ? 2 : 0
            maxLines: block.lines
            onTextEdited: value => block.edited(value)
            Connections {
                target: field.editor
                function onActiveFocusChanged() { root.controller.form.onFocusChange(field.editor.activeFocus) }
            }
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        backAction: function() { root.dismissKeyboard(); root.controller.backPressed() }
        actions: [hideKeyboardAction]

        Flickable {
            anchors.fill: parent
            contentHeight: form.implicitHeight + (root.expanded ? 100 : 136)
            clip: true
            TapHandler { onTapped: root.dismissKeyboard() }

            Text {
                objectName: "trackerUnknownType"
                visible: !root.controller.known
                anchors.centerIn: parent
                text: root.controller.unknownText
                textFormat: Text.PlainText
                color: AppTheme.txtSecondary
            }

            ColumnLayout {
                id: form
                visible: root.controller.known
                x: root.expanded ? Math.max(40, (parent.width - width) / 2) : 16
                y: root.expanded ? 36 : 16
                width: root.expanded ? Math.min(560, parent.width - 80) : parent.width - 32
                spacing: 0
                Text {
                    text: root.controller.heading
                    font: AppTheme.font(root.expanded ? 16 : 20, 600)
                    color: AppTheme.txtPrimary
                }
                Text {
                    Layout.fillWidth: true
                    Layout.topMargin: root.expanded ? 8 : 16
                    wrapMode: Text.Wrap
                    text: root.controller.subheading
                    font: AppTheme.font(root.expanded ? 14 : 16)
                    color: AppTheme.txtSecondary
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: root.expanded ? 36 : 24
                    implicitHeight: fields.implicitHeight + (root.expanded ? 64 : 32)
                    radius: root.expanded ? 12 : 16
                    color: AppTheme.bgCard
                    ColumnLayout {
                        id: fields
                        x: root.expanded ? 32 : 16
                        y: root.expanded ? 32 : 16
                        width: parent.width - 2 * x
                        spacing: root.expanded ? 24 : 16
                        FieldBlock {
                            objectName: "trackerName"
                            Layout.fillWidth: true
                            label: qsTr("Name")
                            hint: qsTr("Enter a name for this tracker")
                            error: root.controller.nameError
                            onEdited: value => { root.controller.form.name = value }
                        }
                        FieldBlock {
                            objectName: "trackerUrl"
                            Layout.fillWidth: true
                            label: root.controller.urlLabel
                            hint: root.controller.urlHint
                            error: root.controller.urlError
                            onEdited: value => { root.controller.form.address = value }
                        }
                        FieldBlock {
                            objectName: "trackerDescription"
                            Layout.fillWidth: true
                            label: qsTr("Description (Optional)")
                            hint: qsTr("Add a description for this tracker")
                            lines: 3
                            onEdited: value => { root.controller.form.description = value }
                        }
                    }
                }
                Rectangle {
                    objectName: "trackerSubmit"
                    Layout.alignment: root.expanded ? Qt.AlignRight : Qt.AlignHCenter
                    Layout.fillWidth: !root.expanded
                    Layout.topMargin: root.expanded ? 32 : 24
                    implicitWidth: submitRow.implicitWidth + 64
                    implicitHeight: submitRow.implicitHeight + 28
                    radius: 6
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: root.controller.form.saving ? Qt.rgba(0.5, 0.5, 0.5, 0.3) : AppTheme.briefIndigo }
                        GradientStop { position: 1; color: root.controller.form.saving ? Qt.rgba(0.5, 0.5, 0.5, 0.3) : AppTheme.briefViolet }
                    }
                    RowLayout {
                        id: submitRow
                        anchors.centerIn: parent
                        spacing: 8
                        BusyIndicator { visible: root.controller.form.saving; running: visible; implicitWidth: 16; implicitHeight: 16 }
                        Text {
                            text: root.controller.form.saving ? qsTr("Saving...") : qsTr("Add Tracker")
                            font: AppTheme.font(15, 600)
                            color: AppTheme.onAccent
                        }
                    }
                    TapHandler {
                        enabled: !root.controller.form.saving
                        onTapped: root.controller.submit(root.expanded)
                    }
                }
            }
        }
    }
}
