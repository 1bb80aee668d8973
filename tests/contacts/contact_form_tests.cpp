// The new and edit contact forms: the checks on save, what reaches the server as exact text, the
// change tests behind the leave prompt, the special-day sheet, and pushForResult of the router.

#include "contacts_rig.h"

#include "features/contacts/contact_record_form_controller.h"
#include "support/sent_requests.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include <QSignalSpy>
#include <QTest>

using Form = ContactRecordFormController;

namespace {
// Stored contact that openEdit serves by default. It has no type, and updateBodies expects PUBLIC
// for it. The whatsapp and metadata entries do not appear in the expected PUT texts, so the exact
// comparison also shows that the form does not send them back.
const char* const kStored = R"({"data":{"id":"c1","name":"Asha","description":"Editor","phone":"98","title":"Lead",
  "tags":["a","b"],"whatsapp":"77","metadata":{"adoptedFrom":"x"},
  "specialDays":[{"label":"Birthday","date":"1990-03-05"},{"label":"Name day","date":"1991-07-01"}]}})";
// Answer to both the POST and the PUT. It carries just an id and a name, so the save tests compare
// the request that was sent and not this reply.
const char* const kSaved = R"({"data":{"id":"c1","name":"Asha"}})";

// Sets TZ for one scope and puts the former value back on the way out, even when a failed QVERIFY
// returns early. The environment belongs to the whole process, so without the restore later tests
// would run in the pinned zone.
struct FormZonePin {
    QByteArray old;
    explicit FormZonePin(const char* zone)
        : old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // Changing the variable alone is not enough: tzset makes the C library read it again, so
        // it has to follow qputenv here and in the destructor.
        tzset();
    }
    ~FormZonePin()
    {
        // qgetenv gives an empty array for an unset variable, so empty is taken as "was not set"
        // and TZ is removed instead of being set to an empty text.
        if (old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", old);
        tzset();
    }
};
} // namespace

class ContactFormTests : public QObject {
    Q_OBJECT

    std::unique_ptr<ContactsRig> m_rig;
    // Points at the page inside the current rig and is not owned here. It has to be dropped
    // together with m_rig.
    Form* m_form = nullptr;

    // Builds a fresh rig with the new form on top of the contacts page. That page has to be there
    // first: it is where a step back, a discard and a successful create end up. The routes are set
    // before the first navigation so that the requests of both pages find an answer.
    Form* openNew()
    {
        m_rig = std::make_unique<ContactsRig>();
        m_rig->server().route("POST", "/contacts", loopback::Reply::json(201, kSaved));
        m_rig->server().route("GET", "/contacts/combined", loopback::Reply::json(200, contactsPageReply(Json::array(), 1, 0)));
        m_rig->server().route("GET", "/contact-lists/combined", loopback::Reply::json(200, contactsPageReply(Json::array(), 1, 0)));
        m_rig->core().toasts().attachLayer();
        m_rig->router().go(QStringLiteral("/contacts"));
        m_form = m_rig->push<Form>(QStringLiteral("/contacts/new"));
        return m_form;
    }
    // Opens the edit form above the contact's own page and returns once the load has ended, in
    // success or in failure, so a test can pass a 500 and still get the form. It returns null when
    // the page is not a Form or the wait runs out.
    Form* openEdit(const QByteArray& stored = kStored, int status = 200)
    {
        m_rig = std::make_unique<ContactsRig>();
        m_rig->server().route("GET", "/contacts/c1", loopback::Reply::json(status, stored));
        m_rig->server().route("PUT", "/contacts/c1", loopback::Reply::json(200, kSaved));
        m_rig->core().toasts().attachLayer();
        m_rig->router().go(QStringLiteral("/contacts/c1"));
        m_form = m_rig->push<Form>(QStringLiteral("/contacts/c1/edit"));
        // The null check comes first because the lambda dereferences m_form.
        if (!m_form || !QTest::qWaitFor([this] { return m_form->view() != Form::FormView::Loading; })) return nullptr;
        return m_form;
    }
    QString sentBody(const char* method, const char* path) const
    {
        const QList<loopback::Request> sent = m_rig->server().requestsTo(method, path);
        return sent.isEmpty() ? QStringLiteral("<none>") : contactsBodyText(sent.last());
    }
    // Runs an event loop until the save coroutine has finished and hands back its result, so the
    // lines after it see the final state of the form, the router and the toasts.
    bool saved()
    {
        return QCoro::waitFor(m_form->saveAndWait());
    }

private Q_SLOTS:
    // Qt Test calls this after each data row, failed ones included. The check on m_rig is needed
    // because tagsSplit builds no rig. The toast layer is detached while the core that owns it
    // still exists, and the rig goes last.
    void cleanup()
    {
        if (m_rig) m_rig->core().toasts().detachLayer();
        m_form = nullptr;
        m_rig.reset();
    }

