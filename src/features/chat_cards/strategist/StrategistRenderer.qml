pragma ComponentBehavior: Bound
import QtQuick
import Morvane
import Morvane.Chat
import Morvane.ChatCards

// Draws a strategist display record: the question primitive for a Question record, the plan
// primitive for a Ratification one (the record's `kind`). The record's callbacks are the
// caller's: the renderer forwards the person's answers through its signals. Redraw it with a new record whenever the
// data or the busy state changes; the primitive keeps its selection and open section.
Item {
    id: root
    objectName: "strategistRenderer"
    property var display: ({})
    // A question is at least this tall, its actions at the bottom (a run of questions keeps
    // them in one place).
    property real minimumHeight: 0
    signal continueRequested(int index, string freeText)
    signal useDefaultRequested(int index)
    signal primaryRequested()
    signal secondaryRequested()

    readonly property int kind: root.display ? Number(root.display.kind ?? StrategistDisplayKind.None) : StrategistDisplayKind.None

    implicitWidth: 560
    implicitHeight: root.kind === StrategistDisplayKind.Question ? question.implicitHeight
                  : root.kind === StrategistDisplayKind.Ratification ? plan.implicitHeight : 0

    QuestionCardPrimitive {
        id: question
        visible: root.kind === StrategistDisplayKind.Question
        width: root.width
        display: root.kind === StrategistDisplayKind.Question ? root.display : ({})
        minimumHeight: root.minimumHeight
        onContinueRequested: (index, text) => root.continueRequested(index, text)
        onUseDefaultRequested: index => root.useDefaultRequested(index)
    }
    StrategyRatificationPrimitive {
        id: plan
        visible: root.kind === StrategistDisplayKind.Ratification
        width: root.width
        display: root.kind === StrategistDisplayKind.Ratification ? root.display : ({})
        onPrimaryRequested: root.primaryRequested()
        onSecondaryRequested: root.secondaryRequested()
    }
}
