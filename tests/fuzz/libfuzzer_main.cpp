// What every libFuzzer target has before its first input: a GUI application on the offscreen
// platform (fonts and text layout for the markdown target, the event loop's objects for all).

#include "fuzz_target.h"

#include <QGuiApplication>
#include <QLoggingCategory>

bool fuzz::add(const char*, Entry) { return true; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers' debug lines about each refused input would drown the fuzzer's own.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    // Never destroyed: it lives as long as the fuzzer, and its font caches stay reachable
    // through it rather than being torn down half-way by static destruction at exit.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}
