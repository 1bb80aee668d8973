#pragma once

#include "routing/router.h"

#include <QList>
#include <QString>

// How a router view's page stack follows its navigator. From the pages the view shows, the
// pages the navigator holds now and the router's word for the change ("set", "push", "pop",
// "replace"), the one stack operation that gets the view there. The router's word is taken
// only when the two lists agree with it; otherwise the view rebuilds its stack, so a view can
// never show a stack that differs from its navigator's.
struct RouterStackStep {
    enum class Action {
        clear,      // nothing to show
        setAll,     // an empty view builds every page at once, without animation
        replaceAll, // every page is rebuilt, the new top animating in
        push,       // one page on top
        replaceTop, // the top page swapped for another
        pop,        // the top page removed
    };
    Action action = Action::clear;
    // The pages to build, bottom first: all of them for setAll and replaceAll, the new top for
    // push and replaceTop, none for pop and clear.
    QList<PageEntry> pages;
    PageTransitionKind enter = PageTransitionKind::none; // of the page that ends on top
    PageTransitionKind leave = PageTransitionKind::none; // of the page on top before the step

    static RouterStackStep plan(const QList<PageEntry>& shown, const QList<PageEntry>& next, const QString& operation);
    static QString actionName(Action action); // "replaceTop"
};
