// The row editor: the one-line reading of a row and of a cadence, the patch request as sent, what
// each reply status gives, and the editor's controller against the loopback server (what reaches
// the host on a persisted and on a previewed surface, the conflict, a late answer).

#include "onboarding/onboarding_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "net/http_types.h"
#include "features/onboarding/walker/onboarding_row_patch_api.h"
#include "utils/json.h"
#include "features/onboarding/plans/onboarding_rules_plan_controller.h"
#include "features/onboarding/plans/row_edit/row_edit_controller.h"
#include "features/onboarding/plans/row_edit/row_edit_rules.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {

// Shared by the rig and the status table, so both serve and count the same route.
const char* const kPatchPath = "/onboarding/patch-row";
// The default reply. Its two rows differ only in value, 60 before and 45 after, so a check can
// tell which of them reached the host or a line.
const char* const kRewrite =
    R"({"data":{"patched":{"label":"Reply within","value":45},"previous":{"label":"Reply within","value":60},"summary":"Shorter."}})";

// For literals in this file only: the parse result is dereferenced unchecked, so the text has to
// be valid JSON.
Json rowEditJson(const char* text) { return *json::parse(QByteArray(text)); }

// What a patch gave: "patched | previous | summary", or "error: <what>".
QString patchOutcome(OnboardingRowPatchApi& api)
{
    // Only the surface and the instruction are set; the outcome depends on the reply, not on the
    // row that was asked about.
    RowPatchRequest request;
    request.surface = QStringLiteral("plan-sheet");
    request.instruction = QStringLiteral("make it 45");
    try {
        const RowPatchResult result = await(api.patchRow(request));
        return json::dumpQ(result.patched) + QStringLiteral(" | ") + json::dumpQ(result.previous) + QStringLiteral(" | ") + result.summary;
    } catch (const RowPatchConflictException& e) {
        // Each handler writes its own form, so an expected text in statuses_data also pins which
        // exception type was thrown, not just its message.
        return QStringLiteral("error: ") + QString::fromLatin1(e.what());
    } catch (const RowPatchUnprocessableException& e) {
        return QStringLiteral("error: ") + QString::fromStdString(e.what());
    } catch (const RowPatchFailure& e) {
        return QStringLiteral("error: failure ") + e.message();
    } catch (const HttpFailure& failure) {
        // A failure that carries no status at all reads as "error: http 0".
        return QStringLiteral("error: http %1").arg(failure.statusCode().value_or(0));
    }
}

// An editor wired to the loopback server, with spies on its two outcomes. The member order
// matters: the editor needs the base's env, and the spies take the editor's address, so they are
// built after it and destroyed before it.
struct EditorRig : PagesRig {
    RowEditController editor{env.services()};
    QSignalSpy patched{&editor, &RowEditController::patched};
    QSignalSpy conflicts{&editor, &RowEditController::conflict};

    // The defaults give a persisted surface and a successful rewrite; a test passes only what it
    // changes. The route is set before the editor gets its keys, so a reply is ready whenever the
    // test submits.
    explicit EditorRig(const char* surface = "plan-sheet", int status = 200, const char* reply = kRewrite)
    {
        answer(status, reply);
        editor.setSurface(QString::fromLatin1(surface));
        editor.setSheetId(QStringLiteral("sheet-1"));
        editor.setRowKey(QStringLiteral("reply_window"));
    }
    void answer(int status, const char* reply) { serve("POST", kPatchPath, status, reply); }
    // Opens the panel, types and sends, and waits for the answer.
    void send(const QString& text = QStringLiteral("make it 45"))
    {
        // A panel that is already open is left as it is, so a test may open it first and act
        // before calling send().
        if (!editor.isOpen()) editor.openPanel();
        editor.setInstruction(text);
        editor.submit();
        // Runs the event loop until the answer has been handled. On a timeout the macro leaves
        // this helper, not the calling test, whose own checks then still run.
        QTRY_VERIFY(!editor.submitting());
    }
    int sent() { return count("POST", kPatchPath); }
    // The patched rows that reached the host, compact.
    QStringList reported() const
    {
        // Takes the first argument of each recorded signal, in the order emitted, and keeps only
        // its patched row; previous and summary are dropped.
        QStringList out;
        for (const QList<QVariant>& call : patched) out << json::dumpQ(call.at(0).value<RowPatchResult>().patched);
        return out;
    }
};

} // namespace

