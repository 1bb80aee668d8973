import QtQuick
import Morvane

// A page as the features build theirs: its controller made in C++ and handed in.
RoutedPage {
    id: root
    required property QtObject controller
    // Its size and stack as its own completion finds them.
    property size sizeWhenCompleted
    property Item parentWhenCompleted
    Component.onCompleted: {
        root.sizeWhenCompleted = Qt.size(root.width, root.height)
        root.parentWhenCompleted = root.parent
    }
    Text {
        objectName: "probeText"
        text: root.controller.objectName
        visible: PageView.Ready === 3
    }
    // Read again on every frame of an entry or exit transition, as a page's bindings are.
    Text {
        objectName: "probeMotion"
        y: 20
        text: root.controller.objectName + " " + root.opacity.toFixed(2) + " " + root.scale.toFixed(2) + " " + root.x.toFixed(0)
    }
}
