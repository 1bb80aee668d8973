/*
 * Drives the review grid as a user would, with real clicks and keys in a window, and checks three
 * ends of each action: what the view shows, which toast appears and what request reached the
 * server. ViewRig joins the loopback server, the artifact and the loaded QML view, and most tests
 * start by giving it a reply and waiting for the content to show. The restActions test goes
 * further and hands the view the side panel's own controller, so that the chat's interrupt is
 * answered too. The last test runs against the local backend and saves pictures.
 */
#include "saga_review_fixture.h"
#include "support/json_literal.h"
#include "support/kit_harness.h"
#include "support/local_backend_rig.h"
#include "support/root_theme.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "features/chat/service/chat_service.h"
#include "state/floating_composer_session.h"
#include "features/side_panel/panel/artifact_panel_frame.h"
#include "features/side_panel/panel/saga_review/saga_review_view_controller.h"

#include "theme/app_theme.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace saga_fixture;
using loopback::Reply;

namespace {

const QString kRespondPath = QStringLiteral("/conversation/respond");

// Clicks the item once the window has drawn a frame since the last change, so the item sits
// where its layout put it.
void press(QQuickWindow* window, QQuickItem* item)
{
    // The spy is in place before the update is asked for, so the frame cannot slip past it. If no
    // frame comes within five seconds, QVERIFY fails the test and leaves press() without a click,
    // but the calling test runs on to its next line.
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    QVERIFY(frames.wait(5000));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, KitHarness::centre(item));
}

// A review in the grid view, over the loopback server.
struct ViewRig {
    // Wraps a fixed reply in a function that ignores the origin, so both constructors share one
    // setup.
    explicit ViewRig(const QByteArray& reply, int width = 720, int height = 900)
        : ViewRig([reply](const QString&) { return reply; }, width, height)
    {
    }
    // The reply made with the server's origin, for pictures it serves.
    explicit ViewRig(const std::function<QByteArray(const QString&)>& reply, int width = 720, int height = 900)
    {
        // The origin is known only once the rig's server exists, which is why the reply is made
        // here and not by the caller. It must be routed before open() starts the first load.
        rig.serve(reply(rig.env.server().origin()));
        rig.env.services().toasts().attachLayer();
        artifact = &rig.open();
        window = loadReview(h, artifact, width, height);
    }
    QQuickItem* view() const { return h.item(QStringLiteral("sagaReviewGridView")); }
    // Read from the view on each call, so after a test gives the view another controller this
    // returns the new one.
    SagaReviewViewController* controller() const
    {
        return qobject_cast<SagaReviewViewController*>(view()->property("controller").value<QObject*>());
    }
    // The review's view over a controller as the panel's frame makes it (outside a panel), kept
    // by the window.
    static QQuickWindow* loadReview(KitHarness& h, SagaReviewGridArtifact* artifact, int width, int height)
    {
        // Held by a unique_ptr until the window exists: if loading fails it is deleted here,
        // otherwise the window becomes its parent and deletes it.
        auto controller = std::make_unique<SagaReviewViewController>(h.services().toasts(), h.services().composerSession(),
                                                                     h.services().entityRefresh(), h.services().interruptDecisions(),
                                                                     h.services().clock(), h.services().http(), h.services().frameSource(),
                                                                 artifact, nullptr);
        QQuickWindow* window = h.load("required property SagaReviewViewController review\n"
                                      "SagaReviewGridView { anchors.fill: parent; controller: window.review }",
                                      width, height, "import Morvane.SidePanel\n",
                                      {{QStringLiteral("review"), QVariant::fromValue(controller.get())}});
        if (window) controller.release()->setParent(window);
        return window;
    }
    QQuickItem* item(const QString& name) const { return h.item(name); }
    // Visible here includes the item's ancestors. A missing item counts as not shown, so a negated
    // check passes both for an item that was never made and for a hidden one.
    bool shown(const QString& name) const
    {
        QQuickItem* found = h.item(name);
        return found && found->isVisible();
    }
    QString text(const QString& name) const { return h.item(name) ? h.item(name)->property("text").toString() : QStringLiteral("<none>"); }
    bool ready() { return artifact->response().has_value(); }
    // The rig comes first because the harness is built from its services. Destruction runs the
    // other way, so the harness goes while the services and the artifact still exist.
    Rig rig;
    KitHarness h{rig.env.services()};
    SagaReviewGridArtifact* artifact = nullptr;
    QQuickWindow* window = nullptr;
};

