// The plan sheet page's controller with the fake clock: the polls while the server works the
// sheets out, the cards' rules (ladder, chips, bindings, routines, pillars, goal chips, the
// locked-in line), the edits and answers sent with an approval, row rewrites and conflicts, and
// the hand-off once every sheet is approved.

#include "support/sent_requests.h"
#include "onboarding/plans/plan_sheets_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/onboarding/plans/onboarding_plan_sheet_controller.h"
#include "features/onboarding/plans/plan_sheet_rules.h"
#include "features/onboarding/walker/onboarding_row_patch_api.h"
#include "utils/json.h"
#include "features/onboarding/plans/row_edit/row_edit_controller.h"

#include <QSignalSpy>
#include <QTest>

using Sheets = OnboardingPlanSheetController;

namespace {

// The server path of the read. The page's own route has the same text by default, but approvals()
// opens the page on another route while this path stays the same.
const char* const kSheetsPath = "/onboarding/plan-sheets";

// The first sheet has two unanswered questions, so it cannot be approved until both are answered;
// the second has none and can be approved at once. The first title equals the name of goal g1 in
// the rig's goal list, so only g2 is left to become a goal chip.
const char* const kTwoSheets = R"({"data":{"status":"ready","sheets":[
  {"sheetId":"goal:g1","title":"Reply drafting plan","goalIds":["g1","g2"],
   "rows":[{"key":"reply_window","type":"threshold","label":"Within","value":60,"editableKeys":["value"]},
           {"key":"channel","type":"choice","label":"Channel","value":"WhatsApp","editableKeys":["value"]}],
   "questions":[{"key":"ads","label":"Ads?","kind":"budget"},
                {"key":"auto","label":"Send?","kind":"choice","options":["Ask first","Send"]}]},
  {"sheetId":"content:weekly","template":"content-plan","title":"Weekly content plan","goalIds":["g3"],
   "rows":[{"key":"voice","type":"text","label":"Voice","value":"Warm"}],"questions":[]}]}})";

// Holds the page in its loading body and keeps it polling until a test serves something else.
const char* const kGenerating = R"({"data":{"status":"generating","sheets":[]}})";

// The parse result is dereferenced unchecked, so the text must be valid JSON.
Json sheetJson(const char* text) { return *json::parse(QByteArray(text)); }

// The page's entries as "kind:sheet[:row key]" with "^" before one that leaves a gap above.
QString sheetEntriesText(PlanSheetEntriesModel& entries)
{
    // Indexed by the entry kind's number, so the words must stand in the order of the model's
    // kinds.
    static const char* const kinds[] = {"head", "row", "foot", "approved"};
    QStringList out;
    for (int i = 0; i < entries.rowCount(); ++i) {
        const QModelIndex at = entries.index(i);
        // An entry whose sheet is not a PlanSheetState prints as "?", so a broken entry shows in
        // the compared text instead of crashing the test.
        const auto* state = qobject_cast<PlanSheetState*>(entries.data(at, PlanSheetEntriesModel::SheetRole).value<QObject*>());
        const int kind = entries.data(at, PlanSheetEntriesModel::EntryKindRole).toInt();
        QString text = QLatin1String(kinds[kind]) + QLatin1Char(':') + (state ? state->sheetId() : QStringLiteral("?"));
        if (kind == PlanSheetEntriesModel::Row) text += QLatin1Char(':') + entries.data(at, PlanSheetRowsModel::KeyRole).toString();
        if (entries.data(at, PlanSheetEntriesModel::GapAboveRole).toBool()) text.prepend(QLatin1Char('^'));
        out << text;
    }
    return out.join(QLatin1Char(' '));
}

PlanSheet sheetOf(const char* text) { return PlanSheet::fromJson(sheetJson(text)); }

