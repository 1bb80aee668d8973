/*
 * Declares the cases of two Qt Test classes. The framework runs the private slots in the order
 * declared, and a slot whose name ends in _data supplies the rows for the slot it is named after.
 */
#pragma once

#include <QObject>

class DictationLevelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void levelOfAChunk_data();
    void levelOfAChunk();
    void meterBars_data();
    void meterBars();
    void levelsKeepTheNewest32();
    void endpointUrl_data();
    void endpointUrl();
    void fieldText_data();
    void fieldText();
};

class TranscriptionRunTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    /* Runs once before the first case, not before each row. */
    void initTestCase();
    void cleanupTestCase();
    void aWholeRun();
    void failures_data();
    void failures();
    void stopWhileConnecting_data();
    void stopWhileConnecting();
    void serverThatNeverClosesEndsTheRunAfterStop();
    void quietRunsUntilStoppedSpeechThenSilenceStops();
    void anOldRunsTimerLeavesTheNextRunAlone();
    void controllerGoneMidRunStopsTheMicrophone();
    void onlyTheControllerThatStartedTypes();
};
