// The recipient ask: its mode, its valid flag and field error, the suggestion chips and what a
// save reports, in the model; and the component offscreen, whose busy flag stops every control.

#include "support/kit_harness.h"
#include "support/test_main.h"
#include "widgets/recipient_ask/recipient_ask_model.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Builds one suggestion in the shape the model takes. The four keys are present even when a value
// is empty, so an empty phone or email stands for a suggestion that lacks that kind of value.
QVariantMap suggestion(const QString& source, const QString& label, const QString& email, const QString& phone)
{
    return {{QStringLiteral("source"), source}, {QStringLiteral("label"), label}, {QStringLiteral("email"), email}, {QStringLiteral("phone"), phone}};
}

QStringList chipLabels(const RecipientAskModel& ask)
{
    QStringList out;
    for (const QVariant& chip : ask.chips()) out << chip.toMap().value(QStringLiteral("label")).toString();
    return out;
}

} // namespace

class RecipientAskTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void validFlag_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("error");
        const QString phoneError = QStringLiteral("That doesn't look like a number we can dial.");
        const QString mailError = QStringLiteral("That doesn't look like an email we can use.");
        // An empty field is invalid but shows no error, so a card that has just opened does not
        // scold. Three blanks do count as typed text: they are just as invalid, yet bring the
        // error.
        QTest::newRow("phone empty") << "phone" << "" << false << "";
        QTest::newRow("phone blanks") << "phone" << "   " << false << phoneError;
        QTest::newRow("phone with blanks") << "phone" << "98765 43210" << true << "";
        QTest::newRow("phone with brackets") << "phone" << "(987) 654-3210" << true << "";
        QTest::newRow("phone five digits") << "phone" << "98765" << false << phoneError;
        QTest::newRow("email valid") << "email" << "a@b.co" << true << "";
        QTest::newRow("email without dot") << "email" << "a@bco" << false << mailError;
        QTest::newRow("email blanks") << "email" << "  " << false << mailError;
        QTest::newRow("other kind is email") << "address" << "a@b.co" << true << "";
        QTest::newRow("other kind rejects a phone") << "" << "98765 43210" << false << mailError;
    }
    void validFlag()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, error);
        RecipientAskModel ask;
        ask.setMissingInfo(kind);
        QSignalSpy saves(&ask, &RecipientAskModel::saveRequested);
        ask.setText(text);
        QCOMPARE(ask.valid(), valid);
        // While the model is not busy, canSave() and valid() agree; they part further down, where
        // busy is set.
        QCOMPARE(ask.canSave(), valid);
        QCOMPARE(ask.fieldError(), error);
        // save() checks the text itself instead of relying on a disabled button, so calling it
        // with invalid text must emit nothing.
        ask.save();
        QCOMPARE(saves.count(), valid ? 1 : 0);
        if (valid) {
            const bool phone = kind == QLatin1String("phone");
            // The signal carries phone, email and the adopted source, in that order. For "98765
            // 43210" argument 0 holds the number with its inner blank kept and argument 1 is
            // empty; for an email the two swap. The source is empty because the value was typed.
            QCOMPARE(saves.first().at(phone ? 0 : 1).toString(), text.trimmed());
            QCOMPARE(saves.first().at(phone ? 1 : 0).toString(), QString());
            QCOMPARE(saves.first().at(2).toString(), QString());
        }
        // The text is unchanged, so a valid row now has valid text that still cannot be saved. The
        // count staying at 1 shows that the second save() was stopped by busy.
        ask.setBusy(true);
        QVERIFY(!ask.canSave());
        ask.save();
        QCOMPARE(saves.count(), valid ? 1 : 0);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("hint");
        // The name is trimmed before it enters the heading, so " Asha " reads "Asha"; a name of
        // blanks alone, or none, becomes "this contact".
        QTest::newRow("phone") << "phone" << " Asha " << int(RecipientAskModel::Phone) << "I don't have a number for Asha yet." << "Phone number";
        QTest::newRow("email, blank name") << "email" << "   " << int(RecipientAskModel::Email) << "I don't have an email address for this contact yet."
                                           << "Email address";
        QTest::newRow("other kind") << "fax" << "" << int(RecipientAskModel::Email) << "I don't have an email address for this contact yet." << "Email address";
    }
    void texts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(QString, heading);
        QFETCH(QString, hint);
        RecipientAskModel ask;
        ask.setMissingInfo(kind);
        ask.setRecipientName(name);
        QCOMPARE(int(ask.mode()), mode);
        QCOMPARE(ask.heading(), heading);
        QCOMPARE(ask.fieldHint(), hint);
    }

    // Only suggestions with the mode's value get a chip, at most three; a chip's value goes out
    // unchecked with its source; nothing while busy.
    void chipsAndAdoption()
    {
        RecipientAskModel ask;
        ask.setMissingInfo(QStringLiteral("phone"));
        ask.setRecipientName(QStringLiteral("Asha"));
        // Of these five, "Mail only" has no phone and drops out, which leaves four; the limit of
        // three then drops "Fourth". The limit applies after the filter, or Google would have lost
        // its place to a suggestion that shows no chip.
        ask.setSuggestions({suggestion("vendor", "Books", "", "123"), suggestion("crm", "Mail only", "a@b.co", ""),
                            suggestion("microsoft", "Outlook", "", "9876543210"), suggestion("google_workspace", "Google", "", "+91 98765"),
                            suggestion("x", "Fourth", "", "555")});
        QCOMPARE(chipLabels(ask), (QStringList{"Books · 123", "Outlook · 9876543210", "Google · +91 98765"}));
        const QVariantMap first = ask.chips().first().toMap();
        QCOMPARE(first.value(QStringLiteral("prompt")).toString(), QStringLiteral("Use this number for Asha?"));
        // The wording follows the source: "vendor" reads as your records, "microsoft" as your
        // contacts, and "crm" further down as a suggested match.
        QCOMPARE(first.value(QStringLiteral("sourceText")).toString(), QStringLiteral("Found in your records · 123"));
        QCOMPARE(ask.chips().at(1).toMap().value(QStringLiteral("sourceText")).toString(), QStringLiteral("Found in your contacts · 9876543210"));

        QSignalSpy saves(&ask, &RecipientAskModel::saveRequested);
        // The index counts chips, not suggestions. The value 123 goes out although typed text as
        // short as 98765 is refused, because adopting skips the field's check.
        ask.adopt(0);
        QCOMPARE(saves.count(), 1);
        QCOMPARE(saves.first(), (QVariantList{QStringLiteral("123"), QString(), QStringLiteral("vendor")}));
        ask.setBusy(true);
        // Chip 1 exists, so busy is what keeps the count at 1.
        ask.adopt(1);
        QCOMPARE(saves.count(), 1);

        // Changing the mode picks the chips afresh from the suggestions already set. The model is
        // still busy here, so busy blocks adopting but does not hide chips.
        ask.setMissingInfo(QStringLiteral("email"));
        QCOMPARE(chipLabels(ask), (QStringList{"Mail only · a@b.co"}));
        QCOMPARE(ask.chips().first().toMap().value(QStringLiteral("prompt")).toString(), QStringLiteral("Use this address for Asha?"));
        QCOMPARE(ask.chips().first().toMap().value(QStringLiteral("sourceText")).toString(), QStringLiteral("Suggested match · a@b.co"));
    }

    // The component: busy disables chips, field, "Not now" and "Save"; a confirmed chip and
    // "Save" report through save(), "Not now" through dismiss().
    void componentReports()
    {
        OwnRootKit h;
        // The handlers write the signal's arguments into plain properties of the item, which lets
        // the C++ side read them back by name.
        QVERIFY2(h.load(R"(
            RecipientAsk {
                objectName: "ask"; width: 480
                property var saved: []
                property int dismissed: 0
                missingInfo: "phone"; recipientName: "Asha"
                suggestions: [{ source: "vendor", label: "Books", phone: "9876543210", email: "" }]
                onSave: (phone, email, adoptedFrom) => saved = [phone, email, adoptedFrom]
                onDismiss: dismissed++
            })", 1000, 800, "import Morvane.Home\n"),
                 qPrintable(h.errors()));
        QQuickItem* ask = h.item(QStringLiteral("ask"));
        QVERIFY(ask);
        QVERIFY(!h.item(QStringLiteral("recipientSave"))->isEnabled());
        QVERIFY(!h.item(QStringLiteral("recipientError"))->isVisible());

        ask->setProperty("busy", true);
        for (const char* name : {"suggestionChip0", "recipientField", "recipientNotNow", "recipientSave"})
            QVERIFY2(!h.item(QString::fromLatin1(name))->isEnabled(), name);
        ask->setProperty("busy", false);
        // An error handed in from outside shows even though the field is still empty and has no
        // error of its own.
        ask->setProperty("errorText", QStringLiteral("Could not save"));
        QVERIFY(h.item(QStringLiteral("recipientError"))->isVisible());

        h.item(QStringLiteral("recipientField"))->setProperty("text", QStringLiteral("98765 43210"));
        QTRY_VERIFY(h.item(QStringLiteral("recipientSave"))->isEnabled());
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("recipientSave"))));
        // The typed number arrives as written, with an empty email and an empty source.
        QTRY_COMPARE(ask->property("saved").toStringList(), (QStringList{"98765 43210", "", ""}));

        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("suggestionChip0"))));
        // Clicking a chip opens a dialog first. QTRY_VERIFY evaluates this expression repeatedly,
        // so the test for a missing button must come before the call on it.
        QTRY_VERIFY(h.item(QStringLiteral("confirmButton")) && h.item(QStringLiteral("confirmButton"))->isVisible());
        QCOMPARE(h.item(QStringLiteral("dialogTitle"))->property("text").toString(), QStringLiteral("Use this number for Asha?"));
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("confirmButton"))));
        // The chip's own number is reported, not the "98765 43210" still in the field, and the
        // source now names where it came from.
        QTRY_COMPARE(ask->property("saved").toStringList(), (QStringList{"9876543210", "", "vendor"}));

        QTest::mouseClick(h.window(), Qt::LeftButton, {}, KitHarness::centre(h.item(QStringLiteral("recipientNotNow"))));
        QTRY_COMPARE(ask->property("dismissed").toInt(), 1);
        NO_QML_WARNINGS();
    }
};

MORVANE_TEST(RecipientAskTests)
#include "recipient_ask_tests.moc"
