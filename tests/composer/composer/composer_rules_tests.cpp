/*
 * Checks the rules behind the composer: which bar, toggle, hint and disclaimer a layout gets,
 * which suggestions become chips, how a document's format is found, and how artifacts bound to a
 * conversation are opened and removed. The layout, suggestion and format tests pass plain values
 * to a function and compare the result. The others run a real chat or panel against the test
 * environment and poll for work that finishes later.
 */
#include "composer_tests.h"

#include "support/test_bound_artifact.h"
#include "support/test_env.h"
#include "support/test_message.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "models/document_format.h"
#include "services/artifact_panel/artifact_format_detector.h"
#include "features/chat/service/chat_service.h"
#include "net/dio_client.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "storage/preference_store.h"
#include "features/composer/composer_presentation.h"
#include "features/chat/conversations/suggestion_chips.h"

#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>

namespace {

// Capabilities for an Instagram thread with Lena, whose name turns up in the expected disclaimers.
// The last two arguments are the page's own texts for You mode; left out, the built-in wording
// applies.
ComposerCapabilitiesPtr boundCapabilities(bool paPending, std::optional<QString> youHint = std::nullopt,
                                          std::optional<QString> youDisclaimer = std::nullopt)
{
    return ComposerCapabilities::make({.literalBinding = LiteralSendBinding::igDm({.conversationId = QStringLiteral("c-9"),
                                                                                   .igAccountId = QStringLiteral("ig-1"),
                                                                                   .recipientName = QStringLiteral("Lena")}),
                                       .paPending = paPending,
                                       .youModeHint = std::move(youHint),
                                       .youDisclaimer = std::move(youDisclaimer)});
}

// The id is made from the role, so two messages with the same role in one list would share it.
Message chatMessage(const QString& role, const Json& suggestions = Json())
{
    TestMessage m(role + QStringLiteral("-1"));
    if (role == QLatin1String("user")) m.outbound();
    else m.inbound();
    m.role(role);
    // The default argument is a JSON null, which leaves the key out altogether. An empty array
    // would be stored.
    if (!suggestions.is_null()) m.meta("suggestedPrompts", suggestions);
    return m;
}


} // namespace

// The widths 500 and 1000 lie on either side of the narrow limit; the limit itself is not pinned
// here. The "shown" words are joined in the order in which the test collects them.
void ComposerRulesTest::layout_data()
{
    // Read from the configuration, so the expected sentences follow the name the application is
    // built with.
    const QString app = BrandConfig::appName();
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("binding"); // 0 none, 1 bound, 2 bound with a draft pending, 3 bound with the page's own "You" texts
    QTest::addColumn<bool>("embed");
    QTest::addColumn<bool>("disclaimer");
    QTest::addColumn<QString>("shown");   // what stands in the bar's place and where the toggle goes
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("line");    // the disclaimer, "" when none is drawn

    const QString mistakes = app + " AI may make mistakes. Please double-check its output.";
    // Without a binding, AI mode has no thread to draft for. The ordinary bar therefore stays,
    // with the host's hint and the general disclaimer.
    QTest::newRow("no capabilities, AI mode: a plain bar") << 1000.0 << 2 << 0 << false << true << "desktop|composerLine"
                                                            << "Host hint" << mistakes;
    QTest::newRow("no capabilities, narrow, You mode") << 500.0 << 0 << 0 << false << true << "home|barLine" << "Host hint" << mistakes;
    // With a binding, AI mode puts the status row where the bar would be. There is then no bar to
    // hold the toggle, so it goes below even though the window is narrow and embedding is on.
    QTest::newRow("AI with a binding, narrow: status row, toggle, line")
        << 500.0 << 2 << 1 << true << true << "status|below|composerLine" << "Host hint"
        << app + " will draft a reply from scratch and show it above for your approval.";
    // Embedding takes effect in the narrow bar; at width 1000 the same flag still leaves the
    // toggle below.
    QTest::newRow("wide with a binding and embed: toggle below")
        << 1000.0 << 1 << 1 << true << true << "desktop|below|composerLine" << "Tell " + app + " how to reply…"
        << app + " will draft a reply to Lena on Instagram DM from this thread and your guidance, then bring it back for your approval.";
    // With the toggle inside the narrow bar, the disclaimer is drawn by the bar too and not by the
    // composer.
    QTest::newRow("narrow with a binding and embed: toggle inside, bar draws the line")
        << 500.0 << 0 << 1 << true << true << "home|inside|barLine" << "Type your reply…" << "Sending directly to Lena on Instagram DM.";
    QTest::newRow("no disclaimer anywhere") << 500.0 << 1 << 2 << true << false << "home|inside"
                                            << "Tell " + app + " how to refine the draft above…" << "";
    // The pending draft changes both You texts, warning that sending sets it aside.
    QTest::newRow("You with a draft pending") << 1000.0 << 0 << 2 << false << true << "desktop|below|composerLine"
                                              << "Type your reply… (" + app + "'s draft above will be set aside)"
                                              << "Sending your text directly to Lena. " + app + "'s draft will be set aside.";
    QTest::newRow("AI with a draft pending") << 1000.0 << 2 << 2 << false << true << "status|below|composerLine" << "Host hint"
                                             << app + " will draft a fresh reply, replacing the one above.";
    // The binding here also has a draft pending, so the built-in texts would mention it; the
    // page's own wording replaces both of them.
    QTest::newRow("the page's own You texts win over a pending draft")
        << 1000.0 << 0 << 3 << false << true << "desktop|below|composerLine" << "Reply to Lena" << "Goes out as you.";
    // The same page texts are present, but the mode is You + AI, so the hint and disclaimer are
    // the built-in ones for refining a draft.
    QTest::newRow("the page's You texts leave other modes alone")
        << 1000.0 << 1 << 3 << false << true << "desktop|below|composerLine" << "Tell " + app + " how to refine the draft above…"
        << app + " will rewrite the draft to Lena using your guidance. You'll see the new version above for approval.";
}

