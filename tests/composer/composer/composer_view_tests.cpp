/*
 * Drives the composer's views as a user would, by typing, clicking and resizing, and checks the
 * result on the items, the controllers and the session behind them. The shell tests build a
 * signed-in ShellRig at the dashboard and look items up by object name; two others load a composer
 * or a bar alone in an OwnRootKit, with controllers the test owns. Items arrive and go as bindings
 * and events run, so lookups mostly retry, and a check that nothing changed comes after a settle.
 * A chat attached to the composer session is detached before it goes out of scope.
 */
#include "composer_fakes.h"
#include "composer_tests.h"
#include "shell_fixture.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/kit_harness.h"
#include "support/window_harness.h"

#include "features/chat/service/chat_service.h"
#include "features/side_panel/controller/artifact_panel_controller.h"
#include "state/floating_composer_session.h"
#include "state/modal_presence.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "widgets/app/app_root_bridge.h"
#include "features/composer/composer_presentation.h"
#include "features/composer/floating_composer_host.h"
#include "features/composer/input_bar_controller.h"

#include <QAccessible>
#include <QDir>
#include <QPainter>
#include <QtTest>

#include <algorithm>

namespace {

// A signed-in shell in a window of its own. Each accessor looks its target up again at every call,
// because the host item may not exist yet right after the window is made.
struct ShellRig {
    explicit ShellRig(QSize size = QSize(1400, 900))
    {
        // Sign-in comes before the window, so that the shell starts signed in; the route is set
        // last, once there is a window to show it.
        fixture.signIn();
        window = std::make_unique<WindowHarness>(fixture.env.services(), size);
        fixture.router->go(QStringLiteral("/dashboard"));
    }
    FloatingComposerHostController* host() const
    {
        QQuickItem* item = hostItem();
        // Null until the host item exists and carries its controller, which is why tests wait for
        // host() before they use what it returns.
        return item ? qobject_cast<FloatingComposerHostController*>(item->property("controller").value<QObject*>()) : nullptr;
    }
    QQuickItem* hostItem() const { return window->item(QStringLiteral("floatingComposerHost")); }
    ArtifactPanelController* panel() { return qobject_cast<ArtifactPanelController*>(AppRootBridge::of(fixture.env.services()).artifactPanel()); }

    // The window is built on the fixture's services. Members are destroyed in reverse order, so
    // with the fixture declared first the window goes while those services still live.
    ShellFixture fixture;
    std::unique_ptr<WindowHarness> window;
};

void signInForChat(ShellFixture& fixture)
{
    // The expiry is one hour (3600000 ms) ahead of the fixture's own clock, not of the system's,
    // so the token counts as current for the code that reads that clock. The write is awaited, so
    // it is done before a send can look for it.
    await(fixture.env.credentials().write(QStringLiteral("token_expires_at"), QString::number(fixture.env.clock().nowMs() + 3600000)));
}

// Odd numbers give CSV files and even ones Markdown: 1 becomes doc-1, "Quarterly notes 1.csv", and
// 2 becomes doc-2, "Quarterly notes 2.md". The ids differ by number, so a list of these holds no
// duplicates.
BoundArtifact shotDoc(int i)
{
    BoundArtifact a;
    a.artifactId = QStringLiteral("doc-%1").arg(i);
    a.kind = i % 2 ? QStringLiteral("csv") : QStringLiteral("markdown");
    a.fileName = QStringLiteral("Quarterly notes %1.%2").arg(i).arg(i % 2 ? "csv" : "md");
    a.role = BoundArtifactRole::derived;
    return a;
}

// A file whose upload has already succeeded and which has its address, so staging it needs no
// server reply. The type is PDF whatever name is passed.
Attachment stagedFile(const QString& id, const QString& name)
{
    Attachment a;
    a.id = id;
    a.fileName = name;
    a.mimeType = QStringLiteral("application/pdf");
    a.uploadStatus = UploadStatus::success;
    a.url = QStringLiteral("https://files.example.com/") + name;
    return a;
}

} // namespace

