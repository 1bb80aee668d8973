// The research confirm card against the loopback server: what a generate result shows, the
// pre-selection, what Continue commits, the shared error slot, and the dictation errors.

#include "cards_rig.h"

#include "support/test_main.h"

#include "services/dictation/transcription_service.h"
#include "features/onboarding/walker/substeps/research_confirm_card.h"

#include <QTest>

using loopback::Reply;

namespace {

constexpr const char* kResearchGenerate = "/onboarding/substep/research/bio/generate";
constexpr const char* kResearchCommit = "/onboarding/substep/research/bio/commit";

struct ResearchRig : CardsRig {
    // No microphone: every start fails at once with the same message.
    TranscriptionService transcription{env.clock(), TranscriptionService::Deps{}};
    std::unique_ptr<ResearchConfirmCardState> card;
    int completions = 0;

    ResearchConfirmCardState& open(const QByteArray& result, std::optional<QString> description = std::nullopt)
    {
        serve("POST", kResearchGenerate, Reply::json(200, result));
        ResearchConfirmCardState::Inputs inputs{QStringLiteral("research"), QStringLiteral("bio"),
                                                QStringLiteral("Tell us about you"), std::move(description), {}};
        card = std::make_unique<ResearchConfirmCardState>(OnboardingWalkerApi(env.services()), std::move(inputs),
                                                          [this] { ++completions; }, env.services().toasts(),
                                                          &transcription);
        card->load();
        if (!QTest::qWaitFor([this] { return card->view() != ResearchConfirmCardState::View::Loading; }, 10000))
            qWarning("the research result never came");
        return *card;
    }
};

QStringList pickedLabels(const ResearchConfirmCardState& card)
{
    QStringList out;
    for (const QVariant& c : card.candidates()) {
        if (c.toMap().value("picked").toBool()) out << c.toMap().value("label").toString();
    }
    return out;
}

constexpr const char* kResearchThree = R"({"candidates":[
  {"id":"c1","label":"Baker","confidence":0.59},
  {"id":"c2","label":"Lisbon","confidence":0.6},
  {"id":"c3","label":"Café owner","confidence":0.9}],"summary":"A baker in Lisbon."})";

} // namespace

class ResearchCardTest : public QObject {
    Q_OBJECT
private slots:
    // 0.6 and more are kept at first; the payload lists labels in the result's order, whatever
    // the tap order; two taps on a chip leave it as it was.
    void preselectionAndOrder()
    {
        ResearchRig rig;
        ResearchConfirmCardState& card = rig.open(kResearchThree);
        QCOMPARE(pickedLabels(card), (QStringList{"Lisbon", "Café owner"}));
        QVERIFY(card.hasCandidates());
        QCOMPARE(card.introLine(), QStringLiteral("A baker in Lisbon."));
        card.toggleCandidate(QStringLiteral("c3"));
        card.toggleCandidate(QStringLiteral("c1"));
        card.toggleCandidate(QStringLiteral("c3"));
        card.toggleCandidate(QStringLiteral("c2"));
        card.toggleCandidate(QStringLiteral("c2"));
        QCOMPARE(dumped(card.payload()), QStringLiteral(R"({"pickedCandidates":["Baker","Lisbon","Café owner"]})"));
    }

    // The intro line and the missing-basics line, by summary and description.
    void intro_data()
    {
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<QString>("description"); // "-": none
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("noSignal");
        QTest::newRow("no signal any case") << QByteArray(R"({"summary":"NO SIGNAL found"})") << "-"
                                            << "NO SIGNAL found" << true;
        QTest::newRow("empty summary: description") << QByteArray(R"({"summary":""})") << "About your work"
                                                    << "About your work" << false;
        QTest::newRow("both empty") << QByteArray("{}") << "" << "" << false;
    }
    void intro()
    {
        QFETCH(QByteArray, result);
        QFETCH(QString, description);
        QFETCH(QString, line);
        QFETCH(bool, noSignal);
        ResearchRig rig;
        ResearchConfirmCardState& card =
            rig.open(result, description == QLatin1String("-") ? std::nullopt : std::optional<QString>(description));
        QCOMPARE(card.introLine(), line);
        QCOMPARE(card.noSignal(), noSignal);
    }

