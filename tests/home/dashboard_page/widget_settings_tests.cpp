// "Tune this widget": the patch of what changed, the card values it starts from, and the save
// against the loopback server (what is sent, and what each answer shows).

#include "support/json_literal.h"
#include "support/refused_origin.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/home/dashboard/widget_settings_sheet_controller.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The id is fixed at "wi-1", the same id the PATCH routes further down spell out, so a test that
// needs another one overwrites it afterwards. std::nullopt stands for a field with no stored
// value, and withSubject false leaves the subject unset.
WidgetSettingsValues values(std::optional<QString> focus, std::optional<QString> policy, bool withSubject)
{
    WidgetSettingsValues v;
    v.widgetInstanceId = QStringLiteral("wi-1");
    v.synthesisFocus = std::move(focus);
    v.actionPolicy = std::move(policy);
    if (withSubject) v.subject = WidgetSettingsSubject{QStringLiteral("s-7"), QStringLiteral("Ward 7")};
    return v;
}

// The card's own id is "tasks_1" and never appears in an expected result: settings must come from
// widgetInstanceId in the metadata alone.
HomeWidget cardWith(const char* metadata)
{
    HomeWidget card;
    card.id = QStringLiteral("tasks_1");
    card.metadata = std::make_shared<const Json>(J(metadata));
    return card;
}

} // namespace

