pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Morvane

// Shows the pages of one navigator of the application router (the root one over the whole
// window, or the shell's) with each page's own transition: the incoming page animates on
// entry, the outgoing one on exit; a covered page stays as it is.
Item {
    id: root

    property bool shell: false
    // The animation values of the page entering and of the page leaving.
    property var enter: RouterBridge.transition("none")
    property var leave: RouterBridge.transition("none")

    // What to do comes from C++; the view only runs the step on its StackView.
    RouterStack {
        id: follower
        bridge: RouterBridge
        shell: root.shell
        view: stack
        onStepped: step => {
            root.enter = step.enter
            root.leave = step.leave
            const items = step.items
            switch (step.action) {
            case RouterStack.Clear:
                stack.clear(T.StackView.Immediate)
                break
            case RouterStack.Pop:
                stack.pop()
                break
            case RouterStack.Push:
                stack.push(items[0], items[1])
                break
            case RouterStack.ReplaceTop:
                stack.replace(stack.currentItem, items[0], items[1])
                break
            case RouterStack.SetAll:
                stack.push(items, T.StackView.Immediate)
                break
            case RouterStack.ReplaceAll:
                stack.replace(null, items)
                break
            }
            if (!stack.busy) follower.released()
        }
    }

    T.StackView {
        id: stack
        objectName: root.shell ? "shellStack" : "rootStack"
        anchors.fill: parent
        onBusyChanged: if (!busy) follower.released()

        pushEnter: Transition {
            ParallelAnimation {
                NumberAnimation {
                    property: "opacity"; from: root.enter.opacityFrom; to: 1
                    duration: root.enter.forwardMs * root.enter.opacityShare
                    easing.type: Easing.BezierSpline; easing.bezierCurve: root.enter.opacityCurve
                }
                NumberAnimation {
                    property: "scale"; from: root.enter.scaleFrom; to: 1; duration: root.enter.forwardMs
                    easing.type: Easing.BezierSpline; easing.bezierCurve: root.enter.scaleCurve
                }
                NumberAnimation {
                    property: "x"; from: root.enter.offsetXFrom * stack.width; to: 0; duration: root.enter.forwardMs
                    easing.type: Easing.BezierSpline; easing.bezierCurve: root.enter.offsetCurve
                }
            }
        }
        pushExit: Transition {
            PauseAnimation { duration: root.enter.forwardMs }
        }
        popEnter: Transition {
            PauseAnimation { duration: root.leave.reverseMs }
        }
        popExit: Transition {
            ParallelAnimation {
                NumberAnimation {
                    property: "opacity"; from: 1; to: root.leave.opacityFrom; duration: root.leave.reverseMs
                    easing.type: Easing.BezierSpline; easing.bezierCurve: root.leave.opacityCurve
                }
                NumberAnimation {
                    property: "scale"; from: 1; to: root.leave.scaleFrom; duration: root.leave.reverseMs
                    easing.type: Easing.BezierSpline; easing.bezierCurve: root.leave.scaleCurve
                }
                NumberAnimation {
                    property: "x"; from: 0; to: root.leave.offsetXFrom * stack.width; duration: root.leave.reverseMs
                    easing.type: Easing.BezierSpline; easing.bezierCurve: root.leave.offsetCurve
                }
            }
        }
        replaceEnter: stack.pushEnter
        replaceExit: stack.popExit
    }

    Component.onCompleted: follower.start()
}
