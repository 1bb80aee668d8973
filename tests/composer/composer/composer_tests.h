/*
 * Declares three Qt Test classes for the composer: one for its rules, one for its host controller
 * and one for its views. Qt Test runs the private slots in the order declared, and a slot ending
 * in _data fills the rows for the slot it is named after.
 */
#pragma once

#include <QObject>

class ComposerRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void suggestions_data();
    void suggestions();
    void liveSuggestionsFollowTheTurn();
    void formats_data();
    void formats();
    void openBound_data();
    void openBound();
    void detach();
};

class ComposerHostTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    /* Run before and after each test function, and so once for each data row. */
    void init();
    void cleanup();
    void send_data();
    void send();
    void modeChange_data();
    void modeChange();
    void aiTwiceAsksOnce();
    void chatTurnCarriesItsOwnArtifact_data();
    void chatTurnCarriesItsOwnArtifact();
    void stopEndsTheTurnQuietly();
    void routeChangeResetsCapabilities();
};

class ComposerViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void hiddenWhileAnOverlayIsCounted();
    void fileDialogMadeAtFirstOpening();
    void typedTextDrivesTheChat();
    void chipStripAndSheet();
    void barsAreMadeWhenFirstShown();
    void hiddenPartsAreMadeWhenShown();
    void partsComeFromTheHost();
    void fieldKeepsTheCaretInView();
    void screenshots();
};