void ComposerRulesTest::layout()
{
    QFETCH(double, width);
    QFETCH(int, mode);
    QFETCH(int, binding);
    QFETCH(bool, embed);
    QFETCH(bool, disclaimer);
    QFETCH(QString, shown);
    QFETCH(QString, hint);
    QFETCH(QString, line);

    // The inputs are filled in by hand, so the decision is tested without a session, a window or a
    // bar.
    ComposerInputs inputs;
    inputs.windowWidth = width;
    inputs.mode = static_cast<ComposerMode>(mode);
    if (binding == 1) inputs.capabilities = boundCapabilities(false);
    if (binding == 2) inputs.capabilities = boundCapabilities(true);
    if (binding == 3) inputs.capabilities = boundCapabilities(true, QStringLiteral("Reply to Lena"), QStringLiteral("Goes out as you."));
    inputs.hintText = QStringLiteral("Host hint");
    inputs.embedModeToggle = embed;
    inputs.showDisclaimer = disclaimer;
    const ComposerLayout layout = ComposerLayout::decide(inputs);

    QStringList parts;
    // The desktop bar is what remains when neither the status row nor the home bar is chosen. The
    // status row is tested first, as it stands in for either bar.
    parts << (layout.statusRow ? "status" : layout.homeBar ? "home" : "desktop");
    if (layout.toggleInside) parts << "inside";
    if (layout.toggleBelow) parts << "below";
    if (layout.composerDisclaimer) parts << "composerLine";
    if (layout.barDisclaimer) parts << "barLine";
    QCOMPARE(parts.join('|'), shown);
    QCOMPARE(layout.hint, hint);
    // The text is compared only if one of the two places draws it. A disclaimer that is set but
    // not drawn counts as empty.
    QCOMPARE(layout.composerDisclaimer || layout.barDisclaimer ? layout.disclaimer : QString(), line);
}

// The "presets" column is how many home presets are offered as a fallback; 0 offers none, so those
// rows show the message's own suggestions alone.
void ComposerRulesTest::suggestions_data()
{
    QTest::addColumn<QList<Message>>("messages");
    QTest::addColumn<int>("presets");
    QTest::addColumn<QStringList>("prompts");

    const Json five = Json::array({"one", "two", "three", "four", "five"});
    QTest::newRow("five suggestions: the first three") << QList<Message>{chatMessage("assistant", five)} << 0
                                                       << QStringList{"one", "two", "three"};
    // The last message decides. The assistant's five suggestions are still in the list, but the
    // user has answered since and they no longer apply.
    QTest::newRow("the user spoke last: none, despite earlier suggestions")
        << QList<Message>{chatMessage("assistant", five), chatMessage("user")} << 0 << QStringList{};
    // A blank entry is dropped and the next real one still gets through, so one chip is left out
    // of two suggestions.
    QTest::newRow("blank suggestions never become chips")
        << QList<Message>{chatMessage("assistant", Json::array({"   ", "real"}))} << 0 << QStringList{"real"};
    // Four presets are offered and three come back, the same limit that applies to a message's own
    // suggestions.
    QTest::newRow("no suggestions: the first three presets")
        << QList<Message>{chatMessage("assistant")} << 4 << QStringList{"What is happening on Social Media?", "What's my team doing?",
                                                                        "Get me analytics from last week"};
    QTest::newRow("no messages and no presets: nothing") << QList<Message>{} << 0 << QStringList{};
}