void ComposerViewTest::cleanup() {}

// The composer's system file dialog (and the dialogs module) is made at the picker's first
// opening, with the filter of the source asked for, and its choice comes back as picked files.
void ComposerViewTest::fileDialogMadeAtFirstOpening()
{
    ShellRig rig;
    QVERIFY2(rig.window->window(), qPrintable(rig.window->errors()));
    const auto loaders = rig.window->window()->findChildren<QObject*>(QStringLiteral("composerFileDialogLoader"));
    QVERIFY(!loaders.isEmpty());
    // The loaders exist from the start but hold no item, which shows that no dialog has been made
    // yet.
    for (QObject* loader : loaders) QVERIFY(!loader->property("item").value<QObject*>());

    // The loader's parent is the picker itself, and that is the object with the open method and
    // the picked signal. The signal is declared in QML and has no C++ member to point to, so the
    // spy takes it by its signature.
    QObject* picker = loaders.constFirst()->parent();
    QSignalSpy picked(picker, SIGNAL(picked(QVariant)));
    QVERIFY(QMetaObject::invokeMethod(picker, "open", Q_ARG(QVariant, QStringLiteral("gallery"))));
    QObject* dialog = loaders.constFirst()->property("item").value<QObject*>();
    QVERIFY(dialog);
    QCOMPARE(dialog->property("nameFilters").toStringList(),
             QStringList{QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.heic)")});
    // Raises the dialog's accepted signal by hand, as no user is there to choose a file. The
    // picker must answer with exactly one picked signal.
    QVERIFY(QMetaObject::invokeMethod(dialog, "accepted"));
    QCOMPARE(picked.size(), 1);

    QVERIFY(QMetaObject::invokeMethod(picker, "open", Q_ARG(QVariant, QStringLiteral("file"))));
    QCOMPARE(loaders.constFirst()->property("item").value<QObject*>(), dialog); // the same dialog again
    QCOMPARE(dialog->property("nameFilters").toStringList(), QStringList{QStringLiteral("All files (*)")});
    QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
}

void ComposerViewTest::hiddenWhileAnOverlayIsCounted()
{
    ShellRig rig;
    QVERIFY2(rig.window->window(), qPrintable(rig.window->errors()));
    QTRY_VERIFY(rig.host() && rig.hostItem() && rig.hostItem()->isVisible());
    rig.host()->desktopBar()->setText(QStringLiteral("keep me"));
    ModalPresence& modals = rig.fixture.env.services().modalPresence();
    modals.enter();
    QTRY_VERIFY(!rig.hostItem()->isVisible());
    // The presence is a count, not a flag: enter, enter, exit leaves 1, so the host stays hidden,
    // and only the second exit brings it to 0 and shows the composer again.
    modals.enter();
    modals.exit();
    QVERIFY(!rig.hostItem()->isVisible());
    modals.exit();
    QTRY_VERIFY(rig.hostItem()->isVisible());
    // The draft must outlive the hiding in both places that hold it, the bar's controller and the
    // session.
    QCOMPARE(rig.host()->desktopBar()->text(), QStringLiteral("keep me"));
    QCOMPARE(rig.fixture.env.services().composerSession().draft(), QStringLiteral("keep me"));
    // A route without the composer draws none of it.
    rig.fixture.router->go(QStringLiteral("/settings"));
    QTRY_VERIFY(!rig.hostItem()->isVisible());
    NO_QML_WARNINGS();
}

void ComposerViewTest::typedTextDrivesTheChat()
{
    ShellRig rig;
    QVERIFY2(rig.window->window(), qPrintable(rig.window->errors()));
    signInForChat(rig.fixture);
    // The reply is a server-sent event stream of two events, each ended by a blank line: one text
    // token, then the end marker. The route is set before the key press, so the request finds it.
    rig.fixture.env.server().route(QStringLiteral("POST"), QStringLiteral("/conversation/respond"),
                                   loopback::Reply::stream({"data: {\"text\":\"Hello back\",\"metadata\":{\"type\":\"llm_token\",\"isSynthesis\":true}}\n\n",
                                                            "data: [DONE]\n\n"}));
    ChatService chat(rig.fixture.env.services().interruptDecisions(), rig.fixture.env.clock(), rig.fixture.env.services().http(), rig.fixture.env.services().frameSource());
    // The composer sends to whichever chat the session has attached, so this has to come before
    // Return is pressed.
    rig.fixture.env.services().composerSession().attach(&chat, QStringLiteral("conv-1"), nullptr);
    QQuickItem* field = nullptr;
    QTRY_VERIFY((field = rig.window->item(QStringLiteral("inputField"), true)));
    rig.window->type(field, QStringLiteral("Hi there"));
    rig.window->press(Qt::Key_Return);
    // Wait for a message first. The chat is not streaming before the send starts either, so the
    // second wait alone could pass at once, with nothing sent.
    QTRY_VERIFY(!chat.messages().isEmpty());
    QTRY_VERIFY(!chat.isStreaming());
    const QList<Message> messages = chat.messages();
    QCOMPARE(messages.first().content, QStringLiteral("Hi there"));
    QCOMPARE(messages.last().content, QStringLiteral("Hello back"));
    // A sent text leaves the field, so the bar is empty again.
    QCOMPARE(rig.host()->desktopBar()->text(), QString());
    // The chat is a local declared after the rig, so it is destroyed first, while the session
    // lives on; detaching keeps the session from holding a pointer to a dead chat.
    rig.fixture.env.services().composerSession().detach(&chat);
    NO_QML_WARNINGS();
}

void ComposerViewTest::chipStripAndSheet()
{
    ShellRig rig;
    QVERIFY2(rig.window->window(), qPrintable(rig.window->errors()));
    ChatService chat(rig.fixture.env.services().interruptDecisions(), rig.fixture.env.clock(), rig.fixture.env.services().http(), rig.fixture.env.services().frameSource());
    rig.fixture.env.services().composerSession().attach(&chat, QStringLiteral("conv-1"), nullptr);
    QTRY_VERIFY(rig.host() && rig.hostItem()->isVisible());
    // With a chat attached but no documents bound there is no strip to see.
    QVERIFY(!rig.window->item(QStringLiteral("boundArtifactChipStrip"), true));

    QList<BoundArtifact> docs;
    for (int i = 1; i <= 6; ++i) docs << shotDoc(i);
    // Four documents fill the strip, chips 0 to 3, without a "more" chip. This is the edge: the
    // fifth document is the first one that has to go behind it.
    rig.panel()->recordBindings(QStringLiteral("conv-1"), docs.mid(0, 4));
    QTRY_VERIFY(rig.window->item(QStringLiteral("artifactChip3"), true));
    QVERIFY(!rig.window->item(QStringLiteral("moreChip"), true));
    // The first four documents are recorded a second time here and must not count twice: 6 bound
    // less 4 shown gives "+2 more", where duplicates would give a larger number.
    rig.panel()->recordBindings(QStringLiteral("conv-1"), docs);
    QQuickItem* more = nullptr;
    QTRY_VERIFY((more = rig.window->item(QStringLiteral("moreChip"), true)));
    QCOMPARE(rig.window->item(QStringLiteral("moreChipLabel"))->property("text").toString(), QStringLiteral("+2 more"));
    QVERIFY(!rig.window->item(QStringLiteral("artifactChip4"), true));
    QVERIFY2(!rig.window->item(QStringLiteral("sheetCountLine")), "the sheet is made at its first opening");

    // The offscreen window takes its first press for itself; the chip's tap comes after.
    rig.window->click(rig.window->item(QStringLiteral("composerDisclaimer"), true));
    rig.window->click(rig.window->item(QStringLiteral("artifactChip0"), true));
    // The tapped chip asks the panel for its document. Nothing in this test provides one, so an
    // error shows that the tap arrived; waiting for it also ends that load before the sheet opens.
    QTRY_VERIFY(!rig.panel()->error().isEmpty());
    rig.window->click(more);
    QQuickItem* count = nullptr;
    QTRY_VERIFY((count = rig.window->item(QStringLiteral("sheetCountLine"), true)));
    QVERIFY(count->property("text").toString().startsWith(QStringLiteral("6 bound — ")));
    QTRY_VERIFY(rig.window->item(QStringLiteral("sheetRow5"), true));
    // The replacement turns the expected text into "csv · derived", so the row found has to be one
    // of the odd-numbered documents.
    QCOMPARE(rig.window->item(QStringLiteral("sheetRowDetail"))->property("text").toString(), QStringLiteral("markdown · derived").replace("markdown", "csv"));

    // Detaching from the sheet leaves it open; the last one gone shows the empty text.
    for (int left = 6; left > 0; --left) {
        QQuickItem* detach = nullptr;
        QTRY_VERIFY((detach = rig.window->item(QStringLiteral("sheetDetach"), true)));
        rig.window->click(detach);
        QTRY_COMPARE(rig.panel()->boundFor(QStringLiteral("conv-1")).size(), left - 1);
    }
    QTRY_VERIFY(rig.window->item(QStringLiteral("sheetEmpty"), true));
    QTRY_VERIFY(!rig.window->item(QStringLiteral("artifactChip0"), true));

    // "Open" in the sheet closes it first; the panel then loads the document.
    rig.panel()->recordBindings(QStringLiteral("conv-1"), docs);
    QQuickItem* open = nullptr;
    // The sheet is still open from the detaching above, so binding the documents again fills it
    // with rows without another tap on the strip.
    QTRY_VERIFY((open = rig.window->item(QStringLiteral("sheetOpen"), true)));
    rig.window->click(open);
    QTRY_VERIFY(!rig.window->item(QStringLiteral("sheetCountLine"), true));
    QTRY_VERIFY(!rig.panel()->loading());
    QCOMPARE(rig.panel()->error(), QStringLiteral("This document is still processing. Try again in a moment."));
    rig.fixture.env.services().composerSession().detach(&chat);
    rig.panel()->close();
}

// A wide window builds the wide bar alone; the narrow bar is made the first time the window
// narrows, shows the draft the wide bar held, takes the composer's focus and passes its mode
// choice on, and the wide bar waits hidden for the way back.
// The shell's composer works on its host's presentation, bar controllers and file picker and
// makes none of its own (nor does its wide bar); a composer elsewhere is handed its parts the
// same way and makes none either, and neither it nor a bar is made without them.
void ComposerViewTest::partsComeFromTheHost()
{
    // Counts what sits below an object in the QObject tree, in this order: presentations, wide bar
    // controllers, narrow bar controllers, picker loaders. An object merely reached through a
    // property is not counted, so the numbers tell who owns a part rather than who uses it.
    const auto counts = [](QObject* under) {
        return QList<qsizetype>{under->findChildren<ComposerPresentation*>().size(),
                                under->findChildren<DesktopInputBarController*>().size(),
                                under->findChildren<HomeStyleInputBarController*>().size(),
                                under->findChildren<QObject*>(QStringLiteral("composerFileDialogLoader")).size()};
    };
    // The views make none of the controllers (only the picker's loader).
    const QList<qsizetype> noneButThePicker{0, 0, 0, 1};
    {
        ShellRig rig;
        QVERIFY2(rig.window->window(), qPrintable(rig.window->errors()));
        QTRY_VERIFY(rig.window->item(QStringLiteral("desktopInputBar"), true));
        // The host, which the shell's controller keeps, has one of each.
        QCOMPARE(counts(rig.hostItem()), noneButThePicker);
        // The controller side is the mirror of the item side: one presentation and one controller
        // for each bar, and no picker loader.
        QCOMPARE(counts(rig.host()), (QList<qsizetype>{1, 1, 1, 0}));
        QCOMPARE(rig.window->item(QStringLiteral("desktopInputBar"))->property("controller").value<QObject*>(),
                 rig.host()->desktopBar());
    }
    {
        // The three parts are declared before the kit, so they outlive the window that is handed
        // pointers to them.
        ComposerPresentation presentation;
        // 1400 selects the wide presentation although the composer below is only 600 wide: the
        // choice follows the window width given here, not the item's own.
        presentation.setWindowWidth(1400);
        DesktopInputBarController desktop;
        HomeStyleInputBarController home;
        OwnRootKit kit;
        QVERIFY2(kit.load("required property ComposerPresentation presentation\n"
                          "required property DesktopInputBarController desktop\n"
                          "required property HomeStyleInputBarController home\n"
                          "Composer { objectName: \"alone\"; width: 600; presentation: window.presentation;"
                          " desktopController: window.desktop; homeController: window.home }",
                          800, 400, {},
                          {{QStringLiteral("presentation"), QVariant::fromValue(&presentation)},
                           {QStringLiteral("desktop"), QVariant::fromValue(&desktop)},
                           {QStringLiteral("home"), QVariant::fromValue(&home)}}),
                 qPrintable(kit.errors()));
        QQuickItem* alone = kit.item(QStringLiteral("alone"));
        QVERIFY(alone);
        // The wide presentation picks the wide bar, which takes the composer's controller.
        QQuickItem* wide = nullptr;
        QTRY_VERIFY((wide = kit.item(QStringLiteral("desktopInputBar"))));
        QCOMPARE(counts(alone), noneButThePicker);
        QCOMPARE(alone->property("presentation").value<QObject*>(), &presentation);
        QCOMPARE(wide->property("controller").value<QObject*>(), &desktop);
        NO_QML_WARNINGS();
    }
    // Each view is loaded bare, and the load has to fail for the right reason, a required property
    // left unset. The warnings these loads cause are expected, so the log is cleared each time and
    // they don't spill over into later checks.
    for (const char* view : {"Composer", "DesktopInputBar", "HomeStyleInputBar", "VoiceRecorderButton"}) {
        OwnRootKit kit;
        QVERIFY2(!kit.load(QByteArray(view) + " {}"), view);
        QVERIFY2(kit.errors().contains(QLatin1String("Required property")), qPrintable(kit.errors()));
        morvane::test::WarningLog::clear();
    }
}

void ComposerViewTest::barsAreMadeWhenFirstShown()
{
    ShellRig rig;
    QVERIFY2(rig.window->window(), qPrintable(rig.window->errors()));
    QTRY_VERIFY(rig.host() && rig.hostItem() && rig.hostItem()->isVisible());
    QTRY_VERIFY(rig.window->item(QStringLiteral("desktopInputBar"), true));
    // Looked up without the visibility argument, so this rules out a hidden narrow bar too, not
    // just one on show.
    QVERIFY(!rig.window->item(QStringLiteral("homeStyleInputBar")));
    QVERIFY(!rig.window->item(QStringLiteral("aiStatusRow")));
    // The field's placeholder shows while it is empty and goes with the first text.
    QQuickItem* hint = rig.window->item(QStringLiteral("inputFieldHint"));
    QVERIFY(hint && hint->isVisible());
    rig.window->type(rig.window->item(QStringLiteral("inputField"), true), QStringLiteral("held draft"));
    QTRY_COMPARE(rig.host()->desktopBar()->text(), QStringLiteral("held draft"));
    QVERIFY(!hint->isVisible());

    // 700 is on the narrow side of the layout's switch and 1400, used at the start and the end, on
    // the wide side.
    rig.window->window()->setWidth(700);
    QQuickItem* narrow = nullptr;
    QTRY_VERIFY((narrow = rig.window->item(QStringLiteral("homeStyleInputBar"), true)));
    // The two lookups differ on purpose: the first finds only what is visible, the second finds
    // hidden items too. Together they show that the wide bar is hidden but still there.
    QVERIFY(!rig.window->item(QStringLiteral("desktopInputBar"), true));
    QVERIFY(rig.window->item(QStringLiteral("desktopInputBar")));
    // Both bars now exist and each has an inputField, so the search starts from the narrow bar; a
    // search of the whole window could return the hidden field.
    QQuickItem* field = narrow->findChild<QQuickItem*>(QStringLiteral("inputField"));
    QVERIFY(field);
    QTRY_COMPARE(field->property("text").toString(), QStringLiteral("held draft"));
    // The composer reaches the narrow bar it made from its file: focus, and a mode choice.
    QQuickItem* composer = rig.window->item(QStringLiteral("composer"), true);
    QVERIFY(composer);
    QVERIFY(QMetaObject::invokeMethod(composer, "requestFocus"));
    QTRY_VERIFY(field->hasActiveFocus());
    QSignalSpy chosen(composer, SIGNAL(modeChosen(int)));
    // The signal is raised on the narrow bar and caught on the composer, which must pass it on
    // once with its argument unchanged.
    QVERIFY(QMetaObject::invokeMethod(narrow, "modeChosen", Q_ARG(int, 0)));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.constFirst().constFirst().toInt(), 0);
    QVERIFY(QMetaObject::invokeMethod(composer, "releaseFocus"));
    QTRY_VERIFY(!field->hasActiveFocus());

    rig.window->window()->setWidth(1400);
    QTRY_VERIFY(rig.window->item(QStringLiteral("desktopInputBar"), true));
    QVERIFY(!rig.window->item(QStringLiteral("homeStyleInputBar"), true));
    NO_QML_WARNINGS();
}

