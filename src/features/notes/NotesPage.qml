// The top bar's controls are components that the scaffold's bar instantiates; Qt 6.4 cannot do
// that for a bound component outside its creation context, so this file is unbound.
// qmllint disable unqualified
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.Notes

// "/notes": the leader's notes, searched and paged, opened, written and deleted in bulk in a
// selection mode. Every decision is the controller's.
RoutedPage {
    id: root
    objectName: "notesPage"
    background: Rectangle { color: AppTheme.bg }

    // Made by the route, with the notes it reads.
    required property NotesPageController controller

    Component.onCompleted: root.controller.start()
    Connections {
        target: root.controller
        function onDeleteQuestionRequested(text) {
            deleteDialog.body = text
            deleteDialog.open()
        }
        function onSearchChanged() {
            if (search.text !== root.controller.searchText) search.text = root.controller.searchText
        }
    }

    function dismissKeyboard() {
        search.field.focus = false
        root.forceActiveFocus()
    }

    AppScaffold {
        id: scaffold
        anchors.fill: parent
        title: root.controller.title
        showBackButton: true
        fullWidth: true
        actions: root.controller.selectionMode ? [deleteAction] : [hideKeyboardAction, newNoteAction]

        MouseArea {
            anchors.fill: parent
            onClicked: root.dismissKeyboard()
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.topMargin: 12
            spacing: 12

            CenteredOnDesktop {
                Layout.fillWidth: true
                maxWidth: 1280
                margin: 96
                PageIntroCard {
                    width: parent.width
                    pageKey: "notes"
                    eyebrow: qsTr("What are your")
                    title: qsTr("Notes")
                    description: qsTr("Free-form notes \u2014 things you want me to remember without being a Playbook rule.")
                    example: qsTr("\u201CMet Priya at the rally \u2014 her union has 4,000 members\u201D or \u201CShed 2's egg count is dropping, keep an eye on it for a week.\u201D")
                }
            }

            CenteredOnDesktop {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                maxWidth: 1280
                margin: 96
                PageSearchField {
                    id: search
                    objectName: "notesSearch"
                    width: parent.width
                    hintText: qsTr("Search notes...")
                    onTextChanged: if (text !== root.controller.searchText) root.controller.searchText = text
                    Connections {
                        target: search.field
                        function onActiveFocusChanged() { root.controller.searchFocused = search.field.activeFocus }
                        function onCursorPositionChanged() { root.controller.searchText = search.text }
                    }
                }
            }

            PaginatedListView {
                id: list
                objectName: "notesList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                controller: root.controller.list
                skeletonCount: 6
                loadingItem: NoteCardSkeleton {}
                delegate: Item {
                    id: row
                    required property string noteId
                    required property string title
                    required property string preview
                    required property var tags
                    required property string age
                    required property bool isPrivate
                    required property bool selected
                    width: list.rowWidth - 2 * list.horizontalPadding
                    height: card.implicitHeight + 10
                    NoteCard {
                        id: card
                        objectName: "note_" + row.noteId
                        width: parent.width
                        height: implicitHeight
                        noteTitle: row.title
                        notePreview: row.preview
                        noteTags: row.tags
                        noteAge: row.age
                        notePrivate: row.isPrivate
                        selecting: root.controller.selectionMode
                        selected: row.selected
                        onTapped: root.controller.tapNote(row.noteId)
                        onLongPressed: root.controller.longPressNote(row.noteId)
                    }
                }
                emptyView: Item {
                    objectName: "notesEmpty"
                    ColumnLayout {
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 48, 360)
                        spacing: 10
                        TintedImage {
                            Layout.alignment: Qt.AlignHCenter
                            Layout.preferredWidth: 56
                            Layout.preferredHeight: 56
                            source: "qrc:/assets/icons/notes.svg"
                            color: AppTheme.txtTertiary
                        }
                        Text {
                            objectName: "notesEmptyTitle"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: root.controller.emptyTitle
                            textFormat: Text.PlainText
                            color: AppTheme.txtPrimary
                            font: AppTheme.font(18, 600)
                        }
                        Text {
                            objectName: "notesEmptyHint"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: root.controller.emptyHint
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppTheme.txtSecondary
                            font: AppTheme.font(14, 400)
                        }
                        PrimaryButton {
                            objectName: "notesCreate"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.topMargin: 8
                            visible: root.controller.showsCreateButton
                            text: qsTr("Create Note")
                            onClicked: root.controller.createNote()
                        }
                    }
                }
            }
        }
    }

    ElegantConfirmDialog {
        id: deleteDialog
        objectName: "notesDeleteDialog"
        title: qsTr("Delete Notes")
        confirmLabel: qsTr("Delete")
        destructive: true
        onFinished: result => root.controller.answerDelete(result === true)
    }

    Component {
        id: hideKeyboardAction
        ShellIconButton {
            objectName: "notesHideKeyboard"
            visible: root.controller.showsHideKeyboard
            width: visible ? 40 : 0
            height: 40
            iconName: "keyboardOff"
            iconSize: 20
            iconColor: AppTheme.txtPrimary
            tooltip: qsTr("Hide keyboard")
            onTapped: root.dismissKeyboard()
        }
    }

    Component {
        id: newNoteAction
        Item {
            objectName: "notesNew"
            implicitWidth: 40
            implicitHeight: 40
            TintedImage {
                anchors.centerIn: parent
                width: 22
                height: 22
                source: "qrc:/assets/icons/note.svg"
                color: AppTheme.txtPrimary
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.controller.createNote()
            }
        }
    }

    Component {
        id: deleteAction
        Item {
            implicitWidth: 40
            implicitHeight: 40
            Item {
                objectName: "notesDelete"
                anchors.fill: parent
                visible: !root.controller.deleting
                TintedImage {
                    anchors.centerIn: parent
                    width: 22
                    height: 22
                    source: "qrc:/assets/icons/delete.svg"
                    color: AppTheme.warningClr
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.controller.deleteSelected()
                }
            }
            CircularLoader {
                objectName: "notesDeleting"
                visible: root.controller.deleting
                anchors.centerIn: parent
                size: 20
                strokeWidth: 2
                color: AppTheme.txtPrimary
            }
        }
    }
}
