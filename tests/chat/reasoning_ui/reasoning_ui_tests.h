/*
 * Declares the two Qt Test classes whose bodies live in separate sources. Qt Test finds the
 * private slots by name: X_data fills the table for X, and cleanup runs after each test function,
 * so renaming one means renaming its partner.
 */
#pragma once

// Declared apart from the bodies: moc reads raw string literals as ordinary strings.

#include "support/kit_harness.h"

#include <QObject>
#include <QTest>

class ReasoningRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void durations_data();
    void durations();
    void summaryLine_data();
    void summaryLine();
    void timelineRows_data();
    void timelineRows();
    void resolvedBars_data();
    void resolvedBars();
    void resolvedBarIcons_data();
    void resolvedBarIcons();
};

class ReasoningViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void boxOpensAndCollapsesWhenTheTurnSettles();
    void stepWithoutDigestDoesNotOpen();
    void resolvedBarOpensToItsDetails();
    void settledThoughtIsRenderedMarkdown();
};
