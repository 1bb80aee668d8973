import QtQuick
import Morvane

// Shows the pages of one navigator of the application router (the root one over the whole
// window, or the shell's) with each page's own transition: the incoming page animates on
// entry, the outgoing one on exit; a covered page stays as it is.
Item {
    id: root

    property bool shell: false

    // What to do comes from C++; the page stack runs each step.
    RouterStack {
        id: follower
        bridge: RouterBridge
        shell: root.shell
        view: stack
        onStepped: step => {
            stack.run(step)
            if (!stack.busy) follower.released()
        }
    }

    PageStack {
        id: stack
        objectName: root.shell ? "shellStack" : "rootStack"
        anchors.fill: parent
        onBusyChanged: if (!busy) follower.released()
    }

    Component.onCompleted: follower.start()
}
