// The manual cadence picker's state: how minutes restore, what each action reports, and a host
// that feeds every report back.

#include "support/test_main.h"

#include "features/connections/cadence_picker/manual_cadence_picker_model.h"

#include <QSignalSpy>
#include <QTest>

using Cadence = ManualCadencePickerModel;

namespace {

// The spy holds one argument list per emission, and the first argument is the reported minutes.
// Reading leaves the spy untouched, and the result keeps the order of emission, so tests can
// compare whole sequences.
QList<int> reportsOf(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& args : spy) out << args.first().toInt();
    return out;
}

} // namespace

class CadencePickerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this table with restores() by name, and each QFETCH there must repeat a
    // column's name and type. The expected unit is the largest one that divides the minutes
    // evenly: 120 is 2 hours, 2880 is 2 days, while 90 is no whole number of hours and stays in
    // minutes. Zero divides by all of them and so lands on days.
    void restores_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("preset"); // -1: Custom
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unit");
        using U = Cadence::Unit;
        QTest::newRow("a preset") << 60 << 60 << "60" << int(U::Minutes);
        QTest::newRow("120: hours") << 120 << -1 << "2" << int(U::Hours);
        QTest::newRow("90: minutes") << 90 << -1 << "90" << int(U::Minutes);
        QTest::newRow("2880: days, above the bound") << 2880 << -1 << "2" << int(U::Days);
        QTest::newRow("0: days") << 0 << -1 << "0" << int(U::Days);
        QTest::newRow("-90: the remainder is non-negative") << -90 << -1 << "-90" << int(U::Minutes);
    }
    void restores()
    {
        QFETCH(int, minutes);
        QFETCH(int, preset);
        QFETCH(QString, text);
        QFETCH(int, unit);
        Cadence model;
        // The spy is attached before both setMinutes calls, so the closing check covers the step
        // to 7 as well as the row's own value: restoring must stay silent, or a host that feeds
        // reports back would be answered by its own input.
        QSignalSpy reports(&model, &Cadence::reported);
        model.setMinutes(7); // away from the start, so that every row is a change
        model.setMinutes(minutes);
        QCOMPARE(model.selectedPreset().value_or(-1), preset);
        QCOMPARE(model.customText(), text);
        QCOMPARE(int(model.customUnit()), unit);
        QVERIFY(reports.isEmpty());
    }

    void switchingToCustomShowsThePreset()
    {
        Cadence model;
        model.setMinutes(60);
        QSignalSpy reports(&model, &Cadence::reported);
        model.selectPreset(60); // the selected one: nothing
        model.selectCustom();
        QVERIFY(model.customSelected());
        QCOMPARE(model.customText(), QStringLiteral("60"));
        QCOMPARE(model.unitLabel(), QStringLiteral("Minutes"));
        model.selectCustom(); // already: nothing
        model.selectPreset(240);
        // The 60 comes from selectCustom(), which reports the value it takes over from the preset,
        // and the 240 from the new preset. The two repeated selections add nothing to the list.
        QCOMPARE(reportsOf(reports), (QList<int>{60, 240}));
    }

    void typesWithinTheBounds_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("reported");
        using U = Cadence::Unit;
        QTest::newRow("3 minutes: below") << int(U::Minutes) << "3" << QList<int>{};
        QTest::newRow("25 hours: above") << int(U::Hours) << "25" << QList<int>{};
        QTest::newRow("2 days: above") << int(U::Days) << "2" << QList<int>{};
        QTest::newRow("1 day") << int(U::Days) << "1" << QList<int>{1440};
        QTest::newRow("empty") << int(U::Minutes) << "" << QList<int>{};
        QTest::newRow("0") << int(U::Minutes) << "0" << QList<int>{};
    }
    void typesWithinTheBounds()
    {
        QFETCH(int, unit);
        QFETCH(QString, typed);
        QFETCH(QList<int>, reported);
        Cadence model;
        model.setMinutes(90); // Custom, 90 Minutes
        QSignalSpy reports(&model, &Cadence::reported);
        if (Cadence::Unit(unit) != Cadence::Unit::Minutes) {
            // 90 hours are 5400 minutes and 90 days are 129600. The largest report accepted in
            // these rows is 1440, and 25 hours, or 1500, is already refused.
            model.chooseUnit(Cadence::Unit(unit)); // 90 hours, 90 days: outside, so silent
            QVERIFY(reports.isEmpty());
        }
        model.editCustomText(typed);
        QCOMPARE(reportsOf(reports), reported);
        // What was typed stays in the field; an empty or zero text leaves the value as it was.
        QCOMPARE(model.customText(), typed);
        if (reported.isEmpty() && (typed.isEmpty() || typed == QLatin1String("0"))) QCOMPARE(model.customValue(), 90);
    }

    void changingTheUnitReports()
    {
        Cadence model;
        model.setMinutes(90);
        // 2 minutes lie below the lower bound. Switching the unit then reads the same text as 2
        // hours, which makes 120 and is reported at once, with no further typing.
        model.editCustomText("2");
        QSignalSpy reports(&model, &Cadence::reported);
        model.chooseUnit(Cadence::Unit::Minutes); // the current one: nothing
        model.chooseUnit(Cadence::Unit::Hours);
        QCOMPARE(reportsOf(reports), QList<int>{120});
        QCOMPARE(model.unitItems().at(1).toMap().value("selected").toBool(), true);
    }

    void anEchoingHostTurnsPresetsBack()
    {
        Cadence model;
        model.setMinutes(90);
        // Both ends live in one thread, so setMinutes() runs inside the emission, before the
        // reporting call has returned. The model has to cope with that re-entry.
        connect(&model, &Cadence::reported, &model, [&model](int minutes) { model.setMinutes(minutes); });
        model.editCustomText("60");
        QCOMPARE(model.selectedPreset().value_or(-1), 60);
        QVERIFY(!model.customSelected());
        model.selectCustom();
        // The model still holds 60 here, and 60 days are out of range, so nothing is echoed and
        // Custom stays open. Typing 1 then reports 1440, whose echo selects that preset.
        model.chooseUnit(Cadence::Unit::Days);
        model.editCustomText("1");
        QCOMPARE(model.selectedPreset().value_or(-1), 1440);
        // An echo of an unchanged value keeps what the user typed.
        model.selectCustom();
        model.editCustomText("3"); // 3 days: outside, nothing reported
        // 1440 is still the last value held, because the typed 3 was never reported. Restoring the
        // text from it would turn the field into 1 while the user is typing.
        model.setMinutes(1440);
        QCOMPARE(model.customText(), QStringLiteral("3"));
        QVERIFY(model.customSelected());
    }
};

MORVANE_TEST(CadencePickerTest)

#include "cadence_picker_tests.moc"
