pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// The standard sheet: at most 560 px wide, with the kit's chrome and a light tint behind it.
//     ElegantSheet { id: s; title: "Keep this?"; Text { ... } }   s.open(); s.finish(value)
ElegantSheetBase {
    id: root
    property string title
    property bool scrollable: false
    default property alias body: chrome.body
    maxWidth: 560
    scrim: true
    contentItem: ElegantSheetChrome {
        id: chrome
        title: root.title
        scrollable: root.scrollable
        maxHeight: root.windowHeight
    }
}
