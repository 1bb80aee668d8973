// The playbook pages at their sizes, served by a loopback server, in an optimised build:
//  - the playbooks setup page over 200 notes of 5 KB with four chapters each: ten characters
//    typed into its search, each from the key press to the frame that shows the filtered list
//    (target: 16 ms at the 95th percentile), over several rounds;
//  - the read page of a 200 KB library playbook of 200 chapters: from its push to the first
//    frame that shows the open chapter (target: under 50 ms), with the part until the page is
//    made and until the reply has been read from the loopback server, and how many markdown
//    blocks the page made (only the preamble's and the open chapter's should be laid out).
// PLAYBOOKS_BENCH_EACH=1 prints each keystroke's time and the part of it before the frame.
// Wall times are printed beside the GUI thread's CPU time: on a shared machine the wall time
// also counts the time other processes held the core. Run by hand:
//   QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software build-release/bench/bench_playbooks [rounds] [read runs]

#include "../bench_stats.h"
#include "support/kit_harness.h"
#include "support/test_env.h"

#include "app/toast_queue.h"
#include "features/memory/playbook_library_controllers.h"
#include "features/memory/playbooks_setup_controller.h"
#include "features/notes/note_client.h"
#include "net/dio_client.h"
#include "state/entity_refresh_bus.h"
#include "state/floating_composer_session.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <vector>

