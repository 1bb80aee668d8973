// The vertical onboarding state as it is saved and read back, and the provider's walk through
// the flow: the current step, a step back, the completion time, and the saved copy that is read
// when the provider is made, so nothing recorded on the device is lost to an older copy.

#include "support/test_env.h"
#include "support/test_main.h"

#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "features/onboarding/vertical/vertical_onboarding_service.h"
#include "storage/preference_store.h"
#include "utils/json.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Taken from the service's own constant, so the tests plant and inspect raw text under the very
// key that the service reads and writes.
const QString kKey = QString::fromLatin1(VerticalOnboardingService::kKey);

// Flattens the answers to one comparable string: role answered with party gives "role=party", and
// no answers give an empty string. Pairs come in the order of entries(); the states compared this
// way hold at most one pair.
QString selectionsText(const VerticalOnboardingState& state)
{
    QStringList out;
    for (const auto& [key, value] : state.selections.entries()) out << key + QLatin1Char('=') + value;
    return out.join(QLatin1Char(','));
}
} // namespace

// There is no shared fixture: each test makes its own store, plants or records a state, and looks
// at it through the service, the provider or the raw text. Those three views have to agree.
class VerticalStateTest : public QObject {
    Q_OBJECT
private slots:
    // Whatever is saved, loading gives a state and never fails.
    void loadsLeniently_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QString>("selections");
        QTest::addColumn<bool>("completed");
        QTest::newRow("empty object") << "{}" << "" << "" << false;
        QTest::newRow("array") << "[]" << "" << "" << false;
        // Text that cannot be parsed at all ends in the same empty state as a missing answer,
        // without an error.
        QTest::newRow("not JSON") << "role=party" << "" << "" << false;
        // A vertical id of the wrong kind costs the answers too: role=party is well formed here,
        // yet nothing of it is left, since answers mean nothing without their vertical.
        QTest::newRow("vertical of another kind") << R"({"verticalId":7,"selections":{"role":"party"}})" << "" << ""
                                                  << false;
        // Here the loss is limited to the entry: the number and the null are dropped, while the
        // text answer beside them is kept.
        QTest::newRow("only text answers") << R"({"verticalId":"political","selections":{"role":"party","n":3,"x":null}})"
                                           << "political" << "role=party" << false;
        QTest::newRow("selections not an object") << R"({"verticalId":null,"selections":["role"]})" << "" << "" << false;
        // A bad time gives up only the completion time; the vertical next to it is still read.
        QTest::newRow("time that does not parse") << R"({"verticalId":"poultry","completedAt":"garbage"})" << "poultry"
                                                  << "" << false;
        QTest::newRow("time of another kind") << R"({"completedAt":12})" << "" << "" << false;
        // A blank in place of the T and six digits of fraction are accepted too, so a time written
        // in that form still counts as completed.
        QTest::newRow("time with a blank and microseconds") << R"({"completedAt":"2026-03-04 05:06:07.089123"})" << ""
                                                            << "" << true;
    }
    void loadsLeniently()
    {
        QFETCH(QString, saved);
        QFETCH(QString, vertical);
        QFETCH(QString, selections);
        QFETCH(bool, completed);
        TestEnv env;
        // Planted as raw text, past the service's own writer, because most of these texts are ones
        // that writer would not produce.
        env.preferences().setString(kKey, saved);
        const VerticalOnboardingState state = VerticalOnboardingService(env.preferences()).loadState();
        // An absent id is turned into an empty string, so the table can say "" for every row in
        // which no vertical survives.
        QCOMPARE(state.verticalId.value_or(QString()), vertical);
        QCOMPARE(selectionsText(state), selections);
        QCOMPARE(state.completedAt.has_value(), completed);
    }

    // The saved text, key for key, and what a missing field becomes.
    void writesEveryKey_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("text");
        // Nothing is left out of an empty state: the id and the time are written as null and the
        // answers as an empty object.
        QTest::newRow("empty") << false << R"({"verticalId":null,"selections":{},"completedAt":null})";
        // The time has no zone mark and three digits of fraction, so 9 milliseconds are written as
        // .009.
        QTest::newRow("completed") << true
                                   << R"({"verticalId":"default","selections":{"role":"founder","accountType":"self"},)"
                                      R"("completedAt":"2026-03-04T05:06:07.009"})";
    }
    void writesEveryKey()
    {
        QFETCH(bool, full);
        QFETCH(QString, text);
        VerticalOnboardingState state;
        if (full) {
            state.verticalId = QStringLiteral("default");
            // with() hands back the extended answers, so the result has to be assigned. The role
            // is added first and is expected first in the text, although accountType would come
            // first by alphabet.
            state.selections = state.selections.with(QStringLiteral("role"), QStringLiteral("founder"))
                                   .with(QStringLiteral("accountType"), QStringLiteral("self"));
            // The last argument of QTime is milliseconds. The time is local because the saved text
            // names no zone and is read back as local time.
            state.completedAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 9), Qt::LocalTime);
        }
        QCOMPARE(json::dumpQ(state.toJson()), text);
        // Reading the written form back must give an equal state, for the empty state as well as
        // the full one.
        QCOMPARE(VerticalOnboardingState::fromJson(state.toJson()), state);
    }

    // Saved in one store file and read from another one over the same file, as after a restart.
    void survivesARestart()
    {
        // Removes the directory and the settings file in it when the test ends, so the two stores
        // below must work within its lifetime.
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("prefs.ini"));
        {
            // The braces end the first store and provider before the file is opened again; what
            // the second pair knows can then come only from the file. The provider is declared
            // after its store and so goes first.
            PreferenceStore store(ini);
            VerticalOnboardingProvider provider(store);
            provider.selectVertical(QStringLiteral("poultry"));
            provider.select(QStringLiteral("subtype"), QStringLiteral("broiler"));
            provider.complete();
            // Puts the settings on disk before the second store opens the same path.
            store.sync();
        }
        PreferenceStore reopened(ini);
        VerticalOnboardingProvider provider(reopened);
        // True straight after construction, with no event loop turn between: the saved copy is
        // read while the provider is being made.
        QVERIFY(provider.hydrated());
        QCOMPARE(provider.verticalIdText(), QStringLiteral("poultry"));
        QCOMPARE(selectionsText(provider.state()), QStringLiteral("subtype=broiler"));
        QVERIFY(provider.completed());
        QVERIFY(provider.finished());

        provider.reset();
        // A reset removes the key itself instead of saving an empty state, unlike a step back,
        // which writes one.
        QVERIFY(!reopened.contains(kKey));
        QVERIFY(provider.state().isEmpty());
    }

    // What is recorded right after the provider is made stays, in memory and saved: the saved
    // copy was read before, not after.
    void firstOperationSurvives()
    {
        TestEnv env;
        // An older copy with another vertical, so a read that came late would be visible as a
        // return to political.
        env.preferences().setString(kKey, QStringLiteral(R"({"verticalId":"political","selections":{},"completedAt":null})"));
        VerticalOnboardingProvider provider(env.preferences(), &env.clock());
        QCOMPARE(provider.verticalIdText(), QStringLiteral("political"));
        // The reset and the two choices follow at once, before any queued work can run. This is
        // the moment in which a delayed read would do damage.
        provider.reset();
        provider.selectVertical(QStringLiteral("default"));
        provider.select(QStringLiteral("role"), QStringLiteral("founder"));
        // Gives anything that was put off its chance to run; only after this does the check of the
        // role prove something.
        QCoreApplication::processEvents();
        QCOMPARE(provider.state().selections.value(QStringLiteral("role")).value_or(QString()), QStringLiteral("founder"));
        // Read through a separate service, so the comparison is with what the store holds and not
        // with the provider's memory.
        const VerticalOnboardingState saved = VerticalOnboardingService(env.preferences()).loadState();
        QCOMPARE(saved, provider.state());
    }

    // The completion time is kept through a new vertical; only a reset clears it.
    void completionOutlivesANewVertical()
    {
        TestEnv env;
        // The test clock is passed in, so complete() takes a time the test can name exactly.
        VerticalOnboardingProvider provider(env.preferences(), &env.clock());
        provider.selectVertical(QStringLiteral("political"));
        provider.select(QStringLiteral("role"), QStringLiteral("party"));
        provider.complete();
        // Safe to dereference only because complete() has just run. The copy is kept to compare
        // with after the vertical changes.
        const QDateTime at = *provider.state().completedAt;
        QCOMPARE(at, env.clock().now().toLocalTime());
        provider.selectVertical(QStringLiteral("poultry"));
        QCOMPARE(provider.state().completedAt, std::optional<QDateTime>(at));
        // The answers belong to the old vertical and go with it, while the completion time stays:
        // the two are cleared by different rules.
        QVERIFY(provider.state().selections.isEmpty());
        // The saved copy is compared as an instant in milliseconds, the finest step the saved text
        // holds.
        QCOMPARE(VerticalOnboardingService(env.preferences()).loadState().completedAt->toMSecsSinceEpoch(),
                 at.toMSecsSinceEpoch());
    }

    // The step that waits, and what a step back takes away.
    void currentStepAndGoBack_data()
    {
        // An empty afterBack means that the stored text must stay exactly as planted; any other
        // value is the full text expected after the step back.
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<QString>("afterBack");
        QTest::addColumn<bool>("notified");
        const QString empty = QStringLiteral(R"({"verticalId":null,"selections":{},"completedAt":null})");
        // With no vertical there is nothing to step back from: no signal is sent and the key stays
        // absent.
        QTest::newRow("no vertical") << "" << "" << false << "" << false;
        // The question is still open, so a step back gives up the vertical itself and saves an
        // empty state.
        QTest::newRow("first question") << R"({"verticalId":"political","selections":{}})" << "role" << false << empty
                                        << true;
        // The step back removes the answer to role, the question of this flow, and leaves the
        // unrelated extra alone. The vertical stays, so the question would be asked again.
        QTest::newRow("answered") << R"({"verticalId":"political","selections":{"role":"party","extra":"x"}})" << ""
                                  << true << R"({"verticalId":"political","selections":{"extra":"x"},"completedAt":null})"
                                  << true;
        // This vertical has no questions in the flow, so it counts as finished even though it
        // holds a role. A step back finds no answer to undo and drops the vertical together with
        // its selections.
        QTest::newRow("not a vertical of the flow") << R"({"verticalId":"default","selections":{"role":"founder"}})" << ""
                                                    << true << empty << true;
        // Any stored answer closes the question, even one that matches no option; the step back
        // then removes it like a valid one.
        QTest::newRow("answer matching no option") << R"({"verticalId":"poultry","selections":{"subtype":"unknown"}})"
                                                   << "" << true
                                                   << R"({"verticalId":"poultry","selections":{},"completedAt":null})"
                                                   << true;
    }
    void currentStepAndGoBack()
    {
        QFETCH(QString, saved);
        QFETCH(QString, step);
        QFETCH(bool, finished);
        QFETCH(QString, afterBack);
        QFETCH(bool, notified);
        TestEnv env;
        // The row with no saved text leaves the key unset, which is not the same as storing an
        // empty string.
        if (!saved.isEmpty()) env.preferences().setString(kKey, saved);
        VerticalOnboardingProvider provider(env.preferences());
        QCOMPARE(provider.currentStepId(), step);
        QCOMPARE(provider.finished(), finished);

        // Connected after the provider is made, so only the signals caused by the step back are
        // counted.
        QSignalSpy changed(&provider, &VerticalOnboardingProvider::changed);
        provider.goBack();
        QCOMPARE(changed.count(), notified ? 1 : 0);
        // The planted texts of the notified rows have no completedAt, while the expected ones do,
        // so a match also proves that the state was written anew.
        QCOMPARE(env.preferences().getString(kKey).value_or(QString()), afterBack.isEmpty() ? saved : afterBack);
    }
};

MORVANE_TEST(VerticalStateTest)
#include "vertical_state_tests.moc"
