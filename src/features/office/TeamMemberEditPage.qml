pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Morvane
import Morvane.Office

// "/team/member/<userId>/edit": the identity card, the role and introduction, the permission
// groups, the removal and the footer; the role menu and the two questions. Every rule is the
// controller's; while a save runs every control is disabled.
RoutedPage {
    id: root
    objectName: "teamMemberEditPage"
    required property TeamMemberEditController controller
    readonly property bool wide: PageLayout.isExpanded(Window.window ? Window.window.width : root.width)
    readonly property bool frozen: root.controller.saving
    background: Rectangle { color: AppTheme.bg }

    Connections {
        target: root.controller
        function onRoleQuestion(title, body, confirmLabel, cancelLabel) {
            roleQuestion.title = title
            roleQuestion.body = body
            roleQuestion.confirmLabel = confirmLabel
            roleQuestion.cancelLabel = cancelLabel
            roleQuestion.open()
        }
        function onRemoveQuestion(title, body, confirmLabel, cancelLabel) {
            removeQuestion.title = title
            removeQuestion.body = body
            removeQuestion.confirmLabel = confirmLabel
            removeQuestion.cancelLabel = cancelLabel
            removeQuestion.open()
        }
    }

    AppScaffold {
        anchors.fill: parent
        title: "Edit team member"
        showBackButton: true

        CircularLoader {
            objectName: "editLoading"
            anchors.centerIn: parent
            visible: root.controller.view === PageView.Loading
        }

        Text {
            objectName: "editError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: root.controller.view === PageView.Error
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.controller.errorText
            textFormat: Text.PlainText
            font: AppTheme.font(15, 500)
            color: AppTheme.criticalRed
        }

        Flickable {
            id: scroller
            objectName: "editScroller"
            anchors.fill: parent
            visible: root.controller.view === PageView.Ready
            contentWidth: width
            contentHeight: Math.max(height + 1, body.implicitHeight + 48)
            boundsBehavior: Flickable.DragOverBounds
            clip: true

            ColumnLayout {
                id: body
                x: 16
                y: 16
                width: scroller.width - 32
                spacing: 16

                // Identity: initials, name, e-mail and the chips of the role being edited.
                ElegantCard {
                    objectName: "editIdentity"
                    Layout.fillWidth: true
                    padding: 20
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 16
                        Rectangle {
                            implicitWidth: 64
                            implicitHeight: 64
                            radius: 32
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: AppTheme.accent }
                                GradientStop { position: 1; color: AppTheme.accentDeep }
                            }
                            Text {
                                objectName: "editInitials"
                                anchors.centerIn: parent
                                text: root.controller.initials
                                textFormat: Text.PlainText
                                font: AppTheme.font(22, 700)
                                color: AppTheme.onAccent
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                objectName: "editName"
                                Layout.fillWidth: true
                                text: root.controller.shownName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(19, 700)
                                color: AppTheme.txtPrimary
                            }
                            Text {
                                Layout.fillWidth: true
                                text: root.controller.email
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: AppTheme.font(14)
                                color: AppTheme.txtSecondary
                            }
                            Flow {
                                Layout.fillWidth: true
                                Layout.topMargin: 4
                                spacing: 6
                                ElegantToneChip {
                                    objectName: "editRoleChip"
                                    label: root.controller.roleChip
                                    tone: root.controller.roleChipTone
                                }
                                ElegantToneChip {
                                    visible: root.controller.isPrimary
                                    label: "PRIMARY"
                                    tone: ElegantTone.Neutral
                                }
                            }
                        }
                    }
                }

                // How they show up: the role menu and the introduction.
                ElegantCard {
                    objectName: "editRoleAndIntro"
                    Layout.fillWidth: true
                    padding: 20
                    spacing: 6
                    Text {
                        text: "How they show up"
                        textFormat: Text.PlainText
                        font: AppTheme.font(17, 700)
                        color: AppTheme.txtPrimary
                    }
                    Text {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Set their role and a short note so the rest of the team knows who they are."
                        textFormat: Text.PlainText
                        font: AppTheme.font(13)
                        color: AppTheme.txtSecondary
                    }
                    GridLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 10
                        columns: root.wide ? 2 : 1
                        columnSpacing: 16
                        rowSpacing: 12
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            spacing: 6
                            ElegantSectionLabel { text: "Role" }
                            Rectangle {
                                id: roleCard
                                objectName: "editRoleCard"
                                Layout.fillWidth: true
                                implicitHeight: roleColumn.implicitHeight + 20
                                radius: 8
                                color: AppTheme.bgSecondary
                                border.width: 1
                                border.color: AppTheme.bdrLight
                                opacity: root.frozen ? 0.5 : 1
                                RowLayout {
                                    anchors.fill: parent
                                    anchors.margins: 10
                                    spacing: 8
                                    ColumnLayout {
                                        id: roleColumn
                                        Layout.fillWidth: true
                                        spacing: 2
                                        Text {
                                            objectName: "editRoleName"
                                            text: root.controller.roleName
                                            textFormat: Text.PlainText
                                            font: AppTheme.font(14, 600)
                                            color: AppTheme.txtPrimary
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            visible: root.controller.roleDescription.length > 0
                                            wrapMode: Text.WordWrap
                                            text: root.controller.roleDescription
                                            textFormat: Text.PlainText
                                            font: AppTheme.font(12)
                                            color: AppTheme.txtSecondary
                                        }
                                    }
                                    Icon { name: "chevronDown"; size: 16; color: AppTheme.txtSecondary }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    enabled: !root.frozen
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: roleMenu.open()
                                }
                                Popup {
                                    id: roleMenu
                                    objectName: "editRoleMenu"
                                    y: roleCard.height + 4
                                    padding: 0
                                    modal: true
                                    background: null
                                    ElegantPopupMenu {
                                        menuWidth: Math.max(240, roleCard.width)
                                        items: root.controller.roleMenu
                                        onRowTapped: value => {
                                            roleMenu.close()
                                            root.controller.chooseRole(value)
                                        }
                                    }
                                }
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.alignment: Qt.AlignTop
                            spacing: 6
                            ElegantSectionLabel { text: "Introduction" }
                            ElegantTextField {
                                objectName: "editIntroduction"
                                Layout.fillWidth: true
                                enabled: !root.frozen
                                hint: "A short note about this team member"
                                minLines: 1
                                maxLines: 2
                                text: root.controller.introduction
                                onTextChanged: root.controller.introduction = text
                            }
                        }
                    }
                }

                // What they can do: the header with the granted count, then the groups.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            text: "What they can do on your behalf"
                            textFormat: Text.PlainText
                            font: AppTheme.font(17, 700)
                            color: AppTheme.txtPrimary
                        }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: "Turn on what this team member should see and act on. Granting a \"manage\" permission turns on the matching \"view\" automatically."
                            textFormat: Text.PlainText
                            font: AppTheme.font(13)
                            color: AppTheme.txtSecondary
                        }
                    }
                    ElegantToneChip {
                        objectName: "editGranted"
                        Layout.alignment: Qt.AlignTop
                        label: root.controller.grantedText
                        tone: ElegantTone.Neutral
                    }
                }

                Flow {
                    id: groupFlow
                    objectName: "editGroups"
                    Layout.fillWidth: true
                    spacing: 12
                    readonly property int perRow: root.wide ? 4 : 2
                    readonly property real cardWidth: (width - (perRow - 1) * spacing) / perRow
                    Repeater {
                        model: root.controller.groups
                        delegate: ElegantCard {
                            id: group
                            required property TeamPermissionGroupModel modelData
                            width: groupFlow.cardWidth
                            padding: 14
                            spacing: 4
                            ElegantSectionLabel { text: group.modelData.title }
                            Repeater {
                                model: group.modelData
                                delegate: ColumnLayout {
                                    id: row
                                    required property string key
                                    required property string label
                                    required property bool on
                                    required property bool locked
                                    required property bool last
                                    objectName: "permRow_" + row.key
                                    Layout.fillWidth: true
                                    spacing: 0
                                    // A fixed height: a label of two lines fits, and no
                                    // wrapped text feeds back into the row's size.
                                    Item {
                                        Layout.fillWidth: true
                                        implicitHeight: 44
                                        MouseArea {
                                            anchors.fill: parent
                                            enabled: !row.locked && !root.frozen
                                            onClicked: root.controller.tapRow(row.key)
                                        }
                                        Text {
                                            anchors.left: parent.left
                                            anchors.right: rowSwitch.left
                                            anchors.rightMargin: 8
                                            anchors.verticalCenter: parent.verticalCenter
                                            wrapMode: Text.WordWrap
                                            maximumLineCount: 2
                                            elide: Text.ElideRight
                                            text: row.label
                                            textFormat: Text.PlainText
                                            font: AppTheme.font(13, 500)
                                            color: row.locked ? AppTheme.txtSecondary : AppTheme.txtPrimary
                                        }
                                        ElegantSwitch {
                                            id: rowSwitch
                                            objectName: "permSwitch_" + row.key
                                            anchors.right: parent.right
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: 44
                                            enabled: !row.locked && !root.frozen
                                            value: row.on
                                            onToggled: value => root.controller.togglePermission(row.key, value)
                                        }
                                    }
                                    Rectangle {
                                        visible: !row.last
                                        Layout.fillWidth: true
                                        implicitHeight: 1
                                        color: AppTheme.withOpacity(AppTheme.bdrLight, 0.6)
                                    }
                                }
                            }
                        }
                    }
                }

                // Removal.
                Rectangle {
                    objectName: "editRemoveCard"
                    Layout.fillWidth: true
                    implicitHeight: removeRow.implicitHeight + 32
                    radius: 8
                    color: AppTheme.bgCard
                    border.width: 1
                    border.color: AppTheme.criticalRed
                    RowLayout {
                        id: removeRow
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 12
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Text {
                                text: "Remove from your team"
                                textFormat: Text.PlainText
                                font: AppTheme.font(15, 600)
                                color: AppTheme.criticalRed
                            }
                            Text {
                                Layout.fillWidth: true
                                wrapMode: Text.WordWrap
                                text: "They will lose access immediately. You can invite them back any time."
                                textFormat: Text.PlainText
                                font: AppTheme.font(13)
                                color: AppTheme.txtSecondary
                            }
                        }
                        TextActionButton {
                            objectName: "editRemove"
                            enabled: !root.frozen
                            destructive: true
                            textColor: AppTheme.criticalRed
                            text: "Remove"
                            onClicked: root.controller.askRemove()
                        }
                    }
                }

                // Footer.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Item { Layout.fillWidth: true }
                    TextActionButton {
                        objectName: "editCancel"
                        enabled: !root.frozen
                        text: "Cancel"
                        onClicked: root.controller.cancel()
                    }
                    PrimaryButton {
                        objectName: "editSave"
                        enabled: !root.frozen
                        text: "Save changes"
                        contentComponent: root.frozen ? savingContent : null
                        onClicked: root.controller.save()
                    }
                }
            }
        }
    }

    Component {
        id: savingContent
        CircularLoader { implicitWidth: 18; implicitHeight: 18 }
    }

    ElegantConfirmDialog {
        id: roleQuestion
        objectName: "editRoleQuestion"
        onFinished: result => root.controller.answerRoleQuestion(result === true ? TeamMemberEditController.ApplyDefaults
                                                                 : result === false ? TeamMemberEditController.KeepCurrent
                                                                 : TeamMemberEditController.Dismissed)
    }

    ElegantConfirmDialog {
        id: removeQuestion
        objectName: "editRemoveQuestion"
        destructive: true
        onFinished: result => root.controller.answerRemove(result === true)
    }
}