// What the bar and the host show only now and then is made the first time it shows and kept:
// a start on the dashboard makes no staged files' strip, dictation meter, send spinner or
// suggestion strip.
void ComposerViewTest::hiddenPartsAreMadeWhenShown()
{
    ShellRig rig;
    QVERIFY2(rig.window->window(), qPrintable(rig.window->errors()));
    QQuickItem* bar = nullptr;
    QTRY_VERIFY((bar = rig.window->item(QStringLiteral("desktopInputBar"), true)));
    // QML types carry generated class names that begin with the type's name, hence the match on
    // the prefix. Hidden items are counted as well, so the number tells how many spinners were
    // made, not how many are showing.
    const auto spinners = [bar] {
        const QList<QQuickItem*> items = bar->findChildren<QQuickItem*>();
        return std::count_if(items.cbegin(), items.cend(), [](const QQuickItem* item) {
            return QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("CircularLoader"));
        });
    };
    for (const char* name : {"attachmentStrip", "dictationWaveform", "liveSuggestionStrip"})
        QVERIFY2(!rig.window->item(QString::fromLatin1(name)), name);
    QCOMPARE(spinners(), 0);

    // A staged file brings the strip up. After the clear it is gone from view, yet the plain
    // lookup returns the very same item, so it was neither destroyed nor made again.
    rig.host()->staging()->add(stagedFile(QStringLiteral("a1"), QStringLiteral("brief.pdf")));
    QQuickItem* strip = nullptr;
    QTRY_VERIFY((strip = rig.window->item(QStringLiteral("attachmentStrip"), true)));
    rig.host()->staging()->clear();
    QTRY_VERIFY(!rig.window->item(QStringLiteral("attachmentStrip"), true));
    QCOMPARE(rig.window->item(QStringLiteral("attachmentStrip")), strip); // kept

    rig.host()->desktopBar()->setLoading(true);
    QTRY_COMPARE(spinners(), 1);
    rig.host()->desktopBar()->setLoading(false);
    // The count is expected to stay at 1, and a retrying check would pass at once. Letting the
    // window settle first gives a removal the chance to happen and be noticed.
    QVERIFY(settle());
    QCOMPARE(spinners(), 1);
    NO_QML_WARNINGS();
}

