#pragma once

#include <QObject>

// A gate a test's coroutine waits on until the test opens it: `co_await qCoro(&gate,
// &TestGate::opened)`. Its signal is public: awaiting a private signal (QTimer::timeout,
// QObject::objectNameChanged) binds a null reference inside Qt's slot call, which the
// undefined-behaviour sanitizer reports.
class TestGate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void open() { Q_EMIT opened(); }

Q_SIGNALS:
    void opened();
};