void ComposerRulesTest::suggestions()
{
    QFETCH(QList<Message>, messages);
    QFETCH(int, presets);
    QFETCH(QStringList, prompts);
    QStringList got;
    // A count of 0 makes mid() return an empty list, which is how a row offers no presets.
    for (const SuggestionChip& chip : suggestion_chips::resolve(messages, suggestion_chips::homePresets().mid(0, presets)))
        got << chip.prompt;
    QCOMPARE(got, prompts);
}

void ComposerRulesTest::liveSuggestionsFollowTheTurn()
{
    TestEnv env;
    ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
    // Fills the transcript directly, so there is a finished reply with one suggestion and no
    // server is involved.
    chat.setNormalizedMessages({chatMessage("assistant", Json::array({"Next?"}))});
    LiveSuggestions live;
    live.setChat(&chat);
    QCOMPARE(live.chips().size(), 1);
    // A turn starting hides the chips at once; once it settled (here it fails for want of a
    // token) the last reply's suggestions come back.
    chat.send(QStringLiteral("go on"));
    QVERIFY(chat.isSending());
    // No events are processed between the send and this check, so the chips have to disappear
    // within the call itself.
    QVERIFY(live.chips().isEmpty());
    QTRY_VERIFY(!chat.isSending() && !chat.isStreaming());
    QTRY_COMPARE(live.chips().size(), 1);
}

// The icon column depends on the kind alone, so it may differ from what the format found through
// the URL would suggest.
void ComposerRulesTest::formats_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("format"); // "" none
    QTest::addColumn<QString>("icon");
    QTest::newRow("markdown kind") << "markdown" << "" << "markdown" << "fileText";
    // The kind lookup is case-sensitive, so "Markdown" gives no format and the ".md" in the URL's
    // path decides, with the query ignored. The icon lookup does accept the capital.
    QTest::newRow("capitalised kind: no format from the kind, the URL decides")
        << "Markdown" << "https://files.example.com/a/report.md?sig=1" << "markdown" << "fileText";
    // The path has no extension, so the "ext" parameter is used and "CSV" is matched regardless of
    // case. The icon stays the plain one because it comes from the kind "other".
    QTest::newRow("query ext") << "other" << "https://files.example.com/get?ext=CSV" << "csv" << "file";
    QTest::newRow("signed expiring link ending in pdf")
        << "pdf" << "https://store.example.com/o/abc/pdf?X-Amz-Expires=300" << "pdf" << "fileText";
    QTest::newRow("nothing fits") << "zip" << "https://files.example.com/blob" << "" << "file";
    QTest::newRow("a deck") << "deck" << "" << "deck" << "monitor";
}

void ComposerRulesTest::formats()
{
    QFETCH(QString, kind);
    QFETCH(QString, url);
    QFETCH(QString, format);
    QFETCH(QString, icon);
    std::optional<DocumentFormat> got = DocumentFormatDetector::fromKind(kind);
    // The kind has priority; the URL is consulted when the kind yields nothing and there is a URL
    // to look at.
    if (!got && !url.isEmpty()) got = DocumentFormatDetector::fromUrl(url);
    QCOMPARE(got ? document_format::kindWord(*got) : QString(), format);
    QCOMPARE(document_format::iconForKind(kind), icon);
}

// An outcome of "error*" accepts any message that is not empty. The other rows expect the exact
// error, or the title and format of the opened document.
void ComposerRulesTest::openBound_data()
{
    QTest::addColumn<QString>("url");    // the artifact's download URL, "" none
    QTest::addColumn<QString>("lookup"); // the library's answer: "none", "no url", "url", "throws"
    QTest::addColumn<QString>("outcome");

    const QString processing = QStringLiteral("This document is still processing. Try again in a moment.");
    // The title is the binding's own here. In the row where the library supplies the URL, the
    // library's name becomes the title.
    QTest::newRow("a download URL opens at once") << "%o/files/r.md" << "none" << "open r1.file markdown";
    QTest::newRow("no URL, nothing in the library") << "" << "none" << "error " + processing;
    QTest::newRow("no URL, library entry still without one") << "" << "no url" << "error " + processing;
    QTest::newRow("no URL, the library has it") << "" << "url" << "open Library name.md markdown";
    QTest::newRow("the library fetch fails: the loading ends") << "" << "throws" << "error*";
}

