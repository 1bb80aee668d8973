// The local backend's follow-up plans through the service, as a new user meets them: the demo
// plans and people, a status change that sticks, and a library plan added once however often
// the import is sent.

#include "features/follow_up_plans/follow_up_plans_feature.h"
#include "features/follow_up_plans/sequences_service.h"
#include "local_backend.h"
#include "support/feature_rig.h"
#include "support/test_main.h"

#include <QSet>
#include <QTest>

#include <algorithm>

// Drives SequencesService through the rig's HTTP client into a loopback server, whose fallback
// hands requests to an in-process LocalBackend. Each test builds its own rig, backend and service,
// then waits for one service call to finish before it sends the next. The checks lean on that
// order: a test reads the demo data, changes it, and reads it again from the same backend object.
class FollowUpPlansBackendTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plansPeopleAndChanges()
    {
        FeatureRig<FollowUpPlansFeature> rig;
        LocalBackend backend;
        rig.server().setFallback([&backend](const loopback::Request& r) { return backend.answerHere(QStringLiteral("api"), r); });
        SequencesService service(rig.core().http());

        const QList<Sequence> plans = QCoro::waitFor(service.listSequences());
        QStringList statuses;
        // The mark says enrollmentCount is not zero, so one string checks two facts: a paused plan
        // with people gives "PAUSED#", and the last plan, with none, gives plain "ACTIVE".
        for (const Sequence& p : plans) statuses << sequence_status::wire(p.status) + (p.enrollmentCount ? "#" : "");
        QCOMPARE(statuses, (QStringList{"ACTIVE#", "PAUSED#", "ARCHIVED#", "ACTIVE#", "ACTIVE"}));
        // The list above shows "ACTIVE" for this plan although its status is unknown, so the wire
        // text alone cannot tell the two apart.
        QCOMPARE(plans[3].status, SequenceStatus::unknown);
        QCOMPARE(plans[0].steps.size(), 5);
        QCOMPARE(plans[0].maxSteps.value_or(0), 3);

        const QList<SequenceEnrollment> people = QCoro::waitFor(service.listEnrollments(plans[0].id));
        QSet<int> seen;
        for (const SequenceEnrollment& e : people) seen << int(e.status);
        QCOMPARE(seen.size(), 6);
        QVERIFY(std::any_of(people.begin(), people.end(), [](const SequenceEnrollment& e) { return e.displayContact() == "Unnamed contact"; }));

        QCOMPARE(QCoro::waitFor(service.pause(plans[0].id)).value_or(Sequence{}).status, SequenceStatus::paused);
        // Asked for again, since the answer to pause() alone would not show that the backend kept
        // the change.
        QCOMPARE(QCoro::waitFor(service.getSequence(plans[0].id)).value_or(Sequence{}).status, SequenceStatus::paused);
        const std::optional<SequenceEnrollment> stopped = QCoro::waitFor(service.patchEnrollment(plans[0].id, people[0].id, EnrollmentStatus::stopped));
        QCOMPARE(stopped.value_or(SequenceEnrollment{}).status, EnrollmentStatus::stopped);
        // people still holds the list from before the patch, so a new one is fetched; the patched
        // person must still come first in it.
        QCOMPARE(QCoro::waitFor(service.listEnrollments(plans[0].id)).first().status, EnrollmentStatus::stopped);
    }

    void libraryImportHappensOnce()
    {
        FeatureRig<FollowUpPlansFeature> rig;
        LocalBackend backend;
        rig.server().setFallback([&backend](const loopback::Request& r) { return backend.answerHere(QStringLiteral("api"), r); });
        SequencesService service(rig.core().http());

        const QList<FollowUpPlanLibraryEntry> library = QCoro::waitFor(service.listLibrary());
        QCOMPARE(library.size(), 6);
        const auto fresh = std::find_if(library.begin(), library.end(), [](const FollowUpPlanLibraryEntry& e) { return !e.imported; });
        QVERIFY(fresh != library.end());
        QVERIFY(QCoro::waitFor(service.getLibraryEntry(fresh->tag)).has_value());
        const int before = QCoro::waitFor(service.listSequences()).size();
        QVERIFY(QCoro::waitFor(service.importFromLibrary(fresh->tag)).created);
        // The same tag again must report nothing created, and the count below must grow by one,
        // not two.
        QVERIFY(!QCoro::waitFor(service.importFromLibrary(fresh->tag)).created);
        QCOMPARE(QCoro::waitFor(service.listSequences()).size(), before + 1);
        for (const FollowUpPlanLibraryEntry& e : QCoro::waitFor(service.listLibrary()))
            if (e.tag == fresh->tag) QVERIFY(e.imported);
    }
};

MORVANE_TEST(FollowUpPlansBackendTests)
#include "follow_up_plans_backend_tests.moc"
