/*
 * Declares the Qt Test classes for the chat records, the staging list, the screen context, the
 * composer and the frame schedulers. Qt Test finds the private slots by name through the
 * meta-object and runs them in declaration order, feeding a slot from the one with the same name
 * plus _data where there is one. Helpers and fixture members sit outside the slot sections, so
 * they are not run as tests. Classes that need a fresh fixture build it in init, which runs ahead
 * of each test function and each data row.
 */
#pragma once

// The test classes of this binary, declared apart from their bodies: moc reads raw string
// literals as ordinary strings, so the JSON literals of the bodies must stay out of its way.

#include "models/attachment.h"
#include "state/active_screen_context.h"
#include "state/screen_context_mixins.h"
#include "support/fake_clock.h"
#include "support/fake_frame_scheduler.h"
#include "utils/json.h"

#include <QObject>
#include <QString>

#include <memory>

class MessageRecordTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The pairing goes by name, so the two must be renamed together. Otherwise the test runs
    // without a table and its QFETCH fails.
    void directionAndRole_data();
    void directionAndRole();
    void typeAndMessageType_data();
    void typeAndMessageType();
    void metadataAndArtifacts_data();
    void metadataAndArtifacts();
    void artifactsGetterAndInterruptId();
    void reasoning_data();
    void reasoning();
    void thinkingRoundsFromSegments();
    void thinkingRoundsFallback_data();
    void thinkingRoundsFallback();
    void stepWithWrongTypeFailsTheGetter();
    void toolNames_data();
    void toolNames();
    void durationLabel_data();
    void durationLabel();
    void interruptFlags_data();
    void interruptFlags();
    void metadataGetters();
    void writer_data();
    void writer();
    void absentDatesTakeTheClock();
    void copyWithKeepsTheRest();
};

// The readers that fill a missing time take it from their caller, never from a live root.
class CallersNowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void absentTimeIsTheCallersNow_data();
    void absentTimeIsTheCallersNow();
};

// Private slots are enough here, because Qt Test calls them through the meta-object. A helper
// added among them would be run as a test, so helpers belong outside the slot section.
class ConversationRecordTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readAndWrite();
    void setupSessionContext_data();
    void setupSessionContext();
    void screenSnapshotFromMetadata();
};

// A present value of the wrong kind fails the read with the typed error; a missing one never does.
class RecordTypeErrorTest : public QObject {
    Q_OBJECT
    static void read(const QString& record, const Json& value);

private Q_SLOTS:
    void wrongKinds_data();
    void wrongKinds();
    void nullsAndSnakeCaseAreAbsent();
};

// The writer and id tests have no table of their own and run once, while the others run once per
// row.
class AttachmentRecordTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void writerLeavesLocalFieldsOut();
    void fileTypeFromMime_data();
    void fileTypeFromMime();
    void formattedSize_data();
    void formattedSize();
    void extension_data();
    void extension();
    void generateId();
};

class BoundArtifactTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void writer();
    void equalityFollowsTheId();
};

// The helper is static and not a slot, so Qt Test leaves it alone. Left without a status, it gives
// a pending attachment, the state a freshly picked file starts in.
class AttachmentStagingTest : public QObject {
    Q_OBJECT
    static Attachment staged(const QString& id, UploadStatus status = UploadStatus::pending);

private Q_SLOTS:
    void notifications();
    void activeUploads_data();
    void activeUploads();
};

class ScreenSnapshotRecordTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writer_data();
    void writer();
};

class ActiveScreenContextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void snapshotForRoute_data();
    void snapshotForRoute();
    void builderMayHaveNothing();
    void republishingNotifiesOnce();
    void changesInsideAFrameCoalesce();
    void noNotificationAfterDisposal();
};

class ScreenContextRegistryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registerInOrder();
    void scopeFollowsItsTile();
    void tileItemCount_data();
    void tileItemCount();
};

// One object serves the whole class, so these members outlive a single test. Anything init does
// not renew carries over into the next slot.
class ScreenContextMixinTest : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeFrameScheduler> m_frames;
    FakeClock m_clock;
    // Declared after the scheduler and the clock, and members are destroyed in reverse order, so
    // the context goes first while both still exist.
    std::unique_ptr<ActiveScreenContext> m_context;
    QString m_location;

    ScreenContextPublisher::Environment env();

private Q_SLOTS:
    // Qt Test recognises this slot by its name and does not count it as a test.
    void init();
    void detailPagePublishesAfterItsFirstFrame();
    void contextTitles_data();
    void contextTitles();
    void pageGoneBeforeItsFirstFrame();
    void pushedPageClearsAndListIsNotRestored();
    void builderErrorsReachTheCaller();
};

class FloatingComposerSessionTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeFrameScheduler> m_frames;

private Q_SLOTS:
    // Runs again for each row of the tables below, so a row cannot rely on what an earlier one
    // left in the fixture.
    void init();
    void attachAndDetach();
    void declarationsAndModes_data();
    void declarationsAndModes();
    void declarationLifecycle();
    void forceDetachClearsTheDraftedReply();
    void setModeGuards_data();
    void setModeGuards();
    void draftAndFocus();
    void literalBindings();
};

class ComposerPolicyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void policy_data();
    void policy();
    void everyRowAppliesToItsOwnPrefix();
};

class ComposerMetricsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void halfPixelThreshold();
};

// Has no fixture members, so whatever scheduler a slot needs has to be set up inside that slot.
class FrameSchedulerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void timerSchedulerRunsOnTheNextTurn();
    void timerSchedulerNotifiesAtOnce();
    void fakeSchedulerRunsCallbacksAddedDuringAFrame();
    void rootObjectsFollowASchedulerInstalledLater();
    void waitingWorkMovesToAnInstalledScheduler();
};