// The wide bar's field grows with its text up to its cap, then scrolls so that the caret stays
// in view, with a scroll bar made the first time the text overflows; a press on the field's
// padding still reaches the text, and assistive tools see an editable text described by the hint.
void ComposerViewTest::fieldKeepsTheCaretInView()
{
    // Accessibility is switched on before the bar is loaded, so that its items are set up for it,
    // and off again once the queries are done.
    QAccessible::setActive(true);
    DesktopInputBarController barController;
    OwnRootKit kit;
    QVERIFY2(kit.load("required property DesktopInputBarController barController\n"
                      "DesktopInputBar { objectName: \"bar\"; width: 600; hintText: \"Ask anything\"; controller: window.barController }",
                      800, 400, {}, {{QStringLiteral("barController"), QVariant::fromValue(&barController)}}),
             qPrintable(kit.errors()));
    QQuickItem* field = kit.item(QStringLiteral("inputField"));
    QVERIFY(field);
    auto* controller = kit.item(QStringLiteral("bar"))->property("controller").value<InputBarController*>();
    QCOMPARE(controller, &barController);
    QVERIFY(settle());

    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(field);
    QVERIFY(access);
    QCOMPARE(access->role(), QAccessible::EditableText);
    QCOMPARE(access->text(QAccessible::Description), QStringLiteral("Ask anything"));
    QAccessible::setActive(false);
    QCOMPARE(field->cursor().shape(), Qt::IBeamCursor);

    // The caret's rows, in the field's visible area (below its top padding, above its bottom one).
    QQuickItem* area = field->parentItem()->parentItem(); // the flickable
    // The caret's rectangle is mapped into the flickable, which takes the scroll position into
    // account, and compared with the area between the paddings. Half a pixel either way is allowed
    // for rounding.
    const auto caretShown = [&] {
        const QRectF caret = field->mapRectToItem(area, field->property("cursorRectangle").toRectF());
        return caret.top() >= field->property("topPadding").toReal() - 0.5
               && caret.bottom() <= area->height() - field->property("bottomPadding").toReal() + 0.5;
    };
    const auto scrolled = [&] { return area->property("contentY").toReal(); };
    const auto bar = [&] { return kit.item(QStringLiteral("inputFieldScrollBar")); };

    struct Case {
        const char* name;
        int lines;
        bool atEnd;
        bool overflows;
    };
    // The last two cases use the same 30 lines and differ only in the caret, so the last one also
    // shows that the view scrolls back to the top when the caret moves there.
    const Case cases[] = {
        {"a few lines grow the field", 3, true, false},
        {"the caret at the end of a long text", 30, true, true},
        {"the caret back at the start", 30, false, true},
    };
    // Measured while the field is still empty, as the height of a single line to compare the grown
    // field with.
    const qreal oneLine = area->height();
    for (const Case& c : cases) {
        QStringList lines;
        for (int i = 1; i <= c.lines; ++i) lines << QStringLiteral("line %1").arg(i);
        controller->setText(lines.join(QLatin1Char('\n')));
        // The caret is placed only after the text has reached the field, since a position past the
        // end of the old text would not be valid.
        QTRY_COMPARE(field->property("text").toString(), controller->text());
        field->setProperty("cursorPosition", c.atEnd ? controller->text().size() : 0);
        QVERIFY(settle());
        QVERIFY2(caretShown(), c.name);
        QCOMPARE_LE(area->height(), 150.0);
        if (!c.overflows) {
            QVERIFY2(area->height() > 2 * oneLine, c.name);
            QCOMPARE(scrolled(), 0.0);
            QVERIFY2(!bar(), c.name);
            continue;
        }
        // Thirty lines need more than the cap, so the height stops at exactly 150 and the rest is
        // reached by scrolling. With the caret at the end both the offset and the bar's position
        // are above 0; at the start both are 0.
        QCOMPARE(area->height(), 150.0);
        QCOMPARE(scrolled() > 0, c.atEnd);
        QVERIFY2(bar() && bar()->isVisible(), c.name);
        // The size is the visible share of the text, so overflowing text makes it less than 1.
        QVERIFY2(bar()->property("size").toReal() < 1.0, c.name);
        QCOMPARE(bar()->property("position").toReal() > 0, c.atEnd);
    }

    // The top left corner lies in the padding, outside the drawn text.
    QVERIFY(!field->hasActiveFocus());
    const QPointF corner = area->mapToScene(QPointF(3, 3));
    QTest::mouseClick(kit.window(), Qt::LeftButton, Qt::NoModifier, corner.toPoint());
    QTRY_VERIFY(field->hasActiveFocus());
    NO_QML_WARNINGS();
}