// readyRows(3, "p") gives p0, p1 and p2, each PENDING and without flags.
Json readyRows(int n, const char* prefix)
{
    Json rows = Json::array();
    for (int i = 0; i < n; ++i) rows.push_back(rowOf(QString::fromLatin1(prefix) + QString::number(i)));
    return rows;
}

// Only a missing id is filled in, with "r1". No status, target or variables are added, so a test
// can see how the view treats their absence. Several rows in one section need ids of their own,
// since item names are built from them.
Json customRow(Json row)
{
    row["postId"] = row.value("postId", std::string("r1"));
    return row;
}

// The count is taken first, because moving the rows into the section leaves nothing to count.
QByteArray oneSection(const char* channel, Json rows, Json header = Json::object())
{
    const int n = int(rows.size());
    return replyOf(QStringLiteral("RUNNING"),
                   Json::array({{{"channel", channel}, {"mode", "auto"}, {"header", std::move(header)}, {"rows", std::move(rows)}}}), n);
}

} // namespace

// Qt Test fills a table from each _data slot and runs the slot of the same name once per row.
// Every run makes its own rig, so requests, toasts and selections start empty.
class SagaReviewViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:

    // "X" and "twitter" share one label, "Voice" is known despite its capital, and an empty
    // channel still gets a heading.
    void channelLabels_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("label");
        QTest::newRow("telegram") << "telegram" << "Telegram";
        QTest::newRow("X") << "X" << "Posts on X";
        QTest::newRow("twitter") << "twitter" << "Posts on X";
        QTest::newRow("Voice") << "Voice" << "Calls";
        QTest::newRow("empty") << "" << "Items";
    }
    void channelLabels()
    {
        QFETCH(QString, channel);
        QFETCH(QString, label);
        QCOMPARE(SagaReviewSectionsModel::channelLabel(channel), label);
    }

    // A big channel offers to send five first; the chip counts every row of the section.
    void canaryBanner_data()
    {
        // The rows sit around the limit: 20 ready items get no offer, 21 do. The wording follows
        // the channel, with "calls" for voice and "items" for e-mail.
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("ready");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("toast");
        QTest::newRow("21 calls") << "voice" << 21 << "Send 5 calls first" << "success|Sent the first 5 calls|";
        QTest::newRow("20 e-mails") << "email" << 20 << "" << "";
        QTest::newRow("25 e-mails") << "email" << 25 << "Send 5 items first" << "success|Sent the first 5|";
    }
    void canaryBanner()
    {
        QFETCH(QString, channel);
        QFETCH(int, ready);
        QFETCH(QString, button);
        QFETCH(QString, toast);
        Json rows = readyRows(ready, "p");
        // Neither of these two rows is ready to send. With 20 ready e-mails the section holds 22
        // rows and the chip says 22, yet no banner shows, so the offer goes by ready rows and not
        // by the section's size.
        rows.push_back(rowOf(QStringLiteral("f1:PENDING:flagged")));
        rows.push_back(rowOf(QStringLiteral("s1:COMPLETED")));
        ViewRig v(oneSection(channel.toUtf8().constData(), rows));
        v.rig.accept(QStringLiteral("POST"), QStringLiteral("/release"));
        QTRY_VERIFY(v.shown(QStringLiteral("sagaReviewContent")));
        QCOMPARE(v.item(QStringLiteral("sagaSectionChip_0"))->property("label").toString(), QString::number(ready + 2));
        QCOMPARE(v.shown(QStringLiteral("sagaCanary_0")), !button.isEmpty());
        if (button.isEmpty()) return;
        QCOMPARE(v.text(QStringLiteral("sagaCanaryButton_0")), button);
        press(v.window, v.item(QStringLiteral("sagaCanaryButton_0")));
        // A toast line reads kind, title and detail between bars, so one without detail ends in a
        // bar.
        QTRY_COMPARE(toastLines(v.rig.env.services().toasts()), QStringList{toast});
        // Compared as exact text, so an extra key would fail it. The request names a scope and a
        // count but no post ids, which leaves the choice of the five to the server.
        QCOMPARE(QString::fromUtf8(v.rig.env.server().requestsTo("POST", sagaPath("/release")).at(0).body),
                 QStringLiteral(R"({"scope":"all-unflagged","canaryCount":5})"));
        NO_QML_WARNINGS();
    }

    // A finished saga keeps both bulk buttons off.
    void finishedSagaDisablesBulk_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("completed") << "COMPLETED" << false;
        QTest::newRow("abandoned") << "ABANDONED" << false;
        QTest::newRow("in progress") << "IN_PROGRESS" << true;
    }
    void finishedSagaDisablesBulk()
    {
        QFETCH(QString, status);
        QFETCH(bool, enabled);
        // The one row is still PENDING in all three cases, so it is the saga's status, not a lack
        // of rows to send, that turns the buttons off.
        ViewRig v(review(status, {"p1:PENDING"}));
        QTRY_VERIFY(v.shown(QStringLiteral("sagaReviewContent")));
        QCOMPARE(v.item(QStringLiteral("sagaReviewSendRest"))->isEnabled(), enabled);
        QCOMPARE(v.item(QStringLiteral("sagaReviewHoldRest"))->isEnabled(), enabled);
    }

    // The header card shows the first part present; the script's placeholders stand out.
    void headerShowsTheScriptFirst()
    {
        // Both a script and a brief are given, to show that the script is the part that gets
        // drawn.
        ViewRig v(oneSection("voice", Json::array({rowOf("p1")}),
                             Json{{"script", "Hi {{ first_name }} <b>"}, {"brief", {{"goal", "Book"}}}}));
        QTRY_VERIFY(v.shown(QStringLiteral("sagaReviewContent")));
        QVERIFY(v.shown(QStringLiteral("sagaHeaderScript_0")));
        const QString html = v.text(QStringLiteral("sagaHeaderScript_0"));
        // The text is shown as rich text, so the placeholder gets a span of its own while the
        // script's "<b>" must arrive escaped, or it would act as a tag and vanish from the text.
        QVERIFY2(html.contains(QStringLiteral("font-weight:600\">{{ first_name }}</span>")), qPrintable(html));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;")));
        // Of three keys, the null goal and the empty guardrails list give no block, which leaves
        // the persona.
        QCOMPARE(SagaReviewSectionsModel::briefBlocks(Json{{"persona", "Warm"}, {"goal", nullptr}, {"guardrails", Json::array()}}).size(), 1);
        // The list mixes an object with a prompt, a bare number and an empty object, and two lines
        // come out of the three entries. An object without a prompts list is read as "key: value"
        // lines instead.
        QCOMPARE(SagaReviewSectionsModel::flowLines(Json{{"prompts", Json::array({{{"prompt", "Ask"}}, 3, Json::object()})}}).size(), 2);
        QCOMPARE(SagaReviewSectionsModel::flowLines(Json{{"step", "greet"}}).value(0).toMap().value("text").toString(),
                 QStringLiteral("step: greet"));
    }

    // "Export" only says what is coming; a blank rework sends nothing.
    void exportAndBlankRework()
    {
        ViewRig v(review("RUNNING", {"p1:PENDING"}));
        QTRY_VERIFY(v.ready());
        press(v.window, v.item(QStringLiteral("sagaReviewExport")));
        QTRY_COMPARE(toastLines(v.rig.env.services().toasts()), QStringList{"info|Export coming soon|Download as a spreadsheet will land here shortly."});
        v.artifact->toggleSelected(QStringLiteral("p1"));
        SagaReviewViewController* ctl = v.controller();
        // The rework box is opened first so that the check below can tell that a blank submit
        // leaves it open. Three spaces count as blank.
        ctl->toggleRework();
        ctl->setReworkText(QStringLiteral("   "));
        await(ctl->submitReworkNow());
        QVERIFY(settle());
        // The single request is the review's own first load. Settling beforehand gives a late
        // request the time to turn up and be counted.
        QCOMPARE(v.rig.env.server().requests().size(), 1);
        QVERIFY(ctl->reworkOpen());
        QCOMPARE(v.text(QStringLiteral("sagaReviewSelectionLine")), QStringLiteral("1 selected"));
        QCOMPARE(v.text(QStringLiteral("sagaReviewSendSelected")), QStringLiteral("Send 1"));
    }

    // "Send the rest" and "Hold the rest" ask first; a confirmed one changes the saga, then
    // answers the chat's interrupt: through the composer's chat when it shows the review's
    // conversation, else through a chat made for it.
    void restActions_data()
    {
        // The boundChat column decides whether the composer is attached to a chat on the review's
        // conversation. In the declined rows nothing is answered, so there it has no effect on the
        // result.
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("boundChat");
        QTest::newRow("send, declined") << true << false << true;
        QTest::newRow("send, bound chat") << true << true << true;
        QTest::newRow("send, chat made here") << true << true << false;
        QTest::newRow("hold, declined") << false << false << false;
        QTest::newRow("hold, bound chat") << false << true << true;
    }
    void restActions()
    {
        QFETCH(bool, send);
        QFETCH(bool, confirmed);
        QFETCH(bool, boundChat);
        ViewRig v(review("RUNNING", {"p1:PENDING"}));
        v.rig.accept(QStringLiteral("POST"), QStringLiteral("/release"));
        v.rig.accept(QStringLiteral("POST"), QStringLiteral("/cancel"));
        // The answer's event stream closes at once with no content, which is enough for the chat
        // to finish its turn.
        v.rig.env.server().route(QStringLiteral("POST"), kRespondPath, Reply::stream({"data: [DONE]\n\n"}));
        auto* panel = v.rig.panel();
        QVERIFY(panel);
        // Each row its own interrupt: an answered one is never answered again in this process.
        const QString interrupt = QStringLiteral("int-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        // The interrupt id comes from the row's name: "send, bound chat" becomes
        // "int-send,-bound-chat". The same id must come back as proposalId in the answer below.
        panel->openSagaReview(QStringLiteral("conv-1"), interrupt, kSaga, QStringLiteral("Spring"));
        auto* opened = qobject_cast<SagaReviewGridArtifact*>(panel->openArtifact()->artifact.data());
        // The view shows the panel's review over the controller the panel's frame made for it.
        auto* frame = qobject_cast<ArtifactPanelFrame*>(panel->frame());
        QTRY_VERIFY(frame->bodyModel());
        auto* review = qobject_cast<SagaReviewViewController*>(frame->bodyModel());
        QCOMPARE(review->artifact(), opened);
        // From here the view shows the panel's artifact, not the one ViewRig opened, so the waits
        // below look at opened and not at v.artifact.
        v.view()->setProperty("controller", QVariant::fromValue<QObject*>(review));
        ChatService bound(v.rig.env.services().interruptDecisions(), v.rig.env.clock(), v.rig.env.services().http(), v.rig.env.services().frameSource());
        await(bound.initializeConversation(QStringLiteral("conv-1")));
        FloatingComposerSession& composer = v.rig.env.services().composerSession();
        // The composer is given a pointer to a local chat, so both ways out of this test detach it
        // before the chat goes out of scope.
        if (boundChat) composer.attach(&bound, QStringLiteral("conv-1"), nullptr);
        QTRY_VERIFY(opened->response().has_value());
        QTRY_VERIFY(v.item(QStringLiteral("sagaReviewSendRest"))->isEnabled());
        // Made only after the conversation and the review have loaded, so that a change it records
        // comes from the answer and not from the setup.
        QSignalSpy boundMoved(&bound, &ChatService::changed);

        press(v.window, v.item(send ? QStringLiteral("sagaReviewSendRest") : QStringLiteral("sagaReviewHoldRest")));
        QObject* dialog = v.h.object(QStringLiteral("sagaReviewConfirm"));
        // The press aims at the centre of a button, so it waits until the dialog has opened.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(),
                 send ? QStringLiteral("Send the rest now?") : QStringLiteral("Hold everything that hasn't gone out?"));
        press(v.window, v.item(confirmed ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
        const QString change = send ? QStringLiteral("/release") : QStringLiteral("/cancel");
        // Declining closes the dialog and must leave the saga alone. The count is read after
        // settling, since an immediate zero would prove nothing about a request still on its way.
        if (!confirmed) {
            QTRY_VERIFY(!dialog->property("visible").toBool());
            QVERIFY(settle());
            QCOMPARE(v.rig.env.server().count(QStringLiteral("POST"), sagaPath(change)), 0);
            composer.detach(&bound);
            return;
        }
        // The answer is sent after the saga's change, so once it has arrived the change request is
        // there too and at(0) below has something to read.
        QTRY_COMPARE(v.rig.env.server().count(QStringLiteral("POST"), kRespondPath), 1);
        // Releasing names its scope, while holding sends an empty body.
        QCOMPARE(QString::fromUtf8(v.rig.env.server().requestsTo("POST", sagaPath(change)).at(0).body),
                 send ? QStringLiteral(R"({"scope":"remainder"})") : QString());
        const Json answer = requestJson(v.rig.env.server().requestsTo("POST", kRespondPath).at(0));
        QCOMPARE(QString::fromStdString(answer.value("command", std::string())),
                 send ? QStringLiteral("HITL_ACTION::APPROVE") : QStringLiteral("HITL_ACTION::REJECT"));
        // The resume event tells the chat what was done: the kind differs between sending and
        // holding, and only sending carries a scope.
        QCOMPARE(dumped(answer.value("resumeEvent", Json())),
                 send ? QStringLiteral(R"({"kind":"release-broadcast-v1","proposalId":"%1","sagaId":"saga 1","scope":"remainder"})").arg(interrupt)
                      : QStringLiteral(R"({"kind":"cancel-broadcast-v1","proposalId":"%1","sagaId":"saga 1"})").arg(interrupt));
        // The composer's chat carries the answer's turn when it was the one that answered.
        QCOMPARE(!boundMoved.isEmpty(), boundChat);
        QTRY_COMPARE(toastLines(v.rig.env.services().toasts()), QStringList{send ? QStringLiteral("success|Sending the rest now|")
                                                    : QStringLiteral("info|Held back everything that was still waiting|")});
        QVERIFY(!v.controller()->busy());
        composer.detach(&bound);
    }

    // What a tile shows of its row.
    void tiles()
    {
        // Takes the origin because the picture addresses must point at this run's server.
        const auto reply = [](const QString& origin) {
            Json rows = Json::array();
            rows.push_back(customRow({{"postId", "two"}, {"target", {{"name", "Dana"}, {"phone", "+44 1"}}},
                                      {"variables", {{"name", "Dana"}, {"city", "Leeds"}}}}));
            rows.push_back(customRow({{"postId", "five"}, {"target", {{"name", "Bo"}, {"handle", "@bo"}}},
                                      {"variables", {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}}}));
            rows.push_back(customRow({{"postId", "bare"}}));
            rows.push_back(customRow({{"postId", "flagged"}, {"variables", {{"name", "Ed"}}},
                                      {"flags", Json::array({{{"code", "X"}, {"message", "Needs a fix"}}})}}));
            rows.push_back(customRow({{"postId", "call"}, {"status", "COMPLETED"}, {"result", {{"transcript", "Hello"}, {"audioUrl", "u"}}}}));
            rows.push_back(customRow({{"postId", "mail"}, {"status", "COMPLETED"}, {"result", Json::object()}}));
            rows.push_back(customRow({{"postId", "refused"}, {"status", "FAILED"}, {"result", {{"callOutcome", "The account refused the post"}}}}));
            // The four entries match the four kinds checked at the end, in order. The type is read
            // whatever its case, as "IMAGE" and "Document" show, but it does not decide alone: the
            // last is an image with a file: address and is expected to be Other.
            rows.push_back(customRow({{"postId", "media"},
                                      {"media", Json::array({{{"type", "IMAGE"}, {"url", json::toStd(origin + "/a.png")}},
                                                             {{"type", "video"}, {"thumbnailUrl", json::toStd(origin + "/t.png")}},
                                                             {{"type", "Document"}, {"name", "Brief.pdf"}},
                                                             {{"type", "image"}, {"url", "file:///etc/passwd"}}})}}));
            return oneSection("email", rows);
        };
        ViewRig v(reply);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The pixels are never set, since the tests look at the kind of tile and not at what the
        // picture shows.
        QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
        v.rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/a.png"), Reply::text(200, png, "image/png"));
        QTRY_VERIFY(v.shown(QStringLiteral("sagaReviewContent")));
        QCOMPARE(v.text(QStringLiteral("sagaRowSubtitle_two")), QStringLiteral("name: Dana · city: Leeds"));
        // Five variables are given and the subtitle stops after three, in the reply's order.
        QCOMPARE(v.text(QStringLiteral("sagaRowSubtitle_five")), QStringLiteral("a: 1 · b: 2 · c: 3"));
        QVERIFY(!v.shown(QStringLiteral("sagaRowSubtitle_bare")));
        // The handle is shown although the row also has a name. A row with no target at all falls
        // back to "Unnamed".
        QCOMPARE(v.text(QStringLiteral("sagaRowTarget_five")), QStringLiteral("@bo"));
        QCOMPARE(v.text(QStringLiteral("sagaRowTarget_bare")), QStringLiteral("Unnamed"));
        QVERIFY(!v.shown(QStringLiteral("sagaRowChip_two")));
        // A result with a transcript and audio reads as a call, while an empty result on a
        // completed row reads as a delivery.
        QCOMPARE(v.text(QStringLiteral("sagaRowResult_call")), QStringLiteral("Call completed"));
        QCOMPARE(v.text(QStringLiteral("sagaRowResult_mail")), QStringLiteral("Delivered"));
        // What a failed item's result says is not drawn as a success.
        QCOMPARE(v.item(QStringLiteral("sagaRowResult_mail"))->property("color").value<QColor>(), AppTheme::of(v.rig.env.services()).successClr());
        QCOMPARE(v.item(QStringLiteral("sagaRowResult_refused"))->property("color").value<QColor>(), AppTheme::of(v.rig.env.services()).criticalRed());
        QCOMPARE(v.item(QStringLiteral("sagaRowChip_mail"))->property("label").toString(), QStringLiteral("Done"));

        // A flagged row: no box to tick, read-only fields, no buttons.
        QVERIFY(!v.item(QStringLiteral("sagaRowCheck_flagged"))->isEnabled());
        // Clicks the disabled box anyway, to prove that the click does not reach the selection by
        // another way.
        press(v.window, v.item(QStringLiteral("sagaRowCheck_flagged")));
        QVERIFY(v.artifact->selectedPostIds().isEmpty());
        // The row is opened before the buttons are looked for, because a closed row would hide
        // them whatever its flags say.
        press(v.window, v.item(QStringLiteral("sagaRowExpand_flagged")));
        QTRY_VERIFY(v.shown(QStringLiteral("sagaRowField_flagged_name")));
        QVERIFY(!v.item(QStringLiteral("sagaRowField_flagged_name"))->isEnabled());
        QVERIFY(!v.shown(QStringLiteral("sagaRowSave_flagged")));
        QVERIFY(!v.shown(QStringLiteral("sagaRowHold_flagged")));

        press(v.window, v.item(QStringLiteral("sagaRowCheck_two")));
        // The artifact's selection changes with the click itself, while the box's tick is waited
        // for, as it follows through the model.
        QCOMPARE(v.artifact->selectedPostIds(), QStringList{"two"});
        QTRY_VERIFY(v.item(QStringLiteral("sagaRowCheck_two"))->property("checked").toBool());

        using K = SagaReviewRowsModel::MediaKind;
        const QList<K> kinds{K::Picture, K::Video, K::Document, K::Other};
        for (int i = 0; i < kinds.size(); ++i) {
            QCOMPARE(v.item(QStringLiteral("sagaRowMedia_media_%1").arg(i))->property("kind").toInt(), int(kinds[i]));
        }
        NO_QML_WARNINGS();
    }

    // Text typed into an open row stays through the reloads; "Save changes" sends it.
    void typingSurvivesReloadsInTheView()
    {
        ViewRig v(review("RUNNING", {"p1:PENDING"}));
        v.rig.accept(QStringLiteral("PATCH"), QStringLiteral("/posts/p1"));
        QTRY_VERIFY(v.shown(QStringLiteral("sagaReviewContent")));
        // The item is kept to compare with the one found after the reloads.
        QQuickItem* row = v.item(QStringLiteral("sagaReviewRow_p1"));
        press(v.window, v.item(QStringLiteral("sagaRowExpand_p1")));
        QTRY_VERIFY(v.shown(QStringLiteral("sagaRowField_p1_first_name")));
        QQuickItem* field = v.item(QStringLiteral("sagaRowField_p1_first_name"));
        QQuickItem* editor = field->property("editor").value<QQuickItem*>();
        // Keys go to the item with focus, and End moves the cursor behind "Ana" so that the typed
        // letter gives "Anax".
        editor->forceActiveFocus();
        QTest::keyClick(v.window, Qt::Key_End);
        QTest::keyClick(v.window, 'x');
        QCOMPARE(field->property("text").toString(), QStringLiteral("Anax"));
        // The served row still says "Ana", so a field that took its text from each reply would
        // lose the typed letter here.
        v.rig.serve(review("RUNNING", {"p1:PENDING"}, 0));
        await(v.artifact->refresh(true));
        await(v.artifact->refresh(true));
        QVERIFY(settle());
        // The same item must still be there: a reload that rebuilt the row would also drop its
        // focus and cursor.
        QCOMPARE(v.item(QStringLiteral("sagaReviewRow_p1")), row);
        QCOMPARE(v.item(QStringLiteral("sagaRowField_p1_first_name"))->property("text").toString(), QStringLiteral("Anax"));
        press(v.window, v.item(QStringLiteral("sagaRowSave_p1")));
        QTRY_COMPARE(toastLines(v.rig.env.services().toasts()), QStringList{"success|Saved|"});
        // Saving sends all of the row's variables, not just the edited one, and the null city goes
        // out as an empty string.
        QCOMPARE(QString::fromUtf8(v.rig.env.server().requestsTo("PATCH", sagaPath("/posts/p1")).at(0).body),
                 QStringLiteral(R"({"fields":{"first_name":"Anax","city":""}})"));
    }

    // The batch the local backend's chat drafts, one row open, light and dark.
    void localBatchShots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void localBatchShots()
    {
        QFETCH(bool, dark);
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.startSignedIn(env, {"api"}));
        KitHarness h(env.services());
        // Set before the view is loaded, so that it is drawn in the chosen theme from the start.
        AppTheme::of(h.services()).setDark(dark);
        SagaReviewGridArtifact artifact(env.clock(), env.services().http(), QStringLiteral("local-saga-2"), QStringLiteral("local-interrupt-1"));
        QQuickWindow* window = ViewRig::loadReview(h, &artifact, 720, 1100);
        // The item may not exist yet at the first tries, so each wait checks for null before
        // asking whether it is visible.
        QTRY_VERIFY(h.item(QStringLiteral("sagaReviewContent")) && h.item(QStringLiteral("sagaReviewContent"))->isVisible());
        artifact.toggleExpanded(QStringLiteral("x-1"));
        artifact.toggleSelected(QStringLiteral("mail-1"));
        // Opening the row builds its fields a little later, and the picture should not be taken
        // before they are there.
        QTRY_VERIFY(h.item(QStringLiteral("sagaRowField_x-1_city")) && h.item(QStringLiteral("sagaRowField_x-1_city"))->isVisible());
        const QString file = dark ? QStringLiteral("saga_review_dark.png") : QStringLiteral("saga_review_light.png");
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        // This checks that a picture was made, not what it looks like. Each theme has its own file
        // name, so one run does not overwrite the other.
        QVERIFY(!image.isNull());
    }
};
// The class is declared in a .cpp file with Q_OBJECT, so moc's output has to be included after it.
MORVANE_TEST(SagaReviewViewTest)

#include "saga_review_view_tests.moc"
