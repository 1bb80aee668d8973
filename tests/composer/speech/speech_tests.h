/*
 * Declares the slots of three Qt Test classes for speech: the audio helpers, the conversation and
 * the voice widgets. Qt Test finds the slots by name through the meta-object, so a test and its
 * _data slot, which builds its rows, have to be renamed together. They are private slots because
 * those are the ones Qt Test runs.
 */
#pragma once

#include <QObject>

class SpeechAudioTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void meanSquareVolume_data();
    void meanSquareVolume();
    void adaptiveThreshold_data();
    void adaptiveThreshold();
    void replyFormat_data();
    void replyFormat();
    void redactedForLog_data();
    void redactedForLog();
    void conversationAddress();
};

class SpeechConversationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    /* Qt Test calls this after each test function, and after each row of one that has data. */
    void cleanup();
    void opensWithStartSession();
    void greeting_data();
    void greeting();
    void voiceActivity_data();
    void voiceActivity();
    void silenceTimerIsCancelledByALoudChunk();
    void serverMessages_data();
    void serverMessages();
    void replyPlayback_data();
    void replyPlayback();
    void mp3WithoutDurationIsReopenedAsWav();
    void interruptStopsPlaybackAndListens();
    void stopReturnsTheTranscript();
    void connectionFailures_data();
    void connectionFailures();
    void serverClosingIsAnError();
    void disposeStopsBeforeReleasing();
    void logsCarryNoTextIdOrToken();
    void libmpvPlaysAGeneratedFile();
    void localBackendConverses();
};

class VoiceWidgetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void donutRings_data();
    void donutRings();
    void donutGeometry();
    void noteDuration_data();
    void noteDuration();
    void recorderStartRefused_data();
    void recorderStartRefused();
    void recorderStopHandsOverTheFile_data();
    void recorderStopHandsOverTheFile();
    void recorderCancelDeletes();
    void recorderReleasedWhileRecording();
    void pageStatus_data();
    void pageStatus();
    void pageTaps_data();
    void pageTaps();
    void pageBarTypesIntoTheConversation();
    void pageErrorsToastOnce();
};