void ComposerViewTest::screenshots()
{
    for (const bool dark : {false, true}) {
        ShellRig rig(QSize(1280, 800));
        QVERIFY2(rig.window->window(), qPrintable(rig.window->errors()));
        // The theme is set before anything is staged or grabbed, so all three bands of a sheet
        // share it.
        AppTheme::of(rig.fixture.env.services()).setDark(dark);
        // Nothing left in the side panel from an earlier test.
        rig.panel()->close();
        QTRY_VERIFY(rig.host() && rig.hostItem()->isVisible());
        FloatingComposerSession& session = rig.fixture.env.services().composerSession();
        // Binds the composer to a direct message with a made-up contact, so that there is someone
        // to send to as the three modes are drawn.
        session.declareCapabilities(ComposerCapabilities::make(
            {.literalBinding = LiteralSendBinding::whatsappDm({.contactPhone = QStringLiteral("+4470"), .recipientName = QStringLiteral("Mia Clarke")})}));
        rig.host()->staging()->add(stagedFile(QStringLiteral("a1"), QStringLiteral("brief.pdf")));
        rig.host()->staging()->add(stagedFile(QStringLiteral("a2"), QStringLiteral("budget.xlsx")));
        rig.host()->desktopBar()->setText(QStringLiteral("Thanks, see you at ten"));

        QList<QImage> bands;
        for (const ComposerMode mode : {ComposerMode::you, ComposerMode::youPlusAiRefine, ComposerMode::aiRegen}) {
            session.setMode(mode);
            // The session's mode reaches the presentation through bindings or signals; grabbing
            // before it has arrived could draw the previous mode under this one's place.
            QTRY_COMPARE(rig.host()->presentation()->modeValue(), static_cast<int>(mode));
            const QImage grab = rig.window->settledGrab();
            const QRectF area = WindowHarness::sceneRect(rig.hostItem());
            // The grab is in device pixels and the item's rectangle in window units. On a screen
            // with ratio 2, a host at y = 600 gives a top of (600 - 24) * 2 = 1152.
            const qreal scale = grab.width() / qreal(rig.window->window()->width());
            const int top = int(std::max<qreal>(0, area.top() - 24) * scale);
            // The band is the full width, from 24 units above the host, or the window's top edge
            // if that is nearer, down to the bottom.
            bands << grab.copy(0, top, grab.width(), grab.height() - top);
        }
        int height = 0;
        for (const QImage& band : bands) height += band.height();
        // The bands are stacked from top to bottom in the order of the modes. All come from one
        // window at one width, so the first band's width fits the others.
        QImage sheet(bands.first().width(), height, QImage::Format_ARGB32);
        QPainter painter(&sheet);
        int y = 0;
        for (const QImage& band : bands) {
            painter.drawImage(0, y, band);
            y += band.height();
        }
        // The painter is ended before the save, so that drawing on the image is finished when it
        // is written.
        painter.end();
        const QString file = dark ? QStringLiteral("composer_dark.png") : QStringLiteral("composer_light.png");
        QVERIFY(sheet.save(QDir(QStringLiteral(MORVANE_COMPOSER_SHOTS_OUT)).filePath(file)));
        rig.host()->staging()->clear();
        session.resetCapabilities();
    }
}

MORVANE_TEST(ComposerViewTest)