    // The errors column joins the name, description and e-mail errors with bars, so "||" means
    // that none is set. An empty e-mail passes but one of three blanks fails: the e-mail is
    // optional, yet blanks count as an entry.
    void checksOnSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("errors");
        QTest::newRow("blank name") << "   " << "d" << "" << "Name is required||";
        QTest::newRow("blank description") << "n" << "   " << "" << "|Description is required|";
        QTest::newRow("blank e-mail") << "n" << "d" << "   " << "||Invalid email format";
        QTest::newRow("no dot") << "n" << "d" << "a@b" << "||Invalid email format";
        QTest::newRow("empty e-mail passes") << "n" << "d" << "" << "||";
    }
    void checksOnSave()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, email);
        QFETCH(QString, errors);
        QVERIFY(openNew());
        m_form->setName(name);
        m_form->setDescription(description);
        m_form->setEmail(email);
        // The setters have run by now, one of them perhaps with a blank name, and no error shows
        // yet: the checks belong to the save.
        QCOMPARE(m_form->nameError(), QString());
        const bool ok = saved();
        QCOMPARE(m_form->nameError() + QLatin1Char('|') + m_form->descriptionError() + QLatin1Char('|') + m_form->emailError(), errors);
        QCOMPARE(ok, errors == QLatin1String("||"));
        // A rejected form must stop before the network, so the count is 0 for the error rows and
        // exactly 1 for the row that passes.
        QCOMPARE(m_rig->server().requestsTo("POST", "/contacts").size(), ok ? 1 : 0);
    }

    // The text is cut at commas, each piece is trimmed and empty pieces are dropped, so " , ,a,
    // b,, " leaves a and b. Order and repeats are kept: "a,b,a" stays three tags.
    void tagsSplit()
    {
        QCOMPARE(Form::tagsOf(QStringLiteral(" , ,a, b,, ")), (QStringList{"a", "b"}));
        QCOMPARE(Form::tagsOf(QStringLiteral("a,b,a")), (QStringList{"a", "b", "a"}));
    }

    // The bodies are compared as text, so the order of the keys counts as well. On create, a field
    // that is empty or all blanks has no key at all, whereas updateBodies_data expects such fields
    // to be sent empty.
    void createBodies_data()
    {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("day");
        QTest::addColumn<QString>("body");
        QTest::newRow("empty tags, no days") << "" << "" << false << R"({"type":"PUBLIC","name":"Asha","description":"Editor"})";
        QTest::newRow("a field of blanks is left out") << " , " << "   " << false << R"({"type":"PUBLIC","name":"Asha","description":"Editor"})";
        // The day is added without touching the sheet, so this row also fixes the sheet's
        // defaults: the Birthday label and the date of the rig's clock, 2026-03-05.
        QTest::newRow("tags and a day") << " , ,a, b,, " << "98" << true
                                        << R"({"type":"PUBLIC","name":"Asha","description":"Editor","phone":"98","tags":["a","b"],"specialDays":[{"label":"Birthday","date":"2026-03-05"}]})";
    }
    void createBodies()
    {
        QFETCH(QString, tags);
        QFETCH(QString, phone);
        QFETCH(bool, day);
        QVERIFY(openNew());
        // The clock is set before openDaySheet, because the sheet's starting date is taken from
        // it; otherwise the expected date would not match.
        m_rig->clock().set(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        m_form->setName(QStringLiteral("Asha"));
        m_form->setDescription(QStringLiteral("Editor"));
        m_form->setTagsText(tags);
        m_form->setPhone(phone);
        if (day) {
            m_form->openDaySheet();
            m_form->addSheetDay();
        }
        QVERIFY(saved());
        // QTEST compares with the "body" column of the current row, so no QFETCH is needed for it.
        QTEST(sentBody("POST", "/contacts"), "body");
        QCOMPARE(toastLines(m_rig->core().toasts()), QStringList{QStringLiteral("success|Contact created|")});
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts"));
    }

    // The change number selects the branch in updateBodies. An update states what was cleared:
    // tags and days become empty arrays and the phone an empty text. Leaving the keys out would
    // not tell the server that a stored value is gone.
    void updateBodies_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("body");
        const QString days = R"("specialDays":[{"label":"Birthday","date":"1990-03-05"},{"label":"Name day","date":"1991-07-01"}])";
        QTest::newRow("nothing changed") << 0 << R"({"type":"PUBLIC","name":"Asha","description":"Editor","phone":"98","title":"Lead","tags":["a","b"],)" + days + "}";
        QTest::newRow("empty tags, every day removed") << 1 << R"({"type":"PUBLIC","name":"Asha","description":"Editor","phone":"98","title":"Lead","tags":[],"specialDays":[]})";
        QTest::newRow("a phone of blanks") << 2 << R"({"type":"PUBLIC","name":"Asha","description":"Editor","phone":"","title":"Lead","tags":["a","b"],)" + days + "}";
        QTest::newRow("a stored phone emptied") << 3 << R"({"type":"PUBLIC","name":"Asha","description":"Editor","phone":"","title":"Lead","tags":["a","b"],)" + days + "}";
        // The e-mail is typed with a blank on each side in updateBodies and is expected here
        // without them. This is also the row where the type turns to PRIVATE.
        QTest::newRow("private, an e-mail added") << 4 << R"({"type":"PRIVATE","name":"Asha","description":"Editor","email":"a@b.co","phone":"98","title":"Lead","tags":["a","b"],)" + days + "}";
    }
    void updateBodies()
    {
        QFETCH(int, change);
        QVERIFY(openEdit());
        // The stored array a, b is shown joined by a comma and a blank. changeTests relies on this
        // exact text when it takes the blank out.
        QCOMPARE(m_form->tagsText(), QStringLiteral("a, b"));
        if (change == 1) {
            m_form->setTagsText(QString());
            // The higher index goes first. After removeDay(0) the second day would move up to
            // index 0, and removeDay(1) would point past the end.
            m_form->removeDay(1);
            m_form->removeDay(0);
        } else if (change == 2) {
            m_form->setPhone(QStringLiteral("   "));
        } else if (change == 3) {
            m_form->setPhone(QString());
        } else if (change == 4) {
            m_form->setPrivate(true);
            m_form->setEmail(QStringLiteral(" a@b.co "));
        }
        QVERIFY(saved());
        QTEST(sentBody("PUT", "/contacts/c1"), "body");
        QCOMPARE(toastLines(m_rig->core().toasts()), QStringList{QStringLiteral("success|Contact updated|")});
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts/c1"));
    }

    // The number means different things for the two forms; changeTests reads it together with the
    // edit flag. Flipping the private switch on a new contact is not worth a prompt, but any
    // special day is.
    void changeTests_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("prompt");
        QTest::newRow("new: only the switch") << false << 0 << false;
        // One blank is enough to ask, although a save would leave such a field out: the test looks
        // at the raw text and not at the trimmed value.
        QTest::newRow("new: a blank in a field") << false << 1 << true;
        QTest::newRow("new: a special day") << false << 2 << true;
        QTest::newRow("edit: nothing") << true << 0 << false;
        QTest::newRow("edit: an added blank") << true << 1 << true;
        // "a,b" and "a, b" give the same two tags, yet the prompt comes, because the text of the
        // field is compared and not the list made from it.
        QTest::newRow("edit: tags without the blank") << true << 3 << true;
        // One day leaves and one arrives, so there are two before and two after. A comparison of
        // the counts would miss this change.
        QTest::newRow("edit: a day removed and another added") << true << 4 << true;
    }
    void changeTests()
    {
        QFETCH(bool, edit);
        QFETCH(int, change);
        QFETCH(bool, prompt);
        QVERIFY(edit ? openEdit() : openNew());
        if (!edit && change == 0) m_form->setPrivate(true);
        if (!edit && change == 1) m_form->setJobTitle(QStringLiteral(" "));
        if (change == 2) {
            m_form->openDaySheet();
            m_form->addSheetDay();
        }
        if (edit && change == 1) m_form->setName(QStringLiteral("Asha "));
        if (edit && change == 3) m_form->setTagsText(QStringLiteral("a,b"));
        if (edit && change == 4) {
            m_form->removeDay(0);
            m_form->openDaySheet();
            m_form->addSheetDay();
        }
        // The spy starts after the edits, so what it counts comes from the step back alone.
        QSignalSpy asked(m_form, &Form::leavePromptRequested);
        const QString before = m_rig->router().currentLocation();
        // The window's back keys go through the router's step back, which the guard answers.
        m_rig->router().pop();
        QCOMPARE(asked.size(), prompt ? 1 : 0);
        // With a prompt the router stays where it is until the answer; without one the step back
        // has already happened when pop returns.
        QCOMPARE(m_rig->router().currentLocation() == before, prompt);
        if (prompt) {
            // The second argument of the signal is the question, and its wording differs between
            // the edit form and the new form.
            QCOMPARE(asked.first().at(1).toString(), edit ? QStringLiteral("Do you want to save your changes before leaving?")
                                                          : QStringLiteral("Do you want to save your contact before leaving?"));
            m_form->answerLeave(Form::LeaveChoice::Cancel);
            QCOMPARE(m_rig->router().currentLocation(), before);
            // Cancel withdraws only that one attempt to leave. The page is still changed, so a
            // second step back asks again, and this time Discard lets it through.
            m_rig->router().pop();
            m_form->answerLeave(Form::LeaveChoice::Discard);
            QVERIFY(m_rig->router().currentLocation() != before);
        }
    }

    // A go to another place is held back like a step back, and its target is remembered: after
    // Discard the router lands on /notes and not on the contacts page underneath.
    void aSidebarEntryAsksToo()
    {
        QVERIFY(openNew());
        m_form->setName(QStringLiteral("Asha"));
        QSignalSpy asked(m_form, &Form::leavePromptRequested);
        m_rig->router().go(QStringLiteral("/notes"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts/new"));
        m_form->answerLeave(Form::LeaveChoice::Discard);
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/notes"));
    }

    // Save in the prompt goes through the same checks as the normal save. With the name missing,
    // the leave is given up, the error shows on the form and no request goes out.
    void savingFromThePromptWithAnEmptyNameStays()
    {
        QVERIFY(openNew());
        m_form->setDescription(QStringLiteral("d"));
        m_rig->router().pop();
        m_form->answerLeave(Form::LeaveChoice::Save);
        QVERIFY(settle());
        QCOMPARE(m_form->nameError(), QStringLiteral("Name is required"));
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts/new"));
        QCOMPARE(m_rig->server().requestsTo("POST", "/contacts").size(), 0);
    }

    // The second call arrives while saving() is still true and has to be ignored, or the contact
    // would be created twice.
    void twoQuickSavesSendOneRequest()
    {
        QVERIFY(openNew());
        m_form->setName(QStringLiteral("Asha"));
        m_form->setDescription(QStringLiteral("d"));
        SentRequests sent(m_rig->server(), m_rig->core().http());
        m_form->save();
        m_form->save();
        QVERIFY(m_form->saving());
        QTRY_COMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts"));
        // The wait before counting gives a second request the chance to arrive; counting at once
        // could pass too early.
        QVERIFY(sent.settle());
        QCOMPARE(m_rig->server().requestsTo("POST", "/contacts").size(), 1);
    }

    void aFailedSaveKeepsEverything()
    {
        QVERIFY(openNew());
        // Takes the place of the 201 answer that openNew set for the same method and path.
        m_rig->server().route("POST", "/contacts", loopback::Reply::json(500, R"({"message":"down"})"));
        m_form->setName(QStringLiteral("Asha"));
        m_form->setDescription(QStringLiteral("d"));
        QVERIFY(!saved());
        // A toast line reads kind, title and text between bars. Only the first two parts are
        // compared, so the text of this failure is left open. value(0) gives an empty string if
        // there is no toast.
        QCOMPARE(toastLines(m_rig->core().toasts()).value(0).section(QLatin1Char('|'), 0, 1), QStringLiteral("error|Failed to create contact"));
        // The flag must fall back after a failure too; while it is set a further save is ignored,
        // so the user could not try again.
        QVERIFY(!m_form->saving());
        QCOMPARE(m_form->name(), QStringLiteral("Asha"));
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts/new"));
    }

    void theDaySheet()
    {
        QVERIFY(openNew());
        QCOMPARE(m_form->firstDate(), QDate(1900, 1, 1));
        QCOMPARE(m_form->lastDate(), QDate(2100, 1, 1));
        m_form->openDaySheet();
        // One day before the first date and one day after the last. The check below holds whether
        // such a date is ignored or moved to the nearest limit; it must just never stay outside
        // the range.
        m_form->setSheetDate(QDate(1899, 12, 31));
        m_form->setSheetDate(QDate(2100, 1, 2));
        QVERIFY(m_form->sheetDate() >= m_form->firstDate() && m_form->sheetDate() <= m_form->lastDate());
        // A custom name typed under "Other" stays in its field but counts only under "Other".
        m_form->setSheetType(int(SpecialDayType::OTHER));
        QVERIFY(m_form->sheetShowsCustomName());
        m_form->setSheetCustomName(QStringLiteral("  Name day "));
        m_form->setSheetType(int(SpecialDayType::BIRTHDAY));
        QCOMPARE(m_form->sheetCustomName(), QStringLiteral("  Name day "));
        m_form->addSheetDay();
        QCOMPARE(m_form->days().last().displayName(), QStringLiteral("Birthday"));
        // An "Other" day without a name is taken and shows as "Other".
        m_form->openDaySheet();
        // The custom name from the first round must be gone once the sheet is open again, or this
        // day would be called "Name day". The word "Other" is made for display: the row has it,
        // while customLabel in the day itself stays unset.
        m_form->setSheetType(int(SpecialDayType::OTHER));
        m_form->addSheetDay();
        QCOMPARE(m_form->specialDays()->rows().last().label, QStringLiteral("Other"));
        QVERIFY(!m_form->days().last().customLabel);
    }

    // The two zones lie on either side of UTC. Midnight of 5 March in Tokyo is 15:00 UTC on 4
    // March, so a detour through UTC would lose a day there; in Honolulu, reading a UTC midnight
    // as local time would do the same.
    void aPickedDayKeepsItsDateInEveryZone_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("Honolulu") << QByteArray("Pacific/Honolulu");
        QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo");
    }
    void aPickedDayKeepsItsDateInEveryZone()
    {
        QFETCH(QByteArray, zone);
        // The zone is pinned before the form and the picked time exist, since both must be made
        // under it.
        const FormZonePin pin(zone.constData());
        QVERIFY(openNew());
        m_form->setName(QStringLiteral("Asha"));
        m_form->setDescription(QStringLiteral("d"));
        m_form->openDaySheet();
        // What the date picker hands over: the local midnight of the chosen day.
        const QDateTime picked(QDate(1990, 3, 5), QTime(0, 0));
        // Goes through the property by name with a date and time, as a binding would, and not
        // through the C++ setter that theDaySheet calls with a plain date. setProperty returns
        // false if the value is not accepted.
        QVERIFY(m_form->setProperty("sheetDate", picked));
        m_form->addSheetDay();
        QVERIFY(saved());
        QVERIFY(sentBody("POST", "/contacts").contains(QStringLiteral(R"("date":"1990-03-05")")));
    }

    // The form never received its contact, so there is nothing to save: back leaves at once,
    // without the prompt.
    void theEditPagesFailedLoad()
    {
        QVERIFY(openEdit(R"({"message":"down"})", 500));
        QCOMPARE(m_form->view(), Form::FormView::Failed);
        QVERIFY(!m_form->loadError().isEmpty());
        QSignalSpy asked(m_form, &Form::leavePromptRequested);
        m_form->back();
        QCOMPARE(asked.size(), 0);
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts/c1"));
    }

    // Just closeTop carries a value. The other two endings give an invalid QVariant, so a caller
    // can tell "closed with an answer" from "left some other way".
    void pushForResult_data()
    {
        QTest::addColumn<int>("ending");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("closed with true") << 0 << QVariant(true);
        QTest::newRow("the back arrow") << 1 << QVariant();
        QTest::newRow("a go elsewhere") << 2 << QVariant();
    }
    void pushForResult()
    {
        QFETCH(int, ending);
        m_rig = std::make_unique<ContactsRig>();
        m_rig->router().go(QStringLiteral("/contacts/c1"));
        // The outer optional means "the waiting coroutine has resumed". A plain QVariant could not
        // show this, because an invalid one is a proper result here.
        std::optional<QVariant> got;
        bool duringNavigation = false;
        bool navigating = false;
        // The coroutine writes through references to the locals above, which therefore have to
        // outlive it. They are parameters and not captures, so they do not depend on the lambda
        // object.
        auto wait = [](Router& router, std::optional<QVariant>& out, bool& during, bool& nav) -> QCoro::Task<void> {
            const QVariant value = co_await router.pushForResult(QStringLiteral("/contacts/c1/edit"));
            // Notes whether the coroutine was resumed while the router call was still running; the
            // flag is raised around that call below.
            during = nav;
            out = value;
        };
        // A QCoro task starts running when it is called, so the push has already happened on the
        // next line although nothing has waited for the task.
        QCoro::Task<void> task = wait(m_rig->router(), got, duringNavigation, navigating);
        QCOMPARE(m_rig->router().currentLocation(), QStringLiteral("/contacts/c1/edit"));
        navigating = true;
        if (ending == 0) QVERIFY(m_rig->router().closeTop(QVariant(true)));
        else if (ending == 1) QVERIFY(m_rig->router().pop());
        else m_rig->router().go(QStringLiteral("/notes"));
        navigating = false;
        // The result must not be there yet when the router call returns. It comes from the event
        // loop, which QTRY_VERIFY turns next, so the waiting code never runs in the middle of a
        // navigation.
        QVERIFY(!got);
        QTRY_VERIFY(got.has_value());
        QVERIFY(!duringNavigation);
        QFETCH(QVariant, result);
        QCOMPARE(*got, result);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output has to be included after it;
// without that the link would miss its meta-object.
MORVANE_TEST(ContactFormTests)
#include "contact_form_tests.moc"