namespace {

// playbookBenchNotes writes a page limit of 200 and a single page into its reply, so a count above
// 200 needs those figures changed too.
constexpr int kSetupNotes = 200;
constexpr int kSetupNoteBytes = 5 * 1024;
constexpr int kReadChapters = 200;
constexpr int kReadBytes = 200 * 1024;
// Every note holds "price li" ("price line"), one in four "price list": the first eight
// keystrokes keep all 200 rules listed, the ninth leaves 50.
const char* const kTyped = "price list";

// One paragraph block of markdown of about a kilobyte, with the inline marks a rule carries.
std::string playbookBenchParagraph(int note, int chapter, bool list)
{
    // Both phrases are ten characters long, so a note that matches the whole search text is no
    // longer or shorter than one that doesn't.
    std::string text = "When a supplier asks for a **discount**, check the " + std::string(list ? "price list" : "price line")
        + " first and answer within a day. Keep the *tone* warm and the numbers exact; never promise a delivery date the "
          "warehouse has not confirmed. See [the terms](https://example.com/terms/";
    text += std::to_string(note) + "/" + std::to_string(chapter) + ").\n\n";
    text += "- Ask which order the request is about\n- Quote the agreed figure, not a rounded one\n"
            "- Copy the account manager when the sum is above the usual range\n\n";
    text += "> A rule kept for every vendor, whatever the size of the order.\n\n";
    return text;
}

// Gives a title and a one-sentence preamble, then `chapters` second-level headings with whole
// paragraphs under each. `chapters` must not be 0, as the size is divided by it.
std::string playbookBenchChapters(int note, int chapters, int bytes, bool list)
{
    std::string text = "# Rule " + std::to_string(note) + "\nWhy this matters: the shop's margins are thin.\n\n";
    // A setup note gets 5120 / 4 = 1280 bytes a chapter, a read page chapter 204800 / 200 = 1024.
    // Paragraphs are added while the chapter is more than 40 bytes short of that, and the last one
    // is not cut, so `bytes` is an approximate size and not a limit.
    const int perChapter = bytes / chapters;
    for (int c = 0; c < chapters; ++c) {
        text += "## Chapter " + std::to_string(c + 1) + " of rule " + std::to_string(note) + "\n";
        // Taken after the heading is written, so the heading does not count towards the chapter's
        // size.
        const size_t start = text.size();
        while (int(text.size() - start) < perChapter - 40) text += playbookBenchParagraph(note, c, list);
    }
    return text;
}

QByteArray playbookBenchNotes()
{
    static const char* const lines[] = {"growth", "restaurant", "retail", "poultry", "politics", ""};
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (int i = 0; i < kSetupNotes; ++i) {
        char stamp[32];
        // Day, hour and minute all come from the index: note 199 gets day 4 at 03:19. Days stop at
        // 28, and the minute of the day differs between notes for the first 1,440, so no two of
        // the 200 share a stamp.
        std::snprintf(stamp, sizeof stamp, "2026-03-%02dT%02d:%02d:00Z", 1 + i % 28, i / 60 % 24, i % 60);
        nlohmann::ordered_json tags = nlohmann::ordered_json::array();
        // An entry without characters adds nothing, so that note carries an empty tag array and
        // not a blank tag.
        if (*lines[i % 6]) tags.push_back(lines[i % 6]);
        items.push_back({{"id", benchNumbered("n-", i)},
                         {"title", benchNumbered("Rule ", i)},
                         {"content", playbookBenchChapters(i, 4, kSetupNoteBytes, i % 4 == 0)},
                         {"tags", {"playbook:x"}},
                         {"isPrivate", false},
                         {"createdAt", "2026-02-01T10:00:00Z"},
                         {"updatedAt", stamp},
                         {"playbookTags", tags}});
    }
    nlohmann::ordered_json pagination{{"page", 1},      {"limit", 200},        {"total", kSetupNotes},
                                      {"totalPages", 1}, {"hasNext", false}, {"hasPrevious", false}};
    return QByteArray::fromStdString(
        nlohmann::ordered_json{{"status", "success"}, {"data", {{"items", items}, {"pagination", pagination}}}}.dump());
}

// Uses the same chapter builder as the notes, with the matching phrase throughout, and wraps the
// result in the same status and data envelope.
QByteArray playbookBenchDetail()
{
    const nlohmann::ordered_json data{{"title", "Supplier playbook"},
                                      {"content", playbookBenchChapters(1, kReadChapters, kReadBytes, true)},
                                      {"vertical", "retail"}};
    return QByteArray::fromStdString(nlohmann::ordered_json{{"status", "success"}, {"data", data}}.dump());
}

// Runs the event loop until the window has shown one more frame.
void playbookBenchFrame(QQuickWindow* window)
{
    // Connected before update() asks for the frame, so its swap can't be missed. exec() returns on
    // that signal and has no timeout, so the window must be one that is being drawn.
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    window->update();
    loop.exec();
}

// Tests the condition before running any events, so one that already holds returns at once.
// Replies and QML updates arrive through the event loop, which is why it polls with processEvents
// and doesn't sleep. Gives up after 60 seconds and names `what` on stderr.
bool playbookBenchWaitFor(const std::function<bool()>& ready, const char* what)
{
    QElapsedTimer timer;
    timer.start();
    while (!ready()) {
        if (timer.elapsed() > 60000) {
            std::fprintf(stderr, "%s never came\n", what);
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Nearest rank on a sorted copy, with no interpolation: for 50 runs at 0.95 the index is 0.95 * 49
// + 0.5 = 47.05, so 47, the 48th smallest; for 10 runs it is 9, the largest. Needs at least one
// run, since size() - 1 wraps around on an empty list.
double playbookBenchPercentile(std::vector<double> runs, double p)
{
    std::sort(runs.begin(), runs.end());
    return runs[std::min(runs.size() - 1, size_t(p * double(runs.size() - 1) + 0.5))];
}

// The two lists are ranked separately, so the wall and CPU figures on a line may come from
// different runs. Neither list may be empty. The target is printed as text and not compared with
// the result.
void playbookBenchPrint(const char* what, const std::vector<double>& wall, const std::vector<double>& cpu, const char* target)
{
    std::printf("%s: median %.2f ms, p95 %.2f ms, worst %.2f ms; CPU time median %.2f ms, p95 %.2f ms, worst %.2f ms (%s)\n", what,
                benchMedian(wall), playbookBenchPercentile(wall, 0.95), *std::max_element(wall.begin(), wall.end()), benchMedian(cpu),
                playbookBenchPercentile(cpu, 0.95), *std::max_element(cpu.begin(), cpu.end()), target);
}

struct PlaybookBenchRig {
    // Declared first because the composer and the note client are built from its services; members
    // are destroyed in reverse order, so it also outlives them.
    TestEnv env;
    FloatingComposerSession composer{env.services().frameSource()};
    // A pointer, so the client can be made in the constructor body, after init() has run on the
    // HTTP client it is given.
    std::unique_ptr<NoteClient> notes;
    PlaybookBenchRig()
    {
        env.services().http().init();
        notes = std::make_unique<NoteClient>(env.services().http(), env.services().entityRefresh());
    }
};

int benchSetupSearch(PlaybookBenchRig& rig, int rounds)
{
    // Registered before the controller is made: nothing below asks for a load, the code just waits
    // for one to end.
    rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/notes"), loopback::Reply::json(200, playbookBenchNotes()));
    PlaybooksSetupController::Deps deps{*rig.notes, rig.env.services().entityRefresh(), rig.env.services().toasts(), rig.composer,
                                        [](const QString&) {}};
    PlaybooksSetupController page(std::move(deps));
    if (!playbookBenchWaitFor([&] { return page.view() != PageView::State::Loading; }, "the playbook notes")) return 1;
    // The wait above ends on any state other than Loading, a failed load included, so success is
    // checked apart from the timeout.
    if (page.view() != PageView::State::Ready) {
        std::fprintf(stderr, "the playbook notes did not load\n");
        return 1;
    }
    // Declared after the controller, so on an early return the window goes first and its QML never
    // outlives the controller it is bound to.
    KitHarness harness(rig.env.services());
    QQuickWindow* window = harness.load("property PlaybooksSetupController pageController: null\n"
                                        "Loader { anchors.fill: parent; active: window.pageController !== null\n"
                                        "  sourceComponent: PlaybooksSetupPage { controller: window.pageController } }",
                                        1280, 900, "import Morvane.Memory\n");
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(harness.errors()));
        return 1;
    }
    // The Loader is inactive while this property is null, so this assignment is what creates the
    // page.
    window->setProperty("pageController", QVariant::fromValue(&page));
    QQuickItem* input = nullptr;
    // The condition also stores the item it finds, so `input` is set once the wait succeeds.
    if (!playbookBenchWaitFor([&] { return (input = harness.item(QStringLiteral("searchInput"))) && input->isVisible(); }, "the search field"))
        return 1;
    // QTest::keyClick sends keys to the window, which hands them to the item with active focus;
    // without this the letters would not reach the search field.
    input->forceActiveFocus();
    playbookBenchFrame(window);
    // The floor: a frame of the same window with nothing changed.
    std::vector<double> idle;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer frame;
        frame.start();
        playbookBenchFrame(window);
        idle.push_back(double(frame.nsecsElapsed()) / 1e6);
    }

    std::vector<double> wall;
    std::vector<double> cpu;
    for (int round = 0; round < rounds; ++round) {
        for (const char* c = kTyped; *c; ++c) {
            QElapsedTimer key;
            key.start();
            const double cpuStart = benchThreadCpuMs();
            // The press and release are handled before this returns, so typedMs is the cost of the
            // input handling and the rest up to the swap is the frame's.
            QTest::keyClick(window, *c);
            const double typedMs = double(key.nsecsElapsed()) / 1e6;
            playbookBenchFrame(window);
            wall.push_back(double(key.nsecsElapsed()) / 1e6);
            cpu.push_back(benchThreadCpuMs() - cpuStart);
            if (qEnvironmentVariableIsSet("PLAYBOOKS_BENCH_EACH"))
                std::printf("  '%c': %.2f ms (%.2f ms before the frame)\n", *c, wall.back(), typedMs);
        }
        int kept = 0;
        for (const QString& key : playbooks_setup::bucketKeys()) kept += int(page.visibleEntries(key).size());
        // Matching notes are 0, 4, 8 up to 196, so the count is a quarter rounded up: (200 + 3) /
        // 4 = 50. A mismatch means the keystrokes timed did not filter the list as expected, and
        // the run fails.
        if (kept != (kSetupNotes + 3) / 4) {
            std::fprintf(stderr, "the search \"%s\" kept %d rules\n", qPrintable(input->property("text").toString()), kept);
            return 1;
        }
        // Cleared and drawn outside the timers, so the next round starts from the full list and
        // its first keystroke doesn't pay for restoring it.
        input->setProperty("text", QString());
        playbookBenchFrame(window);
    }
    char what[160];
    std::snprintf(what, sizeof what, "setup page, %d notes of %d KB in four chapters, a keystroke in the search (%d keystrokes)", kSetupNotes,
                  kSetupNoteBytes / 1024, int(wall.size()));
    playbookBenchPrint(what, wall, cpu, "target p95 < 16 ms");
    std::printf("  a frame of the page with nothing changed: median %.2f ms\n", benchMedian(idle));
    // Unloads the page while its controller, a local of this function, still exists.
    window->setProperty("pageController", QVariant::fromValue<PlaybooksSetupController*>(nullptr));
    return 0;
}

int benchReadPage(PlaybookBenchRig& rig, int runs)
{
    rig.env.server().route(QStringLiteral("GET"), QStringLiteral("/notes/library/supplier"), loopback::Reply::json(200, playbookBenchDetail()));
    KitHarness harness(rig.env.services());
    QQuickWindow* window = harness.load("property PlaybookReadController pageController: null\n"
                                        "Loader { anchors.fill: parent; active: window.pageController !== null\n"
                                        "  sourceComponent: PlaybookReadPage { controller: window.pageController } }",
                                        1280, 900, "import Morvane.Memory\n");
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(harness.errors()));
        return 1;
    }
    playbookBenchFrame(window);
    // The open chapter's body, laid out and on screen.
    auto openChapterShown = [&harness] {
        // Looked up again on each call, because each run builds a new page and items from the last
        // one are gone.
        QQuickItem* body = harness.item(QStringLiteral("playbookChapterBody_0"));
        QQuickItem* doc = body ? findVisualItem(body, QStringLiteral("markdownText")) : nullptr;
        return doc && doc->height() > 0 && shownOnScreen(doc);
    };
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> loaded;
    std::vector<double> made;
    double first = 0;
    int blocks = 0;
    // Makes runs + 1 opens: run 0 is kept apart in `first`, so 10 runs give 10 samples from 11
    // opens.
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = benchThreadCpuMs();
        PlaybookReadController::Deps deps{*rig.notes, rig.env.services().toasts(), [](const QVariant&) {}};
        PlaybookReadController page(std::move(deps), QStringLiteral("supplier"), std::nullopt);
        window->setProperty("pageController", QVariant::fromValue(&page));
        // A Loader is synchronous by default, so the page exists when setProperty returns. This
        // time, loadedMs and ms all count from the same start: each contains the one before, and
        // they must not be added up.
        const double madeMs = double(timer.nsecsElapsed()) / 1e6;
        if (!playbookBenchWaitFor([&page] { return !page.loading(); }, "the playbook")) return 1;
        const double loadedMs = double(timer.nsecsElapsed()) / 1e6;
        if (!playbookBenchWaitFor(openChapterShown, "the open chapter")) return 1;
        // A height above 0 shows the chapter is laid out, not that it has been drawn, so one more
        // frame is waited for before the clock is read.
        playbookBenchFrame(window);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (run == 0) first = ms; // the page's type compiled and the fonts loaded once
        else {
            loaded.push_back(loadedMs);
            made.push_back(madeMs);
            wall.push_back(ms);
            cpu.push_back(benchThreadCpuMs() - cpuStart);
        }
        // Counted while the page is still up; the figure printed is the last run's.
        blocks = int(harness.items(QStringLiteral("markdownText")).size());
        // The controller dies at the end of this pass, so the page has to let go of it first. The
        // frame that follows runs the event loop, keeping the unloading out of the next run's
        // time.
        window->setProperty("pageController", QVariant::fromValue<PlaybookReadController*>(nullptr));
        playbookBenchFrame(window);
    }
    char what[200];
    std::snprintf(what, sizeof what, "read page, a %d KB playbook of %d chapters, push to the first frame of the open chapter (%d runs)",
                  kReadBytes / 1024, kReadChapters, runs);
    playbookBenchPrint(what, wall, cpu, "target < 50 ms");
    std::printf("  of which the page made: median %.2f ms; the reply read as well: median %.2f ms\n", benchMedian(made),
                benchMedian(loaded));
    std::printf("  the first open, with the page's type made: %.1f ms; markdown blocks made: %d (the preamble and the open chapter)\n", first,
                blocks);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QGuiApplication, which picks its platform plugin when constructed. A
    // value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = benchSizeArg(argc, argv, 1, 5);
    const int runs = benchSizeArg(argc, argv, 2, 10);
    // Made after the application object and shared by both benchmarks, so the second runs on the
    // same server and note client as the first.
    PlaybookBenchRig rig;
    if (const int failed = benchSetupSearch(rig, rounds)) return failed;
    if (const int failed = benchReadPage(rig, runs)) return failed;
    // Gives a measure of how busy the machine was, to read the wall times by. The text ends in its
    // own newline; where the file can't be opened, the line is left out and the run still
    // succeeds.
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly)) std::printf("load average: %s", load.readAll().constData());
    return 0;
}
