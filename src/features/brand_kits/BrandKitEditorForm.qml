pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Morvane
import Morvane.BrandKits

// The inline form of one brand kit: name, the default switch, the five asset slots, the fonts
// with the licence declaration, colours, typography, the deck style, the legal footer, the house
// tone, and Cancel and Save. It edits its editor record and nothing else; a read-only record
// (the user may not change kits) shows every value and offers no action.
ColumnLayout {
    id: root
    property BrandKitEditor editor: null
    readonly property bool enabledForm: root.editor !== null && root.editor.enabled
    signal saveRequested()
    signal cancelRequested()
    spacing: 12

    // One asset slot: a tap uploads into an empty slot; a filled one only clears through its icon.
    component UploadZone: ElegantCard {
        id: zone
        required property string slot
        required property string label
        required property string hint
        required property string iconName
        readonly property string fileId: root.editor ? (root.editor.dirty, root.editor.slotFileId(zone.slot)) : ""
        readonly property bool busy: root.editor ? (root.editor.saving, root.editor.dirty, root.editor.uploading(zone.slot)) : false
        objectName: "uploadZone-" + zone.slot
        Layout.fillWidth: true
        // Zones of one row share its width equally, whatever each one shows.
        Layout.preferredWidth: 100
        padding: 12
        elevation: ElegantElevation.Flat
        color: AppTheme.bgSecondary
        tappable: root.enabledForm && !zone.busy && zone.fileId.length === 0
        onTapped: if (zone.tappable) root.editor.pickAsset(zone.slot)
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Icon { name: zone.iconName; size: 16; color: AppTheme.txtSecondary }
            Text {
                Layout.fillWidth: true
                text: zone.label
                font: AppTheme.font(14, 600)
                color: AppTheme.txtPrimary
            }
            ShellIconButton {
                objectName: "uploadZoneClear-" + zone.slot
                visible: zone.fileId.length > 0 && root.enabledForm
                width: 28
                height: 28
                iconName: "close"
                iconSize: 14
                tooltip: qsTr("Remove")
                onTapped: root.editor.clearSlot(zone.slot)
            }
        }
        Rectangle {
            objectName: "uploadZoneProgress-" + zone.slot
            visible: zone.busy
            Layout.fillWidth: true
            Layout.topMargin: 8
            implicitHeight: 2
            color: AppTheme.accent
        }
        Text {
            objectName: "uploadZoneStatus-" + zone.slot
            visible: !zone.busy
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: zone.fileId.length > 0 ? qsTr("Uploaded")
                  : root.enabledForm ? qsTr("Tap to upload  |  ") + zone.hint : zone.hint
            color: zone.fileId.length > 0 ? "#2D8B3D" : AppTheme.txtSecondary
            font: AppTheme.bodySmall
            elide: Text.ElideRight
        }
    }

    // One deck style tile: its swatch above its label.
    component DeckStyleTile: ElegantCard {
        id: tile
        required property string word
        required property string label
        readonly property bool selected: root.editor !== null && root.editor.designLanguage === tile.word
        objectName: "deckStyle-" + tile.word
        Layout.fillWidth: true
        Layout.preferredWidth: 100
        padding: 10
        opacity: root.enabledForm ? 1 : 0.5
        accent: tile.selected ? AppTheme.accent : AppTheme.transparent
        elevation: tile.selected ? ElegantElevation.Lifted : ElegantElevation.Standard
        tappable: root.enabledForm
        onTapped: if (root.enabledForm) root.editor.designLanguage = tile.word
        DeckStyleSwatch { word: tile.word; Layout.fillWidth: true }
        Text {
            Layout.topMargin: 8
            Layout.alignment: Qt.AlignHCenter
            text: tile.label
            font: AppTheme.font(13, tile.selected ? 600 : 500)
            color: tile.selected ? AppTheme.txtPrimary : AppTheme.txtSecondary
        }
    }

    ElegantSectionLabel { text: qsTr("Name") }
    ElegantTextField {
        objectName: "kitNameField"
        Layout.fillWidth: true
        hint: qsTr("e.g. Main brand, Summer line")
        readOnly: !root.enabledForm
        text: root.editor ? root.editor.name : ""
        onTextEdited: text => root.editor.name = text
    }

    // The default switch: the whole row flips it.
    Item {
        objectName: "kitDefaultToggle"
        visible: root.enabledForm
        Layout.fillWidth: true
        implicitHeight: defaultRow.implicitHeight
        MouseArea {
            anchors.fill: parent
            onClicked: root.editor.isDefault = !root.editor.isDefault
        }
        RowLayout {
            id: defaultRow
            anchors.fill: parent
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text { text: qsTr("Default kit"); font: AppTheme.font(14, 600); color: AppTheme.txtPrimary }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Trevik uses this kit unless you pick another.")
                    wrapMode: Text.Wrap
                    font: AppTheme.bodySmall
                    color: AppTheme.txtSecondary
                }
            }
            ElegantSwitch {
                objectName: "kitDefaultSwitch"
                value: root.editor ? root.editor.isDefault : false
                onToggled: value => root.editor.isDefault = value
            }
        }
    }

    ElegantSectionLabel { text: qsTr("Visual assets"); Layout.topMargin: 8 }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        UploadZone { slot: "logo"; label: qsTr("Logo"); hint: qsTr("PNG or SVG"); iconName: "image" }
        UploadZone { slot: "monogram"; label: qsTr("Monogram"); hint: qsTr("PNG or SVG"); iconName: "image" }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        UploadZone { slot: "letterhead"; label: qsTr("Letterhead"); hint: qsTr(".docx master"); iconName: "fileText" }
        UploadZone { slot: "deck"; label: qsTr("Deck template"); hint: qsTr(".pptx master"); iconName: "file" }
    }
    UploadZone { slot: "watermark"; label: qsTr("Watermark"); hint: qsTr("PNG with transparency"); iconName: "image" }

    ElegantSectionLabel { text: qsTr("Fonts"); Layout.topMargin: 8 }
    Text {
        Layout.fillWidth: true
        text: qsTr("Upload your licensed font files. Trevik uses them in branded documents.")
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall
        color: AppTheme.txtSecondary
    }
    // A column in the layout's cell: Qt 6.4's layouts keep the items they laid out until
    // their next pass, and a resize before it would reach the deleted ones. Its items keep
    // the whole sizes, rounded up, that the layout gave them.
    Column {
        id: fontsColumn
        Layout.fillWidth: true
        visible: fontsRepeater.count > 0
        spacing: 12
        Repeater {
            id: fontsRepeater
            model: root.editor ? root.editor.fontFileIds.length : 0
            delegate: RowLayout {
                id: fontRow
                required property int index
                objectName: "fontRow-" + fontRow.index
                width: fontsColumn.width
                height: Math.ceil(implicitHeight)
                spacing: 8
                Icon { name: "file"; size: 16; color: AppTheme.txtSecondary }
                Text {
                    Layout.fillWidth: true
                    text: qsTr("Font ") + (fontRow.index + 1) + qsTr("  (uploaded)")
                    font: AppTheme.bodyMedium
                    color: AppTheme.txtPrimary
                }
                ShellIconButton {
                    objectName: "fontRemove-" + fontRow.index
                    visible: root.enabledForm
                    width: 28
                    height: 28
                    iconName: "close"
                    iconSize: 14
                    tooltip: qsTr("Remove")
                    onTapped: root.editor.removeFont(fontRow.index)
                }
            }
        }
    }
    // The licence declaration: fonts can be added only once it is ticked.
    Item {
        objectName: "fontAttestation"
        Layout.fillWidth: true
        implicitHeight: attestRow.implicitHeight
        MouseArea {
            anchors.fill: parent
            enabled: root.enabledForm
            onClicked: root.editor.fontLicenseAttested = !root.editor.fontLicenseAttested
        }
        RowLayout {
            id: attestRow
            anchors.fill: parent
            spacing: 10
            Rectangle {
                objectName: "fontAttestationBox"
                implicitWidth: 18
                implicitHeight: 18
                radius: 4
                color: root.editor && root.editor.fontLicenseAttested ? AppTheme.accent : AppTheme.transparent
                border.width: root.editor && root.editor.fontLicenseAttested ? 0 : 1
                border.color: AppTheme.bdrNeutral
                Icon {
                    anchors.centerIn: parent
                    visible: root.editor !== null && root.editor.fontLicenseAttested
                    name: "check"
                    size: 12
                    color: AppTheme.onAccent
                }
            }
            Text {
                Layout.fillWidth: true
                text: qsTr("I have the right to use these fonts in commercial documents.")
                wrapMode: Text.Wrap
                font: AppTheme.bodyMedium
                color: AppTheme.txtPrimary
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        readonly property bool fontsUploading: root.editor ? (root.editor.dirty, root.editor.saving, root.editor.uploading("font")) : false
        readonly property bool canAdd: root.enabledForm && root.editor.fontLicenseAttested
        CircularLoader { visible: parent.fontsUploading; size: 18 }
        TextActionButton {
            objectName: "fontAdd"
            visible: !parent.fontsUploading
            enabled: parent.canAdd
            iconName: "upload"
            text: qsTr("Add font files")
            textColor: parent.canAdd ? AppTheme.accent : AppTheme.txtTertiary
            onClicked: root.editor.pickFontFiles()
        }
        Text {
            objectName: "fontAddHint"
            visible: root.enabledForm && root.editor !== null && !root.editor.fontLicenseAttested
            text: qsTr("Check the box above first")
            font: AppTheme.bodySmall
            color: AppTheme.txtSecondary
        }
    }

    ElegantSectionLabel { text: qsTr("Brand colors"); Layout.topMargin: 8 }
    Text {
        Layout.fillWidth: true
        text: qsTr("Hex codes, e.g. #D97548. Leave blank to skip.")
        font: AppTheme.bodySmall
        color: AppTheme.txtSecondary
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ElegantTextField {
            objectName: "kitPrimaryField"
            Layout.fillWidth: true
            label: qsTr("Primary")
            hint: "#000000"
            readOnly: !root.enabledForm
            text: root.editor ? root.editor.primaryColor : ""
            onTextEdited: text => root.editor.primaryColor = text
        }
        ElegantTextField {
            objectName: "kitSecondaryField"
            Layout.fillWidth: true
            label: qsTr("Secondary")
            hint: "#FFFFFF"
            readOnly: !root.enabledForm
            text: root.editor ? root.editor.secondaryColor : ""
            onTextEdited: text => root.editor.secondaryColor = text
        }
        ElegantTextField {
            objectName: "kitAccentField"
            Layout.fillWidth: true
            label: qsTr("Accent")
            hint: "#D97548"
            readOnly: !root.enabledForm
            text: root.editor ? root.editor.accentColor : ""
            onTextEdited: text => root.editor.accentColor = text
        }
    }

    ElegantSectionLabel { text: qsTr("Typography"); Layout.topMargin: 8 }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ElegantTextField {
            objectName: "kitBodyFontField"
            Layout.fillWidth: true
            label: qsTr("Body font")
            hint: qsTr("e.g. Helvetica Neue")
            readOnly: !root.enabledForm
            text: root.editor ? root.editor.bodyFont : ""
            onTextEdited: text => root.editor.bodyFont = text
        }
        ElegantTextField {
            objectName: "kitHeadingFontField"
            Layout.fillWidth: true
            label: qsTr("Heading font")
            hint: qsTr("e.g. Playfair Display")
            readOnly: !root.enabledForm
            text: root.editor ? root.editor.headingFont : ""
            onTextEdited: text => root.editor.headingFont = text
        }
    }

    ElegantSectionLabel { text: qsTr("Deck style"); Layout.topMargin: 8 }
    Text {
        Layout.fillWidth: true
        text: qsTr("How your decks look. Soft is the default.")
        font: AppTheme.bodySmall
        color: AppTheme.txtSecondary
    }
    RowLayout {
        objectName: "deckStylePicker"
        Layout.fillWidth: true
        spacing: 12
        DeckStyleTile { word: "soft-clay"; label: qsTr("Soft") }
        DeckStyleTile { word: "sharp-minimal"; label: qsTr("Sharp") }
        DeckStyleTile { word: "flat-editorial"; label: qsTr("Editorial") }
    }

    ElegantSectionLabel { text: qsTr("Legal footer"); Layout.topMargin: 8 }
    ElegantTextField {
        objectName: "kitLegalFooterField"
        Layout.fillWidth: true
        hint: qsTr("Optional disclaimer or copyright line")
        maxLines: 3
        readOnly: !root.enabledForm
        text: root.editor ? root.editor.legalFooter : ""
        onTextEdited: text => root.editor.legalFooter = text
    }

    ElegantSectionLabel { text: qsTr("House tone"); Layout.topMargin: 8 }
    ElegantTextField {
        objectName: "kitHouseToneField"
        Layout.fillWidth: true
        hint: qsTr("e.g. \u201CConfident but approachable.\u201D")
        maxLines: 2
        readOnly: !root.enabledForm
        text: root.editor ? root.editor.houseTone : ""
        onTextEdited: text => root.editor.houseTone = text
    }

    RowLayout {
        visible: root.enabledForm
        Layout.fillWidth: true
        Layout.topMargin: 8
        spacing: 8
        Item { Layout.fillWidth: true }
        TextActionButton {
            objectName: "kitCancel"
            text: qsTr("Cancel")
            enabled: root.editor !== null && !root.editor.saving
            onClicked: root.cancelRequested()
        }
        PrimaryButton {
            objectName: "kitSave"
            text: root.editor && root.editor.saving ? "" : qsTr("Save")
            enabled: root.editor !== null && !root.editor.saving
            onClicked: root.saveRequested()
            CircularLoader {
                anchors.centerIn: parent
                visible: root.editor !== null && root.editor.saving
                size: 16
                color: "white"
            }
        }
    }
}
