pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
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

    function pages() {
        return root.shell ? RouterBridge.shellPages : RouterBridge.rootPages
    }

    function itemsFor(list) {
        const items = []
        for (let i = 0; i < list.length; ++i) {
            const p = list[i]
            items.push(RouterBridge.pageUrl(p.page))
            items.push({
                objectName: "page_" + p.page,
                routeName: p.page,
                routeArguments: p.arguments,
                routeLocation: p.location
            })
        }
        return items
    }

    function apply(operation) {
        const list = root.pages()
        if (list.length === 0) {
            stack.clear(StackView.Immediate)
            return
        }
        const top = list[list.length - 1]
        if (operation === "pop" && stack.depth > 1) {
            root.leave = RouterBridge.transition(stack.currentItem ? stack.currentItem.routeTransition : "none")
            stack.pop()
            return
        }
        root.enter = RouterBridge.transition(top.transition)
        root.leave = RouterBridge.transition(stack.currentItem ? stack.currentItem.routeTransition : "none")
        const last = root.itemsFor([top])
        last[1].routeTransition = top.transition
        if (operation === "push" && stack.depth > 0) {
            stack.push(last[0], last[1])
        } else if (operation === "replace" && stack.depth > 0) {
            stack.replace(stack.currentItem, last[0], last[1])
        } else {
            const all = root.itemsFor(list)
            for (let i = 1; i < all.length; i += 2)
                all[i].routeTransition = list[(i - 1) / 2].transition
            if (stack.depth === 0)
                stack.push(all, StackView.Immediate)
            else
                stack.replace(null, all)
        }
    }

    StackView {
        id: stack
        objectName: root.shell ? "shellStack" : "rootStack"
        anchors.fill: parent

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

    Connections {
        target: RouterBridge
        function onRootChanged(operation) {
            if (!root.shell)
                root.apply(operation)
        }
        function onShellChanged(operation) {
            if (root.shell)
                root.apply(operation)
        }
    }

    Component.onCompleted: root.apply("set")
}
