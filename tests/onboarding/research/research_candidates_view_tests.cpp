// The research page's candidates card in the application window, reached as a user reaches it in
// `local_backend --onboarding`: a role that stands for office, whose research substep asks no
// operates chapter, sees the constituencies research noticed once the first piece is ready.
// The card's question, its chips, "Track these" (the additions in tick order, as the backend
// received them) and "Decide later"; screenshots in both themes.

#include "onboarding/onboarding_rig.h"

#include "support/json_literal.h"
#include "support/local_backend_rig.h"
#include "support/shown_page_items.h"
#include "support/signed_in_shell.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "onboarding/onboarding_walk.h"
#include "operates_subjects.h"
#include "features/onboarding/research/onboarding_research_controller.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "theme/app_theme.h"
#include "view_models/scope_context_view_model.h"
#include "widgets/app/app_root_bridge.h"

#include <QDir>
#include <QTest>

class ResearchCandidatesViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<LocalBackendRig> m_backend;
    OnboardingShell m_shell;

    QQuickItem* page() const { return m_shell.window->currentPage(); }
    QQuickItem* shown(const QString& name) const { return shownSizedItem(page(), name); }
    QQuickItem* waitShown(const QString& name) const
    {
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    OnboardingResearchController* controller() const
    {
        return page() ? qobject_cast<OnboardingResearchController*>(page()->property("controller").value<QObject*>()) : nullptr;
    }
    void tap(QQuickItem* item)
    {
        QVERIFY(item);
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    // The card's chips in list order, as "name" or "name (unticked)".
    QStringList chips() const
    {
        QStringList out;
        for (QQuickItem* chip : chipItems())
            out << chip->property("name").toString() + (chip->property("ticked").toBool() ? QString() : QStringLiteral(" (unticked)"));
        return out;
    }
    QList<QQuickItem*> chipItems() const
    {
        QList<QQuickItem*> out;
        QList<QQuickItem*> todo{shown(QStringLiteral("operatesCandidatesCard"))};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeFirst();
            if (!item || !item->isVisible()) continue;
            if (item->objectName() == QLatin1String("operatesCandidateChip")) out << item;
            todo.append(item->childItems());
        }
        std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        return out;
    }
    QQuickItem* chip(const QString& name) const
    {
        for (QQuickItem* item : chipItems())
            if (item->property("name").toString() == name) return item;
        return nullptr;
    }
    void grab(const QString& file)
    {
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
    }
    // The walk as far as research, for a political leader; then the page at its route, past the
    // identity card, until the first piece's answer (the backend generates it on the third ask,
    // the page asks again every 4 s on the clock) brings the card.
    void openResearchAsPolitician()
    {
        const OnboardingWalkerApi api(m_env->services());
        await(api.markIntroComplete(J(R"({"roleId":"politician","professionType":"POLITICIAN"})")));
        await(api.commitSubstep(J("{}"), QStringLiteral("connect"), QStringLiteral("connect")));
        const WalkerState state = await(api.getState());
        QVERIFY(state.currentSubstep && state.currentSubstep->moduleId == QLatin1String("research"));
        QVERIFY(!state.currentSubstep->config.contains("operatesCandidates"));

        m_env->services().held<Router>()->go(QStringLiteral("/onboarding/research"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingResearchPage"));
        tap(waitShown(QStringLiteral("identityConfirm")));
        QTRY_COMPARE(controller()->view(), OnboardingResearchController::View::Body);
        QVERIFY(QTest::qWaitFor([this] {
            OnboardingResearchController* research = controller();
            if (research->candidatesCardShown()) return true;
            // One pass at a time: the clock moves on only once the last pass has ended.
            if (research->polling() && !research->pollInFlight())
                m_env->clock().advance(std::chrono::milliseconds(OnboardingResearchController::kPollMs));
            return false;
        }, 15000));
        QVERIFY(!controller()->operatesShown());
        QVERIFY(waitShown(QStringLiteral("operatesCandidatesCard")));
    }

private Q_SLOTS:
    void init()
    {
        local_onboarding::enableWalk();
        local_operates::reset();
        m_env = std::make_unique<TestEnv>();
        m_backend = std::make_unique<LocalBackendRig>();
        QVERIFY(m_backend->startSignedIn(*m_env, {QStringLiteral("auth"), QStringLiteral("api")}));
        QVERIFY2(m_shell.open(m_env->services(), QSize(1100, 1300)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        m_shell.close();
        m_backend.reset();
        m_env.reset();
    }

    // The question and the chips all ticked; an unticked and re-ticked constituency goes last, so
    // "Track these" adds the other two first: the one with an empty catalogue id and the one
    // without by name with the card's category, the catalogue's one by its id alone. The card
    // then goes, and the scope menu's list holds the three.
    void tracksTheTickedOnes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void tracksTheTickedOnes()
    {
        QFETCH(bool, dark);
        AppTheme::of(m_env->services()).setDark(dark);
        openResearchAsPolitician();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(shown(QStringLiteral("operatesCandidatesHeading"))->property("text").toString(),
                 QStringLiteral("I noticed you run 3 constituencies. Should I track each one for you?"));
        QCOMPARE(chips(), (QStringList{"Northfield", "Harbour East", "Old Town"}));
        tap(chip(QStringLiteral("Northfield")));
        QTRY_COMPARE(chips(), (QStringList{"Northfield (unticked)", "Harbour East", "Old Town"}));
        QVERIFY(shown(QStringLiteral("operatesTrackThese"))->isEnabled());
        grab(dark ? QStringLiteral("research_candidates_card_dark.png") : QStringLiteral("research_candidates_card_light.png"));
        tap(chip(QStringLiteral("Northfield")));
        QTRY_COMPARE(chips(), (QStringList{"Northfield", "Harbour East", "Old Town"}));

        tap(shown(QStringLiteral("operatesTrackThese")));
        QTRY_VERIFY(!controller()->candidatesCardShown());
        QTRY_VERIFY(!shown(QStringLiteral("operatesCandidatesCard")));
        QCOMPARE(local_operates::additionBodies(),
                 (QStringList{R"({"name":"Harbour East","category":"REGION"})", R"({"name":"Old Town","category":"REGION"})",
                              R"({"canonicalId":"ward:northfield"})"}));
        auto* scope = qobject_cast<ScopeContextViewModel*>(AppRootBridge::of(m_env->services()).scopeContext());
        QVERIFY(scope);
        QStringList names;
        for (const Subject& subject : scope->availableSubjects()) names << subject.name;
        QCOMPARE(names.mid(names.size() - 3), (QStringList{"Harbour East", "Old Town", "Northfield"}));
        // The pieces stay where they were.
        QVERIFY(shown(QStringLiteral("researchPiece_brand-voice")));
    }

    // Unticking every chip disables "Track these"; "Decide later" puts the card away for the
    // visit and adds nothing.
    void decideLater()
    {
        openResearchAsPolitician();
        if (QTest::currentTestFailed()) return;
        for (const QString& name : {QStringLiteral("Northfield"), QStringLiteral("Harbour East"), QStringLiteral("Old Town")})
            tap(chip(name));
        QTRY_COMPARE(chips(), (QStringList{"Northfield (unticked)", "Harbour East (unticked)", "Old Town (unticked)"}));
        QVERIFY(!shown(QStringLiteral("operatesTrackThese"))->isEnabled());
        tap(shown(QStringLiteral("operatesDecideLater")));
        QTRY_VERIFY(!shown(QStringLiteral("operatesCandidatesCard")));
        QVERIFY(!controller()->candidatesCardShown());
        QVERIFY(local_operates::additionBodies().isEmpty());
    }
};

MORVANE_TEST(ResearchCandidatesViewTest)

#include "research_candidates_view_tests.moc"
