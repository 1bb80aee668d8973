#pragma once
// The kinds of transcript row, apart from what describes a row, so that what draws a kind (the
// installed cards' registry) need not know how a row is described.
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The row a message becomes (BubbleRowDecision::Kind in the same order).
namespace ChatRowKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { ResolvedBar, MultiItemCard, InterruptCard, QuestionCard, StrategyDraftCard, HitlCard, Nothing, User, Assistant };
Q_ENUM_NS(Value)
} // namespace ChatRowKind