void ComposerRulesTest::openBound()
{
    QFETCH(QString, url);
    QFETCH(QString, lookup);
    QFETCH(QString, outcome);
    TestEnv env;
    ArtifactPanelController panel(env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()});
    const QString origin = env.server().origin();
    // The server's address is known only at run time, so the data row carries "%o" in its place.
    url.replace(QStringLiteral("%o"), origin);
    // The captures are copies, so the lookup does not refer back to the test's local variables.
    panel.setDocumentLookup([lookup, origin](QString id) -> QCoro::Task<std::optional<ArtifactPanelController::LibraryDocument>> {
        // Thrown inside a coroutine, the error reaches the panel when it awaits the answer, not
        // while it makes the call.
        if (lookup == QLatin1String("throws")) throw std::runtime_error("library down");
        if (lookup == QLatin1String("none")) co_return std::nullopt;
        if (lookup == QLatin1String("no url")) co_return ArtifactPanelController::LibraryDocument{QStringLiteral("x.md"), {}};
        co_return ArtifactPanelController::LibraryDocument{QStringLiteral("Library name.md"), origin + QStringLiteral("/files/") + id};
    });
    // Two paths are served: "/files/r.md" is the binding's own URL, and "/files/r1" is the one the
    // lookup builds from the id.
    for (const char* path : {"/files/r.md", "/files/r1"}) {
        env.server().route(QStringLiteral("GET"), QLatin1String(path), loopback::Reply::text(200, "# R", "text/markdown"));
    }
    // An empty URL column becomes an absent URL, the case in which the panel turns to the library.
    panel.recordBindings(QStringLiteral("conv-1"),
                             {testBoundArtifact(QStringLiteral("r1"), QStringLiteral("markdown"), url.isEmpty() ? std::nullopt : std::optional(url))});
    panel.openBound(QStringLiteral("conv-1"), QStringLiteral("r1"));
    // The open belongs to the panel: it ends whether or not a chip is still there to see it.
    QTRY_VERIFY(!panel.loading());
    if (outcome.startsWith(QLatin1String("error"))) {
        QVERIFY(!panel.hasArtifact());
        // A failed fetch need not give a fixed wording, so that row checks just that some error is
        // shown.
        if (outcome != QLatin1String("error*")) QCOMPARE(QStringLiteral("error ") + panel.error(), outcome);
        else QVERIFY(!panel.error().isEmpty());
        return;
    }
    QVERIFY(panel.openArtifact());
    const auto& open = *panel.openArtifact();
    QCOMPARE(QStringLiteral("open %1 %2").arg(open.title, open.format ? document_format::kindWord(*open.format) : QString()), outcome);
    // The ids come from the binding in each row that opens, also when the title and URL were taken
    // from the library.
    QCOMPARE(open.backendArtifactId, std::optional<QString>(QStringLiteral("r1")));
    QCOMPARE(open.openedFromConversationId, std::optional<QString>(QStringLiteral("conv-1")));
}

// Removing a bound artifact takes effect in the panel at once and tells the server afterwards; a
// refusal by the server does not bring the artifact back.
void ComposerRulesTest::detach()
{
    TestEnv env;
    env.services().http().init();
    ArtifactPanelController panel(env.preferences(), env.services().clock(), env.services().frameSource(), {.http = &env.services().http()});
    // The server refuses to forget it: that is only logged.
    env.server().route(QStringLiteral("DELETE"), QStringLiteral("/conversations/c/artifacts/a"), loopback::Reply::json(500, "{}"));
    // "a" is recorded twice and kept once, so three entries give a list of two.
    panel.recordBindings(QStringLiteral("c"), {testBoundArtifact("a", "csv"), testBoundArtifact("b", "pdf"), testBoundArtifact("a", "csv")});
    QCOMPARE(panel.boundFor(QStringLiteral("c")).size(), 2);
    QSignalSpy spy(&panel, &ArtifactPanelController::boundChanged);
    // Neither an unknown artifact nor an unknown conversation may raise the signal. The request
    // count further down shows that they do not reach the server either.
    panel.unbindFromConversation(QStringLiteral("c"), QStringLiteral("nope"));
    panel.unbindFromConversation(QStringLiteral("other"), QStringLiteral("a"));
    QCOMPARE(spy.count(), 0);
    panel.unbindFromConversation(QStringLiteral("c"), QStringLiteral("a"));
    // Checked without waiting, so the signal comes from the call itself and not from the server's
    // answer.
    QCOMPARE(spy.count(), 1);
    QTRY_COMPARE(env.server().count(QStringLiteral("DELETE"), QStringLiteral("/conversations/c/artifacts/a")), 1);
    // The total is taken over every route, so the one DELETE is also the only request made.
    QCOMPARE(env.server().requests().size(), 1);
    const QVariantList rows = panel.boundRows(QStringLiteral("c"));
    // The server has answered 500 and "a" is still gone; the remaining row is "b", the pdf.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().toMap().value(QStringLiteral("detail")).toString(), QStringLiteral("pdf · created"));
}

MORVANE_TEST(ComposerRulesTest)

