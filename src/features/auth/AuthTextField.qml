import QtQuick
import Morvane

// The text field of the sign-in pages and the contact form: a floating label, a leading icon,
// the card fill and a soft outline that turns accent while focused and red on error. A
// password field shows bullets and offers no text prediction. `lines` above 1 makes a
// multi-line field that grows up to `maxLines`.
FocusScope {
    id: root
    property string label
    property string iconName
    property string note
    property bool password: false
    property bool hasError: false
    property int inputMethodHints: Qt.ImhNone
    property color focusColor: AuthLayoutStyle.focusAccent
    property int lines: 1
    property int maxLines: 1
    property alias text: field.text
    readonly property bool fieldFocused: field.activeFocus

    signal edited(string text)
    signal accepted()

    implicitWidth: 280
    implicitHeight: frame.height + (noteText.visible ? noteText.implicitHeight + 6 : 0)

    Rectangle {
        id: frame
        width: root.width
        height: root.lines > 1 ? Math.max(root.lines * 22 + 34, Math.min((frame.area ? frame.area.contentHeight : 0) + 34, Math.max(root.lines, root.maxLines) * 22 + 34)) : 52
        // The multi-line editor, while the field has one.
        readonly property TextEdit area: areaLoader.item as TextEdit
        readonly property bool areaFocused: frame.area !== null && frame.area.activeFocus
        radius: 8
        color: AppTheme.bgCard
        border.width: field.activeFocus || frame.areaFocused ? 1.5 : 1
        border.color: root.hasError ? AuthLayoutStyle.errorRed
                    : (field.activeFocus || frame.areaFocused) ? root.focusColor
                    : AppTheme.withOpacity(AppTheme.bdrNeutral, 0.5)
        Behavior on border.color { ColorAnimation { duration: 120 } }

        Icon {
            id: leading
            visible: root.iconName.length > 0
            name: root.iconName
            size: 20
            color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.5)
            x: 14
            y: root.lines > 1 ? 16 : (frame.height - height) / 2
        }

        // The label sits in the field while it is empty and unfocused, and floats to the top
        // edge otherwise.
        Text {
            id: labelText
            readonly property bool floating: field.activeFocus || frame.areaFocused || root.text.length > 0
            x: leading.visible ? 44 : 16
            y: floating ? 6 : (root.lines > 1 ? 16 : (frame.height - height) / 2)
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.font(labelText.floating ? 12 : 15)
            color: AppTheme.withOpacity(AppTheme.txtSecondary, 0.7)
            Behavior on y { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }

        TextInput {
            id: field
            objectName: "input"
            visible: root.lines <= 1
            focus: root.lines <= 1
            activeFocusOnTab: root.lines <= 1
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: leading.visible ? 44 : 16
            anchors.rightMargin: 16
            y: 22
            height: 24
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            font: AppTheme.font(16)
            color: AppTheme.txtPrimary
            selectionColor: AppTheme.withOpacity(root.focusColor, 0.3)
            selectedTextColor: AppTheme.txtPrimary
            echoMode: root.password ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            inputMethodHints: root.inputMethodHints | (root.password ? (Qt.ImhSensitiveData | Qt.ImhNoPredictiveText) : 0)
            selectByMouse: true
            onTextEdited: root.edited(field.text)
            onAccepted: root.accepted()
        }

        // The multi-line editor is made only for a field of more than one line.
        Loader {
            id: areaLoader
            active: root.lines > 1
            focus: active
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: leading.visible ? 44 : 16
            anchors.rightMargin: 16
            y: 26
            height: frame.height - 34
            // The editor reads the field's own ids; Qt 6.4 cannot instantiate a bound component
            // in a Loader, so the linter is told that these ids come from the file.
            // qmllint disable unqualified
            sourceComponent: TextEdit {
                objectName: "area"
                focus: true
                activeFocusOnTab: true
                clip: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font: AppTheme.font(16)
                color: AppTheme.txtPrimary
                selectionColor: AppTheme.withOpacity(root.focusColor, 0.3)
                selectByMouse: true
                Component.onCompleted: text = field.text
            }
            // qmllint enable unqualified
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            cursorShape: Qt.IBeamCursor
            propagateComposedEvents: true
            onPressed: mouse => {
                if (frame.area) frame.area.forceActiveFocus(); else field.forceActiveFocus()
                mouse.accepted = false
            }
        }
    }

    Connections {
        target: field
        enabled: root.lines > 1
        function onTextChanged() {
            if (frame.area && frame.area.text !== field.text) frame.area.text = field.text
        }
    }
    Connections {
        target: frame.area
        enabled: root.lines > 1
        function onTextChanged() {
            if (frame.area.text === field.text) return
            field.text = frame.area.text
            root.edited(frame.area.text)
        }
    }

    Text {
        id: noteText
        visible: root.note.length > 0
        anchors.top: frame.bottom
        anchors.topMargin: 6
        x: 4
        text: root.note
        textFormat: Text.PlainText
        font: AppTheme.font(12)
        color: AppTheme.txtTertiary
    }
}
