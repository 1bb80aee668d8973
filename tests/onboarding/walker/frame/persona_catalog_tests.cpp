// The persona catalogue as the persona pick, connect and research pages read it: its roles,
// what each carries, who is offered which, the two exact lookups, the list model of the grid
// and the picked role read back from the vertical onboarding state.

#include "support/test_env.h"
#include "support/test_main.h"

#include "app/app_root.h"
#include "features/onboarding/vertical/vertical_onboarding_provider.h"
#include "features/onboarding/entry/persona_role.h"
#include "theme/ui/icons.h"
#include "features/onboarding/entry/persona_role_list_model.h"

#include <QSet>
#include <QTest>

// The catalogue is checked as data first, for completeness and for unique keys, and then through
// its readers: the grid's model, the two lookups and the role found in the onboarding state. The
// catch-all role stands outside the main list, so tests that want it add it or ask for it by name.
// Just the last test needs an environment; the others call plain functions or a model on its own.
class PersonaCatalogTest : public QObject {
    Q_OBJECT
private slots:
    void everyRoleIsComplete()
    {
        QList<PersonaRole> all = personaRoles();
        QCOMPARE(all.size(), 24);
        // The catch-all is not among the 24, so it is appended to go through the same checks,
        // making 25.
        all << freestyleRole();
        QSet<QString> ids;
        QSet<QString> types;
        for (const PersonaRole& role : all) {
            QVERIFY2(!role.label.isEmpty(), qPrintable(role.id));
            QCOMPARE(role.bullets.size(), 4);
            QCOMPARE(role.flavorLines.size(), 6);
            // Checked before the loop, which would pass without testing anything on an empty list.
            QVERIFY2(!role.accountTypes.isEmpty(), qPrintable(role.id));
            for (const QString& type : role.accountTypes)
                QVERIFY2(type == QLatin1String("self") || type == QLatin1String("business"), qPrintable(role.id));
            // Every icon is a glyph of the installed font.
            QVERIFY2(Icons::codePoint(role.icon) != 0, qPrintable(role.id + QLatin1Char(' ') + role.icon));
            ids << role.id;
            types << role.professionType;
        }
        // Sets drop duplicates, so 25 entries from 25 roles prove that no id is used twice; the
        // next line does the same for the profession types.
        QCOMPARE(ids.size(), 25);
        QCOMPARE(types.size(), 25);
        QCOMPARE(all.first().id, QStringLiteral("founder"));
        // Index 23 is the last of the 24, so the first and last places are both pinned.
        QCOMPARE(all.at(23).id, QStringLiteral("fan-page"));
        QCOMPARE(freestyleRole().label, QStringLiteral("Something else"));
        QCOMPARE(freestyleRole().professionType, QStringLiteral("OTHER"));
    }

    // The grid of each account type: its 13 roles in catalogue order, then the catch-all.
    void offeredByAccountType_data()
    {
        QTest::addColumn<QString>("accountType");
        QTest::addColumn<QString>("first");
        // The ids offered to both account types, joined in row order. They explain the totals: 13
        // + 13 is 26, two more than the 24 roles, because two are counted twice.
        QTest::addColumn<QString>("both");
        QTest::newRow("self") << "self" << "founder" << "consultant,activist";
        QTest::newRow("business") << "business" << "store" << "consultant,activist";
    }
    void offeredByAccountType()
    {
        QFETCH(QString, accountType);
        QFETCH(QString, first);
        QFETCH(QString, both);
        PersonaRoleListModel model;
        model.setAccountType(accountType);
        QCOMPARE(model.rowCount(), 14);
        QCOMPARE(model.data(model.index(0), PersonaRoleListModel::IdRole).toString(), first);
        QCOMPARE(model.data(model.index(13), PersonaRoleListModel::IdRole).toString(), QStringLiteral("freestyle"));
        QStringList shared;
        // Stops before row 13, the catch-all, which is checked by its id above.
        for (int row = 0; row < 13; ++row) {
            const QString id = model.data(model.index(row), PersonaRoleListModel::IdRole).toString();
            const std::optional<PersonaRole> role = findRoleById(id);
            QVERIFY(role && role->offeredTo(accountType));
            // Only "self" and "business" occur as account types, so two entries mean that the role
            // is offered to both.
            if (role->accountTypes.size() == 2) shared << id;
        }
        QCOMPARE(shared.join(QLatin1Char(',')), both);
        QVERIFY(!model.data(model.index(0), PersonaRoleListModel::GlyphRole).toString().isEmpty());
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("by");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("found");
        QTest::newRow("catch-all by id") << "id" << "freestyle" << "freestyle";
        QTest::newRow("id") << "id" << "restaurant-chain" << "restaurant-chain";
        // Neither case nor blanks are adjusted: "FOUNDER" and " founder" both miss the role
        // "founder".
        QTest::newRow("id in upper case") << "id" << "FOUNDER" << "";
        QTest::newRow("id with a blank") << "id" << " founder" << "";
        QTest::newRow("empty id") << "id" << "" << "";
        QTest::newRow("catch-all by type") << "type" << "OTHER" << "freestyle";
        QTest::newRow("type in lower case") << "type" << "founder" << "";
        // A profession type need not be the id in capitals: "INFLUENCER" belongs to "celebrity",
        // so one key cannot be derived from the other.
        QTest::newRow("type of another id") << "type" << "INFLUENCER" << "celebrity";
        QTest::newRow("other in lower case") << "type" << "other" << "";
    }
    void lookups()
    {
        QFETCH(QString, by);
        QFETCH(QString, key);
        QFETCH(QString, found);
        const std::optional<PersonaRole> role = by == QLatin1String("id") ? findRoleById(key) : findRoleByProfessionType(key);
        // A lookup that finds nothing is compared as an empty string, which is what the rows with
        // an empty last column expect.
        QCOMPARE(role ? role->id : QString(), found);
    }

    // The walker page's flavour lines come from the role the persona pick recorded.
    void pickedRoleReadBack()
    {
        TestEnv env;
        // Declared after the environment, so it is destroyed before the services it was installed
        // with.
        AppProviders providers;
        // No role comes back in either early state: before the provider is installed, and after it
        // while nothing is picked yet.
        QVERIFY(!personaRoleOf(env.services()));
        installVerticalOnboarding(providers, env.services());
        QVERIFY(!personaRoleOf(env.services()));
        VerticalOnboardingProvider* state = verticalOnboardingOf(env.services());
        QVERIFY(state);
        // The vertical is chosen first, then the role is recorded under the key "role", where
        // personaRoleOf() finds it.
        state->selectVertical(QStringLiteral("default"));
        state->select(QStringLiteral("role"), QStringLiteral("vc-fund"));
        const std::optional<PersonaRole> role = personaRoleOf(env.services());
        QVERIFY(role);
        QCOMPARE(role->flavorLines.first(), QStringLiteral("Reading what your portfolio companies shipped this week."));
        // An unknown id replaces the earlier pick and gives no role, rather than falling back to
        // "vc-fund" or the catch-all.
        state->select(QStringLiteral("role"), QStringLiteral("no-such-role"));
        QVERIFY(!personaRoleOf(env.services()));
    }
};

MORVANE_TEST(PersonaCatalogTest)
#include "persona_catalog_tests.moc"