    // What Continue commits of the free text; no candidates commit an empty list. Two quick
    // presses send one commit, and the completion runs once.
    void commits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("body");
        QTest::newRow("blank") << "   " << R"({"editedOutputs":{"pickedCandidates":[]}})";
        QTest::newRow("trimmed") << " word " << R"({"editedOutputs":{"pickedCandidates":[],"freeText":"word"}})";
    }
    void commits()
    {
        QFETCH(QString, text);
        QFETCH(QString, body);
        ResearchRig rig;
        rig.serve("POST", kResearchCommit, 200, "{}");
        ResearchConfirmCardState& card = rig.open(R"({"candidates":[]})");
        QVERIFY(!card.hasCandidates());
        card.setFreeText(text);
        card.submit();
        card.submit();
        QVERIFY(card.saving());
        QTRY_COMPARE(rig.completions, 1);
        QCOMPARE(rig.bodies("POST", kResearchCommit), QStringList{body});
        QVERIFY(card.saving());
    }

    // A failed commit lands in the error view with its text; Retry generates again, restores the
    // pre-selection and keeps the typed text, and Continue works again.
    void failedCommit()
    {
        ResearchRig rig;
        rig.serve("POST", kResearchCommit, 500, R"({"message":"Server says no"})");
        ResearchConfirmCardState& card = rig.open(kResearchThree);
        card.toggleCandidate(QStringLiteral("c3"));
        card.setFreeText(QStringLiteral("I also teach"));
        card.submit();
        QTRY_COMPARE(card.view(), ResearchConfirmCardState::View::Error);
        QVERIFY(!card.errorText().isEmpty());
        QVERIFY(!card.saving());
        QCOMPARE(rig.completions, 0);
        card.retry();
        QTRY_COMPARE(card.view(), ResearchConfirmCardState::View::Ready);
        QCOMPARE(pickedLabels(card), (QStringList{"Lisbon", "Café owner"}));
        QCOMPARE(card.freeText(), QStringLiteral("I also teach"));
        QCOMPARE(rig.count("POST", kResearchGenerate), 2);
        rig.serve("POST", kResearchCommit, 200, "{}");
        card.submit();
        QTRY_COMPARE(rig.completions, 1);
    }

    // A failed load shows the error view; nothing is retried on its own.
    void failedLoad()
    {
        ResearchRig rig;
        rig.serve("POST", kResearchGenerate, 200, "[1]");
        rig.card = std::make_unique<ResearchConfirmCardState>(
            OnboardingWalkerApi(rig.env.services()),
            ResearchConfirmCardState::Inputs{QStringLiteral("research"), QStringLiteral("bio"), QStringLiteral("T"), {}, {}},
            [] {}, rig.env.services().toasts(), &rig.transcription);
        rig.card->load();
        QTRY_COMPARE(rig.card->view(), ResearchConfirmCardState::View::Error);
        QVERIFY(rig.card->errorText().startsWith(QStringLiteral("Unexpected ")));
        QCOMPARE(rig.count("POST", kResearchGenerate), 1);
    }

    // One toast per distinct dictation error: the same error told again gives none, the same
    // message after a new start gives another.
    void voiceErrors()
    {
        ResearchRig rig;
        ResearchConfirmCardState& card = rig.open(kResearchThree);
        card.toggleMic();
        QTRY_COMPARE(rig.transcription.state(), TranscriptionState::error);
        const QString message = rig.transcription.errorMessage().value_or(QString());
        QVERIFY(!message.isEmpty());
        QCOMPARE(rig.toasts(), QStringList{message});
        Q_EMIT rig.transcription.changed();
        QCOMPARE(rig.toasts(), QStringList{message});
        card.toggleMic();
        QTRY_COMPARE(rig.toasts(), (QStringList{message, message}));
        QCOMPARE(card.micState(), ResearchMicState::Idle);
    }
};

MORVANE_TEST(ResearchCardTest)

#include "research_card_tests.moc"
