import QtQuick
import Morvane

// A page as the features build theirs: its controller made in C++ and handed in.
RoutedPage {
    id: root
    required property QtObject controller
    Text {
        objectName: "probeText"
        text: root.controller.objectName
        visible: PageView.Ready === 3
    }
}