// Qt Test runs each slot once per row of its matching _data slot. The patch and parsing tests
// compare values in memory; the save tests also build a TestEnv whose server records requests, and
// they start the HTTP client before calling save().
class WidgetSettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every row starts from stored texts "spikes" and "ping me". The sent column is the exact
    // serialized patch, so it checks key order as well as content.
    void patch_data()
    {
        QTest::addColumn<bool>("withSubject");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("clearSubject");
        QTest::addColumn<QString>("sent");
        // Texts are trimmed before they are compared, so " spikes  " equals "spikes" and
        // contributes no key.
        QTest::newRow("spaces around unchanged texts") << true << " spikes  " << "\tping me\n" << false << "{}";
        // Three spaces trim to nothing while a value was stored, so the patch carries an explicit
        // null, which differs from leaving the key out.
        QTest::newRow("focus emptied") << true << "   " << "ping me" << false << R"({"synthesisFocus":null})";
        QTest::newRow("subject cleared alone") << true << "spikes" << "ping me" << true << R"({"subjectId":null})";
        // clearSubject() is called here too, but with no subject at the start there is nothing to
        // clear, and the patch stays empty.
        QTest::newRow("no subject: never subjectId") << false << "spikes" << "ping me" << true << "{}";
        QTest::newRow("every key, in order") << true << " dips " << "" << true
                                             << R"({"synthesisFocus":"dips","actionPolicy":null,"subjectId":null})";
    }
    void patch()
    {
        QFETCH(bool, withSubject);
        QFETCH(QString, focus);
        QFETCH(QString, policy);
        QFETCH(bool, clearSubject);
        QFETCH(QString, sent);
        TestEnv env;
        WidgetSettingsSheetController sheet(env.services());
        sheet.setValues(values(QStringLiteral("spikes"), QStringLiteral("ping me"), withSubject));
        QCOMPARE(sheet.hasSubject(), withSubject);
        sheet.setFocusText(focus);
        sheet.setPolicyText(policy);
        if (clearSubject) sheet.clearSubject();
        QCOMPARE(sheet.hasSubject(), withSubject && !clearSubject);
        QCOMPARE(dumped(sheet.pendingPatch()), sent);
    }

    void patchFromNone()
    {
        // A field that had no value and is left blank is unchanged; one filled in is sent.
        const WidgetSettingsValues none = values(std::nullopt, std::nullopt, false);
        // Two spaces and an empty string both count as no value, which matches the stored nullopt,
        // so neither yields a null key.
        QCOMPARE(dumped(widget_settings::buildPatch(none, QStringLiteral("  "), QString(), std::nullopt)), QStringLiteral("{}"));
        QCOMPARE(dumped(widget_settings::buildPatch(none, QString(), QStringLiteral(" call "), std::nullopt)),
                 QStringLiteral(R"({"actionPolicy":"call"})"));
    }

    // The expected text reads instance id, focus, policy, then subject as id=name, joined by "|".
    // A "~" marks a part that is absent.
    void fromWidget_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("read"); // "-": no settings
        QTest::newRow("all") << R"({"widgetInstanceId":"wi-1","synthesisFocus":"f","actionPolicy":"p","subject":{"id":"s","name":"N"}})"
                             << "wi-1|f|p|s=N";
        // A usable focus isn't enough: without a non-empty text instance id the whole result is
        // empty.
        QTest::newRow("no instance id") << R"({"synthesisFocus":"f"})" << "-";
        QTest::newRow("empty instance id") << R"({"widgetInstanceId":""})" << "-";
        QTest::newRow("instance id not text") << R"({"widgetInstanceId":7})" << "-";
        // The number 3 and a null both read as an absent text, yet the settings themselves survive
        // because the instance id is good.
        QTest::newRow("texts of the wrong kind") << R"({"widgetInstanceId":"wi","synthesisFocus":3,"actionPolicy":null})"
                                                 << "wi|~|~|~";
        // A subject with an empty id, or with a name that isn't text, is dropped whole and never
        // kept half filled.
        QTest::newRow("subject with empty id") << R"({"widgetInstanceId":"wi","subject":{"id":"","name":"N"}})" << "wi|~|~|~";
        QTest::newRow("subject name not text") << R"({"widgetInstanceId":"wi","subject":{"id":"s","name":1}})" << "wi|~|~|~";
        QTest::newRow("subject not a map") << R"({"widgetInstanceId":"wi","subject":"s"})" << "wi|~|~|~";
        // An empty name is still text, so the subject stays and prints as "s=" instead of "~".
        QTest::newRow("subject with empty name") << R"({"widgetInstanceId":"wi","subject":{"id":"s","name":""}})" << "wi|~|~|s=";
    }
    void fromWidget()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, read);
        // The temporary from toUtf8() lives until the end of this full expression, so the pointer
        // stays valid while cardWith parses it.
        const auto v = WidgetSettingsValues::fromWidget(cardWith(metadata.toUtf8().constData()));
        const auto text = [](const std::optional<QString>& t) { return t.value_or(QStringLiteral("~")); };
        const QString got = v ? v->widgetInstanceId + '|' + text(v->synthesisFocus) + '|' + text(v->actionPolicy) + '|'
                                    + (v->subject ? v->subject->id + '=' + v->subject->name : QStringLiteral("~"))
                              : QStringLiteral("-");
        QCOMPARE(got, read);
        // A card whose metadata was never assigned must also give no settings.
        HomeWidget bare;
        QVERIFY(!WidgetSettingsValues::fromWidget(bare));
    }

    void pastedTextIsCapped()
    {
        TestEnv env;
        WidgetSettingsSheetController sheet(env.services());
        sheet.setValues(values(std::nullopt, std::nullopt, false));
        // The 600 letters must be cut to the first 500 by the setter itself, since focusText() is
        // read straight back.
        sheet.setFocusText(QString(600, QLatin1Char('a')));
        QCOMPARE(sheet.focusText(), QString(500, QLatin1Char('a')));
        // A character outside the basic plane across the cut is dropped whole.
        sheet.setPolicyText(QString(499, QLatin1Char('b')) + QString::fromUcs4(U"\U0001F600x"));
        // The emoji takes two UTF-16 units, at positions 499 and 500. A plain cut at 500 would
        // keep only its first half, so the text ends at 499 units and the "x" after it goes too.
        QCOMPARE(sheet.policyText(), QString(499, QLatin1Char('b')));
    }

    // The error column has three forms: empty for a successful save, "*" for any non-empty
    // message, and otherwise the exact line the sheet must show.
    void save_data()
    {
        QTest::addColumn<int>("status"); // -1: the connection is refused
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error"); // the sheet's error line; "" when it closed
        QTest::newRow("200") << 200 << QByteArray(R"({"status":"success"})") << "";
        QTest::newRow("201") << 201 << QByteArray("{}") << "";
        QTest::newRow("204") << 204 << QByteArray() << "";
        // Success isn't the whole 2xx range: 200, 201 and 204 close the sheet, while 202 is
        // reported as an error.
        QTest::newRow("202") << 202 << QByteArray("{}") << "Unexpected response (202)";
        // When the body has both keys, "message" wins over "error"; the 500 row shows "error" used
        // when it stands alone.
        QTest::newRow("400 message") << 400 << QByteArray(R"({"message":"Focus is too vague","error":"bad"})")
                                     << "Focus is too vague";
        QTest::newRow("500 error") << 500 << QByteArray(R"({"error":"Synthesis offline"})") << "Synthesis offline";
        QTest::newRow("connection refused") << -1 << QByteArray() << "*";
    }
    void save()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        TestEnv env;
        env.services().toasts().attachLayer();
        // The target address or the fallback answer is put in place before http().init() and
        // before anything is sent.
        if (status < 0) {
            EnvConfig::overrideBaseUrlsForTests(refusedOrigin());
        } else {
            env.server().setFallback([status, body](const loopback::Request&) {
                return status == 204 ? loopback::Reply::empty(204) : loopback::Reply::json(status, body);
            });
        }
        env.services().http().init();
        WidgetSettingsSheetController sheet(env.services());
        // Only the policy will change, from none to "ping me". The unchanged focus and subject
        // must then be missing from the request body.
        WidgetSettingsValues v = values(QStringLiteral("spikes"), std::nullopt, true);
        // The slash must reach the server as %2F; left raw, it would split the id into two path
        // segments.
        v.widgetInstanceId = QStringLiteral("w/1");
        sheet.setValues(v);
        sheet.setPolicyText(QStringLiteral("ping me"));
        // The spy has to exist before save(), or an early close signal would go uncounted.
        QSignalSpy closed(&sheet, &WidgetSettingsSheetController::closeRequested);
        sheet.save();
        // saving() must be true as soon as save() returns. QTRY_VERIFY then runs the event loop
        // until the answer has been handled.
        QVERIFY(sheet.saving());
        QTRY_VERIFY(!sheet.saving());
        // With a refused connection the loopback server receives nothing, so there is no request
        // to inspect.
        if (status >= 0) {
            QCOMPARE(env.server().requests().size(), 1);
            QCOMPARE(env.server().requests().first().method, QStringLiteral("PATCH"));
            QCOMPARE(env.server().requests().first().target, QStringLiteral("/dashboard/widget-instance/w%2F1"));
            QCOMPARE(QString::fromUtf8(env.server().requests().first().body), QStringLiteral(R"({"actionPolicy":"ping me"})"));
        }
        if (error.isEmpty()) {
            QCOMPARE(closed.count(), 1);
            QCOMPARE(sheet.errorText(), QString());
            QCOMPARE(toastLines(env.services().toasts()), QStringList{QStringLiteral("success|Saved.|")});
        } else {
            // A refusal keeps the sheet open with the user's edits and tells nothing else.
            QCOMPARE(closed.count(), 0);
            if (error == QLatin1String("*")) QVERIFY(!sheet.errorText().isEmpty());
            else QCOMPARE(sheet.errorText(), error);
            QCOMPARE(sheet.policyText(), QStringLiteral("ping me"));
            QCOMPARE(toastLines(env.services().toasts()), QStringList());
        }
    }

    // "  spikes " trims to the stored focus, so the patch is empty and save() closes the sheet
    // without going to the network.
    void nothingChangedSendsNothing()
    {
        TestEnv env;
        env.services().http().init();
        WidgetSettingsSheetController sheet(env.services());
        sheet.setValues(values(QStringLiteral("spikes"), std::nullopt, false));
        sheet.setFocusText(QStringLiteral("  spikes "));
        QSignalSpy closed(&sheet, &WidgetSettingsSheetController::closeRequested);
        sheet.save();
        // No event loop runs between save() and this check, so the close signal must be emitted
        // inside the call.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!sheet.saving());
        // Settling first gives a request sent by mistake the chance to show up before the count is
        // taken.
        QVERIFY(settle());
        QCOMPARE(env.server().requests().size(), 0);
    }

    void saveTwiceSendsOnce()
    {
        TestEnv env;
        env.services().toasts().attachLayer();
        // Held replies keep the first save pending, so the second save(), clearSubject() and
        // cancel() all run while saving is on.
        env.server().setHeld(true);
        env.server().route("PATCH", "/dashboard/widget-instance/wi-1", loopback::Reply::json(400, R"({"message":"No"})"));
        env.services().http().init();
        WidgetSettingsSheetController sheet(env.services());
        sheet.setValues(values(QStringLiteral("spikes"), std::nullopt, true));
        sheet.setFocusText(QStringLiteral("dips"));
        sheet.save();
        sheet.save();
        sheet.clearSubject(); // disabled while saving
        sheet.cancel();       // so is Cancel
        // Wait until the first request is in before releasing the held reply.
        QVERIFY(env.server().waitForRequests(1));
        // The subject is still there, which shows that clearSubject() had no effect during the
        // save.
        QVERIFY(sheet.hasSubject());
        env.server().releaseHeld();
        QTRY_VERIFY(!sheet.saving());
        QCOMPARE(sheet.errorText(), QStringLiteral("No"));
        QVERIFY(settle());
        QCOMPARE(env.server().requests().size(), 1);
        // The error stays until the next save begins.
        env.server().setHeld(false);
        // The old 400 route is cleared before the 200 route for the same path is added, so the
        // retry gets the new answer.
        env.server().clearRoutes();
        env.server().route("PATCH", "/dashboard/widget-instance/wi-1", loopback::Reply::json(200, "{}"));
        // The focus edit "dips" survived the refusal, so this save still has a change to send. The
        // error line must be empty on return, before any answer comes.
        sheet.save();
        QCOMPARE(sheet.errorText(), QString());
        QTRY_COMPARE(toastLines(env.services().toasts()), QStringList{QStringLiteral("success|Saved.|")});
    }

    void closedSheetIgnoresItsAnswer()
    {
        TestEnv env;
        env.services().toasts().attachLayer();
        env.server().setHeld(true);
        env.server().route("PATCH", "/dashboard/widget-instance/wi-1", loopback::Reply::json(200, "{}"));
        env.services().http().init();
        // Allocated on the heap so that it can be deleted while its request is still pending.
        auto* sheet = new WidgetSettingsSheetController(env.services());
        sheet->setValues(values(QStringLiteral("spikes"), std::nullopt, false));
        sheet->setFocusText(QStringLiteral("dips"));
        sheet->save();
        QVERIFY(env.server().waitForRequests(1));
        // Deleting comes before releaseHeld(), so the success answer arrives when its sheet no
        // longer exists.
        delete sheet;
        env.server().releaseHeld();
        env.server().setHeld(false);
        // A later save's answer, which comes after the first one's: by then the first is in.
        env.server().route("PATCH", "/dashboard/widget-instance/wi-2", loopback::Reply::json(400, R"({"message":"No"})"));
        WidgetSettingsSheetController later(env.services());
        WidgetSettingsValues v = values(std::nullopt, std::nullopt, false);
        // A second id gives the later sheet its own route and its own 400 answer.
        v.widgetInstanceId = QStringLiteral("wi-2");
        later.setValues(v);
        later.setFocusText(QStringLiteral("x"));
        later.save();
        QTRY_VERIFY(!later.saving());
        QVERIFY(settle());
        // A refusal shows no toast, so the later save adds none. Any "Saved." line here could only
        // come from the deleted sheet.
        QCOMPARE(toastLines(env.services().toasts()), QStringList());
    }
};

// The class uses Q_OBJECT inside a .cpp, so the .moc include below is needed for its meta-object
// code to be built.
MORVANE_TEST(WidgetSettingsTest)

#include "widget_settings_tests.moc"
