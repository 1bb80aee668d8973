/*
 * Turns the difference between the pages a view shows and the pages its navigator holds into a
 * single stack operation. The router's word is only a hint: each one-page branch also checks list
 * lengths and page ids, and what fits no branch ends in a full build.
 */
#include "widgets/router/router_stack_step.h"

namespace {
// The same pages (by identity) at the first `count` places of both lists.
bool samePrefix(const QList<PageEntry>& a, const QList<PageEntry>& b, qsizetype count)
{
    if (a.size() < count || b.size() < count) return false;
    for (qsizetype i = 0; i < count; ++i) {
        if (a.at(i).id != b.at(i).id) return false;
    }
    return true;
}
} // namespace

RouterStackStep RouterStackStep::plan(const QList<PageEntry>& shown, const QList<PageEntry>& next,
                                      const QString& operation)
{
    RouterStackStep step;
    // The default step goes back: clear, no pages, both transitions none. Past this point next has
    // a last page to read.
    if (next.isEmpty()) return step;
    step.enter = next.constLast().transition;
    step.leave = shown.isEmpty() ? PageTransitionKind::none : shown.constLast().transition;

    const qsizetype depth = shown.size();
    // Going from [A, B, C] to [A] under "pop" fails the length test (1 against 2) and ends as
    // replaceAll.
    if (operation == QLatin1String("pop") && depth > 1 && next.size() == depth - 1 && samePrefix(shown, next, depth - 1)) {
        step.action = Action::pop;
        return step;
    }
    if (operation == QLatin1String("push") && depth > 0 && next.size() == depth + 1 && samePrefix(shown, next, depth)) {
        step.action = Action::push;
        step.pages = {next.constLast()};
        return step;
    }
    // Only the pages beneath the top must match, so with one page shown the prefix is empty and
    // passes.
    if (operation == QLatin1String("replace") && depth > 0 && next.size() == depth && samePrefix(shown, next, depth - 1)) {
        step.action = Action::replaceTop;
        step.pages = {next.constLast()};
        return step;
    }
    step.action = depth == 0 ? Action::setAll : Action::replaceAll;
    step.pages = next;
    return step;
}

QString RouterStackStep::actionName(Action action)
{
    switch (action) {
    case Action::clear: return QStringLiteral("clear");
    case Action::setAll: return QStringLiteral("setAll");
    case Action::replaceAll: return QStringLiteral("replaceAll");
    case Action::push: return QStringLiteral("push");
    case Action::replaceTop: return QStringLiteral("replaceTop");
    case Action::pop: return QStringLiteral("pop");
    }
    return {};
}
