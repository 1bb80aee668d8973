#pragma once

// Lets several QtTest classes live in one binary per test folder: each class registers itself
// with MORVANE_TEST(Class) and the shared main runs them all (or the one named by the first
// argument when it matches a class name).

#include <QObject>

#include <functional>
#include <memory>

namespace morvane::test {

using Factory = std::function<std::unique_ptr<QObject>()>;
bool registerTest(const char* name, Factory factory);
// Runs before the application object exists (for set-up that Qt requires that early).
bool registerBeforeApplication(std::function<void()> hook);

} // namespace morvane::test

#define MORVANE_TEST(Class)                                                                                  \
    static const bool Class##_registered                                                                     \
        = ::morvane::test::registerTest(#Class, [] { return std::unique_ptr<QObject>(new Class); });
