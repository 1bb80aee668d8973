#include "support/test_main.h"

#include <QGuiApplication>
#include <QTest>

#include <vector>

namespace morvane::test {
namespace {
struct Entry {
    const char* name;
    Factory factory;
};
std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}
std::vector<std::function<void()>>& earlyHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
} // namespace

bool registerTest(const char* name, Factory factory)
{
    registry().push_back({name, std::move(factory)});
    return true;
}

bool registerBeforeApplication(std::function<void()> hook)
{
    earlyHooks().push_back(std::move(hook));
    return true;
}

} // namespace morvane::test

int main(int argc, char** argv)
{
    for (const auto& hook : morvane::test::earlyHooks()) hook();
    QGuiApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("MorvaneTests"));

    // "binary ClassName [qtest args]" runs one class; anything else goes to every class.
    QString only;
    std::vector<char*> args(argv, argv + argc);
    if (argc > 1 && argv[1][0] != '-') {
        only = QString::fromLocal8Bit(argv[1]);
        args.erase(args.begin() + 1);
    }

    int failures = 0;
    for (const auto& entry : morvane::test::registry()) {
        if (!only.isEmpty() && only != QLatin1String(entry.name)) continue;
        auto object = entry.factory();
        failures += QTest::qExec(object.get(), static_cast<int>(args.size()), args.data());
        object.reset();
        // The event loop's last turn after a class: what its teardown queued (the end of a wait
        // whose owner went, an object's deferred delete) is delivered rather than dropped at exit
        // with whatever it holds.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return failures == 0 ? 0 : 1;
}
