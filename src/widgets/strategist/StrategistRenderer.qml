pragma ComponentBehavior: Bound
import QtQuick
import Morvane

// Draws a strategist display record: the question primitive for { kind: "question" }, the plan
// primitive for { kind: "ratification" }. The record's callbacks are the caller's: the renderer
// forwards the person's answers through its signals. Redraw it with a new record whenever the
// data or the busy state changes; the primitive keeps its selection and open section.
Item {
    id: root
    objectName: "strategistRenderer"
    property var display: ({})
    signal continueRequested(int index, string freeText)
    signal useDefaultRequested(int index)
    signal primaryRequested()
    signal secondaryRequested()

    readonly property string kind: root.display ? String(root.display.kind || "") : ""

    implicitWidth: 560
    implicitHeight: root.kind === "question" ? question.implicitHeight
                  : root.kind === "ratification" ? plan.implicitHeight : 0

    QuestionCardPrimitive {
        id: question
        visible: root.kind === "question"
        width: root.width
        display: root.kind === "question" ? root.display : ({})
        onContinueRequested: (index, text) => root.continueRequested(index, text)
        onUseDefaultRequested: index => root.useDefaultRequested(index)
    }
    StrategyRatificationPrimitive {
        id: plan
        visible: root.kind === "ratification"
        width: root.width
        display: root.kind === "ratification" ? root.display : ({})
        onPrimaryRequested: root.primaryRequested()
        onSecondaryRequested: root.secondaryRequested()
    }
}