// Each slot with a _data partner runs once for every row of that table. Tests that talk to the
// server build their rig inside the slot, so routes, spies and editor state do not carry over from
// one row to the next.
class RowEditTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A plan page makes a fresh editor for each editor item that asks; the item keeps it, and it
    // goes with the item (a row scrolled out of a lazy list takes its editor with it).
    void pageMadeEditorGoesWithItsItem()
    {
        // The holder plays the part of the editor item. The QPointer turns null when the editor is
        // destroyed, which is how the last check can see the deletion.
        PagesRig rig;
        OnboardingRulesPlanController page(rig.env.services());
        auto holder = std::make_unique<QObject>();
        QPointer<RowEditController> editor = page.makeRowEditor(holder.get());
        QVERIFY(editor);
        QCOMPARE(editor->parent(), holder.get());
        // Asking again for the same holder gives another editor, not the first one.
        QVERIFY(page.makeRowEditor(holder.get()) != editor.data());
        // Deleting the holder deletes its QObject children. The page is still alive here, so it is
        // the item and not the page that ends the editor's life.
        holder.reset();
        QVERIFY(!editor);
    }

    void rowLine_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("line");
        // 1440 minutes are 24 hours, hence "daily"; after a label the phrase is led in by
        // "checked", which the cadence alone goes without.
        QTest::newRow("label and cadence") << QByteArray(R"({"label":"Acme","cadenceMinutes":1440})") << "Acme, checked daily";
        QTest::newRow("condition, matters, streams")
            << QByteArray(R"({"condition":"Refund asked","matters":"high","streams":["email","chat"]})") << "Refund asked (high), email, chat";
        // The value and the actions each follow a colon, and the actions are joined by semicolons,
        // where streams use commas.
        QTest::newRow("label, value, actions")
            << QByteArray(R"({"label":"Budget","value":500,"actions":["pause","notify"]})") << "Budget: 500: pause; notify";
        // An empty text still counts as present: severity is not consulted, and no empty brackets
        // are written. Only null or a missing key lets severity in.
        QTest::newRow("an empty matters does not fall back")
            << QByteArray(R"({"condition":"Late invoice","matters":"","severity":"high"})") << "Late invoice";
        QTest::newRow("a null matters falls back") << QByteArray(R"({"condition":"Late invoice","matters":null,"severity":"high"})")
                                                   << "Late invoice (high)";
        QTest::newRow("an absent matters falls back") << QByteArray(R"({"text":"Flag refunds","severity":"low"})") << "Flag refunds (low)";
        // false is a value to show, unlike the empty text in the last row of this table.
        QTest::newRow("a flag value counts") << QByteArray(R"({"label":"Auto reply","value":false})") << "Auto reply: false";
        QTest::newRow("an empty label gives way to the identifier") << QByteArray(R"({"label":"","identifier":"@acme"})") << "@acme";
        QTest::newRow("the cadence alone") << QByteArray(R"({"cadenceMinutes":120})") << "every 2 hours";
        // An entry that is not text, here the 3, is skipped and leaves no gap in the list.
        QTest::newRow("streams alone") << QByteArray(R"({"streams":["email",3,"sms"]})") << "email, sms";
        // An empty value and a cadence of 0 add nothing, not even a separator.
        QTest::newRow("nothing to show") << QByteArray(R"({"value":"","cadenceMinutes":0})") << "";
    }
    void rowLine()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, line);
        QCOMPARE(row_edit::rowLine(*json::parse(row)), line);
    }

    void cadencePhrase_data()
    {
        QTest::addColumn<QByteArray>("minutes");
        QTest::addColumn<QString>("phrase");
        // 90 is not a whole number of hours, so it stays in minutes, while 120 / 60 gives 2 hours.
        QTest::newRow("90") << QByteArray("90") << "every 90 minutes";
        QTest::newRow("120") << QByteArray("120") << "every 2 hours";
        // The largest unit that divides evenly wins: 20160 is 14 days, yet it reads as 2 weeks
        // because 20160 / 10080 = 2.
        QTest::newRow("20160") << QByteArray("20160") << "every 2 weeks";
        // Exactly one unit has its own wording: weekly, daily, every hour, with no "1" in it.
        QTest::newRow("10080") << QByteArray("10080") << "weekly";
        QTest::newRow("2880") << QByteArray("2880") << "every 2 days";
        QTest::newRow("1440") << QByteArray("1440") << "daily";
        QTest::newRow("60") << QByteArray("60") << "every hour";
        // From here on the input is no usable cadence: zero, negative, fractional, or a number
        // written as text. Each gives an empty phrase; nothing is rounded or converted.
        QTest::newRow("0") << QByteArray("0") << "";
        QTest::newRow("-1") << QByteArray("-1") << "";
        QTest::newRow("60.5") << QByteArray("60.5") << "";
        QTest::newRow("a text") << QByteArray(R"("60")") << "";
    }
    void cadencePhrase()
    {
        QFETCH(QByteArray, minutes);
        QFETCH(QString, phrase);
        QCOMPARE(row_edit::cadencePhrase(*json::parse(minutes)), phrase);
    }

    void requestText_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("body");
        // Unset optional fields are left out of the body altogether, not written as null or as
        // empty text.
        QTest::newRow("only what is always written") << false << R"({"surface":"watch-row","instruction":"every hour"})";
        QTest::newRow("every key, in order")
            << true
            << R"({"surface":"watch-row","instruction":"every hour","sheetId":"s","rowKey":"k","row":{"candidateId":"c","label":"Acme"},"rulesRowType":"skip","beat":"decisions-plan"})";
    }
    void requestText()
    {
        QFETCH(bool, full);
        QFETCH(QString, body);
        RowPatchRequest request;
        request.surface = QStringLiteral("watch-row");
        request.instruction = QStringLiteral("every hour");
        if (full) {
            // The optional fields are set in the reverse of the order expected in the body, so the
            // key order can only come from toJson() and not from the order of assignment.
            request.beat = QStringLiteral("decisions-plan");
            request.rulesRowType = QStringLiteral("skip");
            request.row = rowEditJson(R"({"candidateId":"c","label":"Acme"})");
            request.rowKey = QStringLiteral("k");
            request.sheetId = QStringLiteral("s");
        }
        QCOMPARE(json::dumpQ(request.toJson()), body);
    }

    void statuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("a rewrite") << 200 << QByteArray(kRewrite)
                                   << R"({"label":"Reply within","value":45} | {"label":"Reply within","value":60} | Shorter.)";
        // A list where a map belongs and a missing previous both become {}, and a null summary
        // becomes empty text. The call still succeeds.
        QTest::newRow("missing and wrong-kind values")
            << 200 << QByteArray(R"({"data":{"patched":[1],"summary":null}})") << "{} | {} | ";
        // The envelope is stricter than the values inside it: a wrong kind of data, or of body, is
        // a failure even with status 200.
        QTest::newRow("data that is not a map") << 200 << QByteArray(R"({"data":[1]})")
                                                << "error: failure Unexpected data shape from patch-row.";
        QTest::newRow("a body that is not a map") << 200 << QByteArray("[1]") << "error: failure Unexpected response from patch-row.";
        QTest::newRow("400 with a message") << 400 << QByteArray(R"({"message":"No such row."})") << "error: failure No such row.";
        // The body is a list and so has no message to read; the fixed sentence takes its place.
        QTest::newRow("404 without one") << 404 << QByteArray("[]") << "error: failure That change did not go through.";
        QTest::newRow("409") << 409 << QByteArray("{}") << "error: RowPatchConflictException: sheet already approved";
        // Both places hold a message here, and the inner one wins over "outer".
        QTest::newRow("422 with data's message")
            << 422 << QByteArray(R"({"message":"outer","data":{"message":"I cannot set a negative budget."}})")
            << "error: RowPatchUnprocessableException: I cannot set a negative budget.";
        QTest::newRow("422 with the body's message") << 422 << QByteArray(R"({"message":"outer"})")
                                                     << "error: RowPatchUnprocessableException: outer";
        QTest::newRow("422 without one")
            << 422 << QByteArray("{}") << "error: RowPatchUnprocessableException: That change could not be applied. Try rephrasing.";
        // The server's "boom" is not used: the failure arrives as a plain HttpFailure with its
        // status, not as one of the row patch exceptions.
        QTest::newRow("500 passes through") << 500 << QByteArray(R"({"message":"boom"})") << "error: http 500";
    }
    void statuses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        PagesRig rig;
        // Routed straight on the server with the row's own body; no editor takes part, so this
        // checks the API's reading of a reply alone.
        rig.server().route(QStringLiteral("POST"), QString::fromLatin1(kPatchPath), Reply::json(status, body));
        OnboardingRowPatchApi api(rig.env.services().http().sharedEngine());
        QCOMPARE(patchOutcome(api), outcome);
    }

    // What the editor sends: the trimmed instruction with the host's keys, the row snapshot in
    // the host's order; spaces alone send nothing.
    void sends()
    {
        EditorRig rig;
        // The keys are in neither alphabetical nor reverse order, so the comparison of the sent
        // body below would show any sorting on the way.
        RowSnapshot snapshot{rowEditJson(R"({"label":"Reply within","value":60,"cadenceMinutes":5})")};
        rig.editor.setRow(QVariant::fromValue(snapshot));
        rig.editor.openPanel();
        rig.editor.setInstruction(QStringLiteral("   "));
        rig.editor.submit();
        QVERIFY(settle());
        // Nothing was sent and the editor is idle, so the next send() is the first real request.
        QCOMPARE(rig.sent(), 0);
        QVERIFY(!rig.editor.submitting());
        rig.send(QStringLiteral("  make it 45 "));
        // The whole body is compared as text, which covers the trimming, the key order and the
        // absence of the unset rulesRowType and beat.
        QCOMPARE(rig.lastBody("POST", kPatchPath),
                 QStringLiteral(R"({"surface":"plan-sheet","instruction":"make it 45","sheetId":"sheet-1","rowKey":"reply_window","row":{"label":"Reply within","value":60,"cadenceMinutes":5}})"));
        QVERIFY(rig.editor.hasResult());
        // The result is shown in the same one-line reading that rowLine() gives: label, colon,
        // value.
        QCOMPARE(rig.editor.patchedLine(), QStringLiteral("Reply within: 45"));
        QCOMPARE(rig.editor.previousLine(), QStringLiteral("Reply within: 60"));
        QVERIFY(rig.editor.showPrevious());
        QCOMPARE(rig.editor.summary(), QStringLiteral("Shorter."));
        // The controller cuts the text itself, 301 characters to 300, so the limit holds without
        // the view's field.
        rig.editor.setInstruction(QString(301, QLatin1Char('a')));
        QCOMPARE(rig.editor.instruction().size(), 300);
    }

    // How each way out of the preview reaches the host, on both kinds of surface.
    void leaving_data()
    {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("reports");
        QTest::addColumn<bool>("stillOpen");
        // On a persisted surface each way out tried here reports once, even the glyph. On a
        // previewed one only "keep" does, since the other ways drop the proposal.
        QTest::newRow("persisted: Done") << "plan-sheet" << "keep" << 1 << false;
        QTest::newRow("persisted: Edit again") << "decision-rule" << "again" << 1 << true;
        QTest::newRow("persisted: the glyph") << "plan-sheet" << "glyph" << 1 << false;
        QTest::newRow("previewed: Keep") << "watch-row" << "keep" << 1 << false;
        QTest::newRow("previewed: Undo") << "watch-row" << "undo" << 0 << false;
        QTest::newRow("previewed: the glyph") << "watch-row" << "glyph" << 0 << false;
    }
    void leaving()
    {
        QFETCH(QString, surface);
        QFETCH(QString, way);
        QFETCH(int, reports);
        QFETCH(bool, stillOpen);
        EditorRig rig(surface.toLatin1().constData());
        rig.send();
        QVERIFY(rig.editor.hasResult());
        // Made after send(), so it counts only the focus requests that come from leaving the
        // preview.
        QSignalSpy focus(&rig.editor, &RowEditController::focusRequested);
        // "undo" has no branch of its own: it is the final else, closing the panel.
        if (way == QLatin1String("keep")) rig.editor.keep();
        else if (way == QLatin1String("again")) rig.editor.editAgain();
        else if (way == QLatin1String("glyph")) rig.editor.glyphTapped();
        else rig.editor.closePanel();
        QCOMPARE(rig.patched.size(), reports);
        if (reports) QCOMPARE(rig.reported().first(), QStringLiteral(R"({"label":"Reply within","value":45})"));
        QCOMPARE(rig.editor.isOpen(), stillOpen);
        QVERIFY(!rig.editor.hasResult());
        if (stillOpen) {
            // "Edit again" starts over with an empty field and asks for the focus exactly once.
            QCOMPARE(rig.editor.instruction(), QString());
            QCOMPARE(focus.size(), 1);
        }
    }

    // A conflict shows its text under the field, then asks the host to reload; the typed text
    // stays. A refusal of the instruction shows the server's words; anything else one sentence.
    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("conflicts");
        // The expected texts are the controller's own constants, so rewording them there needs no
        // change in this table.
        QTest::newRow("409") << 409 << QByteArray("{}") << RowEditController::kConflictText << 1;
        QTest::newRow("422") << 422 << QByteArray(R"({"data":{"message":"I cannot do that here."}})") << "I cannot do that here." << 0;
        // The API does pass "Bad row." on, as the status table shows; it is the editor that
        // replaces it with its general sentence.
        QTest::newRow("400 keeps its own words out") << 400 << QByteArray(R"({"message":"Bad row."})")
                                                     << RowEditController::kFailedText << 0;
        QTest::newRow("500") << 500 << QByteArray("{}") << RowEditController::kFailedText << 0;
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(int, conflicts);
        EditorRig rig("plan-sheet", status, body.constData());
        QString errorAtConflict;
        // Copies the error at the moment the signal is emitted. Looking only afterwards could not
        // tell whether the text was there before the host was asked to reload.
        QObject::connect(&rig.editor, &RowEditController::conflict, &rig.editor, [&] { errorAtConflict = rig.editor.error(); });
        rig.send(QStringLiteral("make it 45"));
        QVERIFY(rig.editor.isOpen());
        QVERIFY(!rig.editor.hasResult());
        QCOMPARE(rig.editor.error(), error);
        QCOMPARE(rig.editor.instruction(), QStringLiteral("make it 45"));
        QCOMPARE(rig.conflicts.size(), conflicts);
        if (conflicts) QCOMPARE(errorAtConflict, error);
        QCOMPARE(rig.patched.size(), 0);
    }

    // "Cancel" while the request runs: a stored rewrite still reaches the host; a proposal does
    // not, and the next opening starts clean.
    void lateAnswer_data()
    {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<int>("reports");
        QTest::newRow("persisted") << "plan-sheet" << 1;
        QTest::newRow("previewed") << "watch-row" << 0;
    }
    void lateAnswer()
    {
        QFETCH(QString, surface);
        QFETCH(int, reports);
        EditorRig rig(surface.toLatin1().constData());
        // Held before the submit, so the answer cannot arrive before the panel is closed.
        rig.server().setHeld(true);
        rig.editor.openPanel();
        rig.editor.setInstruction(QStringLiteral("make it 45"));
        rig.editor.submit();
        // The request must have reached the server before the panel closes; otherwise this would
        // test a request that was never sent.
        QVERIFY(rig.server().waitForRequests(1));
        QVERIFY(rig.editor.submitting());
        rig.editor.closePanel();
        rig.server().setHeld(false);
        QTRY_COMPARE(rig.server().heldCount(), 1);
        // Only now does the answer go out, to an editor whose panel is already closed.
        rig.server().releaseHeld();
        QTRY_VERIFY(!rig.editor.submitting());
        QCOMPARE(rig.patched.size(), reports);
        QVERIFY(!rig.editor.hasResult());
        // Opening again must neither bring up the late rewrite nor report it a second time.
        rig.editor.openPanel();
        QVERIFY(!rig.editor.hasResult());
        QCOMPARE(rig.patched.size(), reports);
    }

    // The glyph's opacity, and a disabled editor that cannot open.
    void glyph_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("touch");
        QTest::addColumn<bool>("hovering");
        QTest::addColumn<double>("opacity");
        // Away from the pointer the glyph is invisible on a desktop but faint on touch, where
        // there is no hover to reveal it. Disabled overrides both.
        QTest::newRow("desktop, away") << false << false << false << 0.0;
        QTest::newRow("desktop, hovered") << false << false << true << 1.0;
        QTest::newRow("touch, away") << false << true << false << 0.45;
        QTest::newRow("disabled, hovered") << true << false << true << 0.0;
        QTest::newRow("disabled on touch") << true << true << false << 0.0;
    }
    void glyph()
    {
        QFETCH(bool, disabled);
        QFETCH(bool, touch);
        QFETCH(bool, hovering);
        QFETCH(double, opacity);
        EditorRig rig;
        rig.editor.setDisabled(disabled);
        rig.editor.setIsTouch(touch);
        rig.editor.setHovering(hovering);
        QCOMPARE(rig.editor.glyphOpacity(), opacity);
        // A long press opens the panel unless the editor is disabled.
        rig.editor.longPressed();
        QCOMPARE(rig.editor.isOpen(), !disabled);
        // An open panel shows the glyph in full whatever the pointer does: the "touch, away" row
        // goes from 0.45 to 1.0 here.
        if (!disabled) QCOMPARE(rig.editor.glyphOpacity(), 1.0);
    }
};

MORVANE_TEST(RowEditTest)

#include "row_edit_tests.moc"