// The constructor only routes replies; the page is made later by open(), so a test can replace a
// reply first, as readOutcomes() does. The page is a member of the derived struct and so is
// destroyed before the base that holds the services and the server.
struct SheetPageRig : PlanSheetsRig {
    std::unique_ptr<Sheets> page;
    explicit SheetPageRig(const QByteArray& sheets = kTwoSheets, const char* at = "/onboarding/plan-sheets")
        : PlanSheetsRig(at)
    {
        serveBytes("GET", kSheetsPath, 200, sheets);
        // Goals g3 and g9 are missing here, so they stand for ids without a known name. g4 has a
        // name but belongs to none of the default sheets.
        serve("GET", "/goals", 200, R"({"data":[{"id":"g1","name":"Reply drafting plan"},{"id":"g2","name":"Open the second shop"},
                                               {"id":"g4","name":"Win the market"}]})");
        // Both approvals answer with the same time, which the page shows as "Locked in on 5 Mar."
        serve("POST", "/onboarding/plan-sheets/goal:g1/approve", 200, R"({"data":{"approved":true,"approvedAt":"2026-03-05T10:00:00"}})");
        serve("POST", "/onboarding/plan-sheets/content:weekly/approve", 200, R"({"data":{"approved":true,"approvedAt":"2026-03-05T10:00:00"}})");
    }
    // Makes the page, starts it and runs the event loop until the wanted body shows. Running out
    // of time only prints a warning, so the test's own checks have to catch it. Loading may hold
    // before the first reply is in, which is why the polling tests go on to wait for generating().
    Sheets& open(Sheets::Body until = Sheets::Body::Plan)
    {
        page = std::make_unique<Sheets>(env.services());
        page->start();
        if (!QTest::qWaitFor([&] { return page->body() == until; }, 10000)) qWarning("the page did not come to its body");
        return *page;
    }
    int reads() { return count("GET", kSheetsPath); }
    // Moves the fake clock only. The limits of qWaitFor and the QTRY checks run on real time.
    void advance(int ms) { env.clock().advance(std::chrono::milliseconds(ms)); }
    // The id must be one the page has, since the lookup is dereferenced. A reload or a retry
    // replaces states, so a reference kept from here ends with them; ask again afterwards.
    PlanSheetState& sheet(const char* id) { return *page->sheet(QString::fromLatin1(id)); }
    // Rows are counted within the sheet's own model, without the head: "channel" is row 1 here but
    // entry 2 in the page's list.
    QVariant rowData(const char* id, int row, int role)
    {
        PlanSheetRowsModel* rows = sheet(id).rows();
        return rows->data(rows->index(row), role);
    }
    // Approves and waits for the answer; the body sent.
    QString approve(const char* id, const char* encoded)
    {
        // Callers pass the id with its colon plain, because the server finds requests by their
        // decoded path.
        const QString path = QStringLiteral("/onboarding/plan-sheets/") + QString::fromLatin1(encoded) + QStringLiteral("/approve");
        // Taken before the call so that an approval which sends nothing returns "-" and not the
        // body of an earlier one; approvals() posts to the same path three times.
        const int before = server().count(QStringLiteral("POST"), path);
        page->approve(QString::fromLatin1(id));
        // Relies on the sheet being marked as approving by the time approve() returns; otherwise
        // the wait would end before the request is out. The sheet is looked up again on each
        // check.
        if (!QTest::qWaitFor([&] { return !sheet(id).approving(); }, 10000)) return QStringLiteral("still approving");
        if (server().count(QStringLiteral("POST"), path) == before) return QStringLiteral("-");
        return QString::fromUtf8(server().requestsTo(QStringLiteral("POST"), path).last().body);
    }
};

} // namespace

class PlanSheetPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ladder_data()
    {
        QTest::addColumn<QByteArray>("params");
        QTest::addColumn<QStringList>("lines");
        // Steps come out by key, not in the order given. Each value is day, channel and tone
        // between bars: "1|email|polite" becomes day 1, a friendly reminder, by email. "7||urgent"
        // has no channel, so its line has no "by".
        QTest::newRow("three steps")
            << QByteArray(R"({"step3":"7||urgent","step1":"1|email|polite","step2":"3|WhatsApp|firm"})")
            << QStringList{"Day 1: a friendly reminder by email", "Day 3: a firmer nudge by WhatsApp", "Day 7: an urgent follow-up"};
        // step2 names no day and gives no line. step1 is the bare number 2 and reads as day 2 with
        // neither channel nor tone. The tone "Gentle" is not one of the reworded ones above and
        // goes in as it is, in lower case.
        QTest::newRow("a step without a day, plain text order")
            << QByteArray(R"({"step2":"|email|polite","step10":"5|sms|Gentle","step1":2})")
            << QStringList{"Day 2: a reminder", "Day 5: a gentle reminder by sms"};
        QTest::newRow("none") << QByteArray("null") << QStringList{};
    }
    void ladder()
    {
        QFETCH(QByteArray, params);
        QFETCH(QStringList, lines);
        const Json value = *json::parse(params);
        // A JSON null is handed over as no params at all, the way a row without the field would
        // be.
        QCOMPARE(plan_sheet::ladderLines(value.is_null() ? std::nullopt : std::optional<Json>(value)), lines);
    }

    void cardRules()
    {
        // Writes each chip as its text, with "*" when it is selected and "+" when it can be
        // tapped.
        const auto chipTexts = [](const char* row) {
            QStringList out;
            for (const plan_sheet::Chip& chip : plan_sheet::choiceChips(PlanSheetRow::fromJson(sheetJson(row))))
                out << chip.text + (chip.selected ? QStringLiteral("*") : QString()) + (chip.tappable ? QStringLiteral("+") : QString());
            return out.join(QLatin1Char(','));
        };
        // The current value comes first, selected and not tappable; the alternatives can be tapped
        // because "value" is among the editable keys.
        QCOMPARE(chipTexts(R"({"key":"channel","value":"WhatsApp","editableKeys":["value"]})"), QStringLiteral("WhatsApp*,email+,LinkedIn+"));
        // This row has no alternatives to offer, so its value is its only chip.
        QCOMPARE(chipTexts(R"({"key":"tone","value":"Friendly and direct"})"), QStringLiteral("Friendly and direct*"));
        // Without editable keys the alternatives are still shown, but none of them can be tapped.
        QCOMPARE(chipTexts(R"({"key":"primary_channel","value":"Email"})"), QStringLiteral("Email*,organic social,paid ads"));

        // A binding counts as settled when it names one thing; a choice between two, or only
        // blanks, does not.
        QVERIFY(plan_sheet::bindingSettled(QStringLiteral("hello@demobakery.in")));
        QVERIFY(!plan_sheet::bindingSettled(QStringLiteral("Gmail or Outlook")));
        QVERIFY(!plan_sheet::bindingSettled(QStringLiteral("   ")));

        // Only the full three-part form is reworded. With a part missing the text stays as it
        // came, bars included, so nothing is lost. With the flag off, only the first letter
        // changes.
        QCOMPARE(plan_sheet::routineText(QStringLiteral("weekly|Friday|a story"), true), QStringLiteral("On Friday: a story"));
        QCOMPARE(plan_sheet::routineText(QStringLiteral("weekly|Friday"), true), QStringLiteral("weekly|Friday"));
        QCOMPARE(plan_sheet::routineText(QStringLiteral("check the inbox"), false), QStringLiteral("Check the inbox"));

        const PlanSheet content = sheetOf(R"({"template":"content-plan","title":"Weekly","goalIds":["g1"]})");
        const PlanSheet generic = sheetOf(R"({"title":"Weekly","goalIds":["g1"]})");
        // The value is a text, a bar and a list of goal ids. On a content plan the ids are
        // trimmed, the empty one after the last comma is dropped, and g1 goes because the sheet
        // itself already has it, which leaves g2. On a generic sheet the bar means nothing and the
        // text stays whole.
        const PlanSheetRow pillar = PlanSheetRow::fromJson(sheetJson(R"({"key":"pillar_1","value":"Seasonal bakes| g1, g2 ,"})"));
        QCOMPARE(plan_sheet::textRow(pillar, content).text, QStringLiteral("Seasonal bakes"));
        QCOMPARE(plan_sheet::textRow(pillar, content).goalIds, QStringList{"g2"});
        QCOMPARE(plan_sheet::textRow(pillar, generic).text, QStringLiteral("Seasonal bakes| g1, g2 ,"));
        QVERIFY(plan_sheet::textRow(pillar, generic).goalIds.isEmpty());

        const PlanSheet titled = sheetOf(R"({"title":"Grow the newsletter","goalIds":["g1","g2","gx"]})");
        // The name of g1 equals the title once blanks and letter case are set aside, so it would
        // only repeat it; gx has no known name. That leaves g2.
        QCOMPARE(plan_sheet::titleGoalNames(titled, {{"g1", " grow THE newsletter "}, {"g2", "Open a shop"}}), QStringList{"Open a shop"});

        // The day loses its leading zero and fractions of a second are accepted. A time that is
        // missing or cannot be read leaves the date out instead of showing the raw text.
        QCOMPARE(plan_sheet::lockedInLine(QStringLiteral("2026-03-05T10:00:00")), QStringLiteral("Locked in on 5 Mar."));
        QCOMPARE(plan_sheet::lockedInLine(QStringLiteral("2026-12-24T09:30:00.250")), QStringLiteral("Locked in on 24 Dec."));
        QCOMPARE(plan_sheet::lockedInLine(QStringLiteral("soon")), QStringLiteral("Locked in."));
        QCOMPARE(plan_sheet::lockedInLine(std::nullopt), QStringLiteral("Locked in."));
    }

    // Polls every 4 s while the server works, one wait at a time; a failed poll keeps polling;
    // once the sheets are there polling stops.
    void polls()
    {
        SheetPageRig rig(kGenerating);
        PlanDebugLines lines;
        // A read counts when the server sees it; the checks after one wait until the client has
        // read its reply too (the reply crosses the network thread, which settle() alone does
        // not wait for).
        SentRequests sent(rig.server(), rig.env.services().http());
        Sheets& page = rig.open(Sheets::Body::Loading);
        QTRY_COMPARE(rig.reads(), 1);
        QTRY_VERIFY(page.generating());
        QVERIFY(settle());
        // Exactly one wait is pending: a second one would double the reads from here on.
        QCOMPARE(rig.env.clock().pendingDelays(), 1);
        // One millisecond short of the interval must not read, and the next one must, which pins
        // the wait at exactly 4000 ms.
        rig.advance(3999);
        QVERIFY(settle());
        QCOMPARE(rig.reads(), 1);
        rig.advance(1);
        QTRY_COMPARE(rig.reads(), 2);
        QVERIFY(sent.settleAnswered());
        QCOMPARE(rig.env.clock().pendingDelays(), 1);
        // Replaced only once the second reply has been read, so the failure falls on the third
        // read alone.
        rig.serve("GET", kSheetsPath, 500, "{}");
        rig.advance(4000);
        QTRY_COMPARE(rig.reads(), 3);
        QTRY_COMPARE(lines.starting(QStringLiteral("[PlanSheetPage] poll error (non-fatal): ")),
                     QStringList{QStringLiteral("[PlanSheetPage] poll error (non-fatal): badResponse, status 500")});
        // A failed poll leaves the loading body up. The same status on the very first read shows
        // the load error instead, as readOutcomes() checks.
        QCOMPARE(page.body(), Sheets::Body::Loading);
        rig.serveBytes("GET", kSheetsPath, 200, kTwoSheets);
        // The next wait must be pending before the clock moves. Advancing earlier would pass the
        // 4000 ms with nothing waiting on them, and the fourth read would not come.
        QTRY_COMPARE(rig.env.clock().pendingDelays(), 1);
        rig.advance(4000);
        QTRY_COMPARE(page.body(), Sheets::Body::Plan);
        QCOMPARE(page.sheets().size(), 2);
        // Three intervals' worth of time: any wait left over would show as a fifth read.
        rig.advance(12000);
        QVERIFY(settle());
        QCOMPARE(rig.reads(), 4);
        // A late "generating" (a reload after a conflict) leaves the sheets.
        rig.serveBytes("GET", kSheetsPath, 200, kGenerating);
        page.reloadAfterConflict(QStringLiteral("goal:g1"));
        QTRY_COMPARE(rig.reads(), 5);
        QVERIFY(sent.settleAnswered());
        QCOMPARE(page.body(), Sheets::Body::Plan);
        QCOMPARE(page.sheets().size(), 2);
        // Two more intervals: the "generating" reply to the reload must not start the polling
        // again while sheets are shown.
        rig.advance(8000);
        QVERIFY(settle());
        QCOMPARE(rig.reads(), 5);
    }

    void readOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("body");
        QTest::newRow("409: no goals") << 409 << int(Sheets::Body::NoGoals);
        QTest::newRow("404: the load error") << 404 << int(Sheets::Body::LoadError);
        QTest::newRow("500: the load error") << 500 << int(Sheets::Body::LoadError);
    }
    void readOutcomes()
    {
        QFETCH(int, status);
        QFETCH(int, body);
        SheetPageRig rig;
        // Replaces the reply the rig's constructor routed, before open() makes the first read.
        rig.serve("GET", kSheetsPath, status, R"({"message":"x"})");
        Sheets& page = rig.open(Sheets::Body(body));
        QCOMPARE(int(page.body()), body);
        // Long enough for two polls. A first read that failed is not repeated by itself.
        rig.advance(8000);
        QVERIFY(settle());
        QCOMPARE(rig.reads(), 1);
    }

    // A page closed while it polls: its wait ends without a read.
    void closedWhilePolling()
    {
        SheetPageRig rig(kGenerating);
        rig.open(Sheets::Body::Loading);
        QTRY_VERIFY(rig.page->generating());
        // Destroys the page while it is still generating. The clock then passes the poll's time,
        // so a wait that outlived the page would show as a second read.
        rig.page.reset();
        rig.advance(4000);
        QVERIFY(settle());
        QCOMPARE(rig.reads(), 1);
        QCOMPARE(rig.env.clock().pendingDelays(), 0);
    }

    // What a budget question sends for each choice and amount.
    void budget_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("answer");
        // Separators are taken out of the amount: "5,000" is sent as yes:5000.
        QTest::newRow("yes with separators") << "" << 1 << "5,000" << "yes:5000";
        // Without an amount the answer is a bare "yes", with no colon after it.
        QTest::newRow("yes without an amount") << "" << 1 << "" << "yes";
        // An amount typed next to "no" is not sent.
        QTest::newRow("not for now") << "" << 0 << "500" << "no";
        // A choice of -1 leaves the seeded answer untouched. The decimals are cut, not rounded:
        // 1500.75 goes out as 1500, where rounding would give 1501.
        QTest::newRow("a seeded decimal") << "yes:1500.75" << -1 << "" << "yes:1500";
        QTest::newRow("seeded no") << "no" << -1 << "" << "no";
    }
    void budget()
    {
        QFETCH(QString, seed);
        QFETCH(int, choice);
        QFETCH(QString, amount);
        QFETCH(QString, answer);
        // An empty seed leaves the answer key out entirely, so the question loads as unanswered.
        const QByteArray answerJson = seed.isEmpty() ? QByteArray() : QByteArray(",\"answer\":\"") + seed.toUtf8() + '"';
        const QByteArray sheets = R"({"data":{"sheets":[{"sheetId":"goal:g1","title":"T","rows":[],"questions":[{"key":"ads","label":"Ads?","kind":"budget")"
                                  + answerJson + "}]}]}}";
        SheetPageRig rig(sheets);
        rig.open();
        PlanSheetState& sheet = rig.sheet("goal:g1");
        // A seeded answer already counts, so such a sheet can be approved at once; an unseeded one
        // has to wait for a choice.
        QCOMPARE(sheet.canApprove(), !seed.isEmpty());
        if (choice >= 0) sheet.chooseBudget(QStringLiteral("ads"), choice == 1);
        // The amount sits in a text holder of its own inside the question's map; setting its text
        // stands for typing in the field.
        if (!amount.isEmpty()) sheet.questions().first().toMap().value("amount").value<FormTextHolder*>()->setText(amount);
        QVERIFY(sheet.canApprove());
        const QString sent = rig.approve("goal:g1", "goal:g1");
        // The comparison includes the quotes, so the answer has to go out as a JSON string.
        QCOMPARE(json::dumpQ(sheetJson(sent.toUtf8().constData())["questions"][0]["answer"]), QLatin1Char('"') + answer + QLatin1Char('"'));
    }

    // The threshold edit: Enter takes a number, a cleared field keeps the value, and a number
    // typed just before "Approve plan" is sent.
    void threshold_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("sent");
        QTest::newRow("45 by Enter") << "45" << true << "45";
        QTest::newRow("a cleared field") << "" << true << "60";
        // This row never commits the edit. The field is still open when the approval is asked for,
        // and the approval has to take the typed number with it.
        QTest::newRow("45 and Approve at once") << "45" << false << "45";
    }
    void threshold()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, sent);
        SheetPageRig rig;
        rig.open();
        PlanSheetState& sheet = rig.sheet("goal:g1");
        sheet.startEdit(QStringLiteral("reply_window"));
        QVERIFY(rig.rowData("goal:g1", 0, PlanSheetRowsModel::EditingRole).toBool());
        // The edit starts from the current value, so clearing the field is a change of its own;
        // the second row checks that it falls back to 60.
        QCOMPARE(sheet.editText()->text(), QStringLiteral("60"));
        sheet.editText()->setText(typed);
        if (enter) {
            sheet.commitEdit();
            QVERIFY(!rig.rowData("goal:g1", 0, PlanSheetRowsModel::EditingRole).toBool());
            QCOMPARE(rig.rowData("goal:g1", 0, PlanSheetRowsModel::ValueTextRole).toString(), sent);
        }
        sheet.chooseBudget(QStringLiteral("ads"), false);
        // One of the two questions is still open, and each of them needs an answer before the
        // sheet can be approved.
        QVERIFY(!sheet.canApprove());
        sheet.answer(QStringLiteral("auto"), QStringLiteral("Ask first"));
        QVERIFY(sheet.canApprove());
        const Json body = sheetJson(rig.approve("goal:g1", "goal:g1").toUtf8().constData());
        QCOMPARE(json::dumpQ(body["rows"][0]["value"]), sent);
        // The field holds text, but the number must go back as the integer it came as.
        QVERIFY(body["rows"][0]["value"].is_number_integer());
    }

    // A choice chip changes the value only where it may; the next approval sends the rewrite a row
    // editor stored, and an empty rewrite changes nothing.
    void rowChanges()
    {
        SheetPageRig rig;
        rig.open();
        PlanSheetState& sheet = rig.sheet("goal:g1");
        sheet.chooseValue(QStringLiteral("channel"), QStringLiteral("email"));
        QCOMPARE(rig.rowData("goal:g1", 1, PlanSheetRowsModel::ValueTextRole).toString(), QStringLiteral("email"));
        RowPatchResult rewrite;
        rewrite.patched = sheetJson(R"({"key":"reply_window","type":"threshold","label":"Within","value":30,"editableKeys":["value"]})");
        rig.page->applyRowPatch(QStringLiteral("goal:g1"), QStringLiteral("reply_window"), QVariant::fromValue(rewrite));
        // A result without a patched row must leave the "email" chosen above in place.
        rig.page->applyRowPatch(QStringLiteral("goal:g1"), QStringLiteral("channel"), QVariant::fromValue(RowPatchResult()));
        // The sheet has no row of that key, so the rewrite is dropped. The body compared below
        // shows that no third row was added.
        rig.page->applyRowPatch(QStringLiteral("goal:g1"), QStringLiteral("gone"), QVariant::fromValue(rewrite));
        QCOMPARE(rig.rowData("goal:g1", 0, PlanSheetRowsModel::ValueTextRole).toString(), QStringLiteral("30"));
        sheet.chooseBudget(QStringLiteral("ads"), false);
        sheet.answer(QStringLiteral("auto"), QStringLiteral("Send"));
        // The approval sends whole rows: the rewritten one as the editor gave it, the other with
        // the chip's value. Both answers travel inside their questions.
        QCOMPARE(rig.approve("goal:g1", "goal:g1"),
                 QStringLiteral(R"({"rows":[{"key":"reply_window","type":"threshold","label":"Within","value":30,"editableKeys":["value"]},)"
                                R"({"key":"channel","type":"choice","label":"Channel","value":"email","editableKeys":["value"]}],)"
                                R"("questions":[{"key":"ads","label":"Ads?","kind":"budget","answer":"no"},)"
                                R"({"key":"auto","label":"Send?","kind":"choice","options":["Ask first","Send"],"answer":"Send"}]})"));
    }

    // A conflict reloads only its own sheet: the other keeps its edits; the dropped state goes
    // with its fields, once.
    void conflictReload()
    {
        SheetPageRig rig;
        rig.open();
        // The reference is kept across the reload on purpose. It stays valid only because this
        // sheet is not the one replaced, and the address comparison below proves that.
        PlanSheetState& kept = rig.sheet("goal:g1");
        kept.chooseBudget(QStringLiteral("ads"), true);
        kept.questions().first().toMap().value("amount").value<FormTextHolder*>()->setText(QStringLiteral("900"));
        kept.chooseValue(QStringLiteral("channel"), QStringLiteral("LinkedIn"));
        // A guarded pointer turns null when the state is destroyed, so the test can watch it go
        // without touching freed memory.
        QPointer<PlanSheetState> replaced = rig.page->sheet(QStringLiteral("content:weekly"));
        // Noted before the reload, because the state can no longer be asked for its holders once
        // it is gone.
        QList<QPointer<QObject>> holders;
        for (QObject* holder : replaced->textHolders()) holders << holder;
        rig.page->reloadAfterConflict(QStringLiteral("content:weekly"));
        QTRY_VERIFY(!replaced);
        for (const QPointer<QObject>& holder : holders) QVERIFY(!holder);
        QCOMPARE(rig.page->sheets().size(), 2);
        QCOMPARE(rig.page->sheet(QStringLiteral("goal:g1")), &kept);
        QCOMPARE(rig.rowData("goal:g1", 1, PlanSheetRowsModel::ValueTextRole).toString(), QStringLiteral("LinkedIn"));
        QVERIFY(kept.questions().first().toMap().value("budgetYes").toBool());
        // A full retry makes every state afresh.
        QPointer<PlanSheetState> old = &kept;
        // The server still sends the first reply, so the fresh states lose the edits and "channel"
        // is back at WhatsApp. From here on the reference taken at the top no longer names a live
        // object, which is why the sheet is looked up again.
        rig.page->retry();
        QTRY_VERIFY(!old);
        QCOMPARE(rig.rowData("goal:g1", 1, PlanSheetRowsModel::ValueTextRole).toString(), QStringLiteral("WhatsApp"));
    }

    // The page's list: heads, rows and feet, the rows' roles and changes passed on; an approved
    // sheet folds into one entry, and a conflict reload remakes only its own sheet's entries.
    void entries()
    {
        SheetPageRig rig;
        rig.open();
        // The goal names come in on their own read, and change every row once.
        QTRY_COMPARE(rig.sheet("goal:g1").goalChips(), QStringList{"Open the second shop"});
        PlanSheetEntriesModel& entries = *rig.page->entries();
        // Each open sheet gives a head, its rows and a foot; only the second sheet's head has a
        // gap above it.
        QCOMPARE(sheetEntriesText(entries), QStringLiteral("head:goal:g1 row:goal:g1:reply_window row:goal:g1:channel foot:goal:g1 "
                                                           "^head:content:weekly row:content:weekly:voice foot:content:weekly"));
        QCOMPARE(entries.data(entries.index(1), PlanSheetRowsModel::FirstRole).toBool(), true);
        QCOMPARE(entries.data(entries.index(2), PlanSheetRowsModel::FirstRole).toBool(), false);
        // A head has no row behind it, so the rows' roles answer empty there and the row editor is
        // null.
        QCOMPARE(entries.data(entries.index(0), PlanSheetRowsModel::ChipsRole).toList(), QVariantList());
        QVERIFY(!entries.data(entries.index(0), PlanSheetEntriesModel::RowEditorRole).value<QObject*>());
        // The head takes entry 0, so entry 2 is the sheet's row 1. The list hands out the sheet's
        // own editor, not one it made itself.
        QCOMPARE(entries.data(entries.index(2), PlanSheetEntriesModel::RowEditorRole).value<QObject*>(),
                 static_cast<QObject*>(rig.sheet("goal:g1").rowEditor(1)));

        // Set up only after the goal names are in; their change to the rows would otherwise be
        // counted here.
        QSignalSpy changed(&entries, &QAbstractItemModel::dataChanged);
        rig.sheet("goal:g1").chooseValue(QStringLiteral("channel"), QStringLiteral("email"));
        // One chip gives one signal, for that entry alone, so the rest of the list is not
        // refreshed.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.first().at(1).toModelIndex().row(), 2);
        QCOMPARE(entries.data(entries.index(2), PlanSheetRowsModel::ValueTextRole).toString(), QStringLiteral("email"));

        rig.approve("content:weekly", "content:weekly");
        QCOMPARE(sheetEntriesText(entries),
                 QStringLiteral("head:goal:g1 row:goal:g1:reply_window row:goal:g1:channel foot:goal:g1 ^approved:content:weekly"));
        QPointer<PlanSheetState> replaced = rig.page->sheet(QStringLiteral("goal:g1"));
        // The served reply still lists content:weekly as not approved. Its entry staying folded
        // shows that the reload takes only the named sheet from the reply.
        rig.page->reloadAfterConflict(QStringLiteral("goal:g1"));
        QTRY_VERIFY(!replaced);
        QCOMPARE(entries.data(entries.index(0), PlanSheetEntriesModel::SheetRole).value<QObject*>(),
                 static_cast<QObject*>(rig.page->sheet(QStringLiteral("goal:g1"))));
        // The "email" chosen before the conflict is dropped together with the old state.
        QCOMPARE(entries.data(entries.index(2), PlanSheetRowsModel::ValueTextRole).toString(), QStringLiteral("WhatsApp"));
        QCOMPARE(sheetEntriesText(entries),
                 QStringLiteral("head:goal:g1 row:goal:g1:reply_window row:goal:g1:channel foot:goal:g1 ^approved:content:weekly"));
        changed.clear();
        rig.sheet("goal:g1").chooseValue(QStringLiteral("channel"), QStringLiteral("LinkedIn"));
        // A single signal shows that the new state is connected once, and that the replaced one no
        // longer reports to the list.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 2);
    }

    // A row's editor is its sheet's, not its view's: what it stores reaches the sheet with no view
    // holding it (a row scrolled away), a conflict reloads that sheet, and an approved sheet's
    // editors are disabled.
    void rowEditors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("cancelFirst");
        QTest::newRow("rewrite, then Done") << 200 << false;
        // Cancelling closes the panel but does not call the request back: the rewrite still lands,
        // without keep().
        QTest::newRow("rewrite arriving after Cancel") << 200 << true;
        QTest::newRow("conflict") << 409 << false;
    }
    void rowEditors()
    {
        QFETCH(int, status);
        QFETCH(bool, cancelFirst);
        SheetPageRig rig;
        rig.serve("POST", "/onboarding/patch-row", status,
                  status == 200 ? R"({"data":{"patched":{"key":"reply_window","type":"threshold","label":"Within","value":30,"editableKeys":["value"]}}})"
                                : R"({"message":"locked"})");
        rig.open();
        // A conflict reloads the sheet, which replaces its editors: the one asked here may be gone
        // by then, so what it showed is read as it tells the conflict.
        QPointer<RowEditController> editor = rig.sheet("goal:g1").rowEditor(0);
        QVERIFY(editor);
        QString conflictError;
        // The editor is also the connection's context, so the lambda and the plain pointer in it
        // are dropped when the editor is destroyed.
        connect(editor, &RowEditController::conflict, editor, [&conflictError, shown = editor.data()] { conflictError = shown->error(); });
        // Asking twice gives the same editor, so its state lives on between views. An index past
        // the sheet's two rows gives null.
        QCOMPARE(rig.sheet("goal:g1").rowEditor(0), editor);
        QVERIFY(!rig.sheet("goal:g1").rowEditor(2));
        editor->openPanel();
        editor->setInstruction(QStringLiteral("make it 30"));
        editor->submit();
        // Called before the event loop runs again, so the reply cannot have come in yet.
        if (cancelFirst) editor->closePanel();
        QTRY_COMPARE(rig.count("POST", "/onboarding/patch-row"), 1);
        QCOMPARE(rig.lastBody("POST", "/onboarding/patch-row"),
                 QStringLiteral(R"({"surface":"plan-sheet","instruction":"make it 30","sheetId":"goal:g1","rowKey":"reply_window"})"));
        // An editor already destroyed by the reload counts as finished too; without the null check
        // the conflict row could touch a deleted object.
        QTRY_VERIFY(!editor || !editor->submitting());
        if (status == 409) {
            QCOMPARE(conflictError, QString::fromLatin1(RowEditController::kConflictText));
            // The second read is the reload the conflict asked for. The test ends here because the
            // steps below need an editor that is still there.
            QTRY_COMPARE(rig.reads(), 2);
            return;
        }
        if (!cancelFirst) {
            QVERIFY(editor->hasResult());
            // A rewrite that has arrived is only shown in the panel. The sheet keeps 60 until
            // keep() hands it over.
            QCOMPARE(rig.rowData("goal:g1", 0, PlanSheetRowsModel::ValueTextRole).toString(), QStringLiteral("60"));
            editor->keep();
        }
        QCOMPARE(rig.rowData("goal:g1", 0, PlanSheetRowsModel::ValueTextRole).toString(), QStringLiteral("30"));
        QVERIFY(!editor->disabled());
        rig.sheet("goal:g1").chooseBudget(QStringLiteral("ads"), false);
        rig.sheet("goal:g1").answer(QStringLiteral("auto"), QStringLiteral("Send"));
        QVERIFY(rig.approve("goal:g1", "goal:g1").contains(QLatin1String(R"("value":30)")));
        // The editors outlive the approval but are switched off, including the one of the row that
        // was never rewritten.
        QVERIFY(editor->disabled());
        QVERIFY(rig.sheet("goal:g1").rowEditor(1)->disabled());
    }

    // The goal chips: known names unlike the title, pillar chips of other goals.
    void goalChips()
    {
        // The pillar names three goals: g1 is the sheet's own, g9 has no known name, and only g4
        // is left to give a chip. The title equals the name of g1, so the sheet's own chips show
        // g2 alone.
        SheetPageRig rig(R"({"data":{"sheets":[{"sheetId":"c","template":"content-plan","title":"Reply drafting plan","goalIds":["g1","g2"],
            "rows":[{"key":"pillar_a","value":"Seasonal|g1,g4,g9"},{"key":"voice","value":"Warm"}]}]}})");
        rig.open();
        QTRY_COMPARE(rig.sheet("c").goalChips(), QStringList{"Open the second shop"});
        QCOMPARE(rig.rowData("c", 0, PlanSheetRowsModel::PillarChipsRole).toStringList(), QStringList{"Win the market"});
        QCOMPARE(rig.rowData("c", 0, PlanSheetRowsModel::ShownTextRole).toString(), QStringLiteral("Seasonal"));
        QVERIFY(rig.rowData("c", 1, PlanSheetRowsModel::BrandKitAfterRole).toBool());
    }

    // Approvals: the failures keep the edits; the last approval hands off 600 ms later inside
    // onboarding, never under the preview path.
    void approvals_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("after");
        QTest::newRow("inside onboarding") << "/onboarding/plan-sheets" << "/onboarding/walker";
        // The page opens under another route, where approving everything must not navigate; the
        // expected route after is therefore the same as before.
        QTest::newRow("the preview stays") << "/_dev/plan-sheets" << "/_dev/plan-sheets";
    }
    void approvals()
    {
        QFETCH(QString, at);
        QFETCH(QString, after);
        SheetPageRig rig(kTwoSheets, at.toLatin1().constData());
        Sheets& page = rig.open();
        // The back button shows only when the page was opened under the onboarding route.
        QCOMPARE(page.showBack(), at.startsWith(QLatin1String("/onboarding/")));
        PlanSheetState& sheet = rig.sheet("goal:g1");
        sheet.chooseBudget(QStringLiteral("ads"), false);
        sheet.answer(QStringLiteral("auto"), QStringLiteral("Send"));
        rig.serve("POST", "/onboarding/plan-sheets/goal:g1/approve", 400, R"({"message":"Pick a channel first."})");
        rig.approve("goal:g1", "goal:g1");
        // A 400 shows the server's own message and leaves the answers in place, so the sheet can
        // be approved again at once.
        QCOMPARE(sheet.error(), QStringLiteral("Pick a channel first."));
        QVERIFY(sheet.canApprove());
        // Other failures show a fixed text. The server's reply is not quoted.
        rig.serve("POST", "/onboarding/plan-sheets/goal:g1/approve", 502, "{}");
        rig.approve("goal:g1", "goal:g1");
        QCOMPARE(sheet.error(), QString::fromLatin1(Sheets::kApproveFailed));
        // A conflict on approval counts as success: the sheet is approved already, so it folds
        // with a line of its own instead of an error.
        rig.serve("POST", "/onboarding/plan-sheets/goal:g1/approve", 409, "{}");
        rig.approve("goal:g1", "goal:g1");
        QVERIFY(sheet.approved());
        QCOMPARE(sheet.statusLine(), QString::fromLatin1(PlanSheetState::kAlreadyApproved));
        // One approved sheet of two is not enough for the hand-off.
        QVERIFY(!page.allApproved());
        rig.approve("content:weekly", "content:weekly");
        QCOMPARE(rig.sheet("content:weekly").statusLine(), QStringLiteral("Locked in on 5 Mar."));
        QVERIFY(page.allApproved());
        // One millisecond before the delay ends the route must be unchanged; the next one
        // completes the 600 ms.
        rig.advance(599);
        QVERIFY(settle());
        QCOMPARE(rig.location(), at);
        rig.advance(1);
        // Under the preview path the expected route already holds, so the check below would pass
        // at once. Settling first gives an unwanted hand-off the time to show.
        QVERIFY(settle());
        QTRY_COMPARE(rig.location(), after);
    }

    // Sheets approved before the page opened: the strip, and the page stays.
    void approvedBefore()
    {
        // The sheet arrives approved, so no approval is made on this page. That is what starts the
        // hand-off, not the state of having every sheet approved: 2000 ms, well past the 600, must
        // change nothing.
        SheetPageRig rig(R"({"data":{"sheets":[{"sheetId":"a","approved":true,"approvedAt":"2026-03-01T08:00:00"}]}})");
        Sheets& page = rig.open();
        QVERIFY(page.allApproved());
        QCOMPARE(rig.sheet("a").statusLine(), QStringLiteral("Locked in on 1 Mar."));
        rig.advance(2000);
        QVERIFY(settle());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/plan-sheets"));
    }
};

MORVANE_TEST(PlanSheetPageTest)

#include "plan_sheet_page_tests.moc"
