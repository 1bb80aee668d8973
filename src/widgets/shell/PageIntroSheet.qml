pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// A page's introduction card in a bottom sheet, in its compact sheet form, with "Need more help"
// under it, which closes the sheet and opens "/help" above the page. `intro` makes the card
// (a PageIntroCard); the sheet sets its in-sheet flag.
ElegantRawSheet {
    id: root
    objectName: "pageIntroSheet"
    property Component intro: null
    backgroundColor: AppTheme.bg
    topRadius: 20
    showDragHandle: true

    Column {
        width: parent.width
        bottomPadding: 20
        spacing: 16
        Loader {
            objectName: "introSheetCard"
            width: parent.width
            active: root.intro !== null
            sourceComponent: root.intro
            onLoaded: item.inSheet = true
        }
        PrimaryButton {
            objectName: "needMoreHelp"
            x: 20
            width: parent.width - 40
            height: 44
            borderRadius: 8
            text: "Need more help"
            onClicked: {
                root.close()
                RouterBridge.push("/help")
            }
        }
    }
}
