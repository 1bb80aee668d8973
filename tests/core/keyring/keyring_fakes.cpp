/*
 * Plays a keyring from memory and records the storage warnings logged meanwhile. Each request is
 * noted and given a behaviour; it is then answered from the event loop, so done never runs inside
 * start, or it is held until wakeUp answers it directly.
 */
#include "keyring_fakes.h"

#include <QTimer>

namespace {
const char* callName(KeyringBackend::Call call)
{
    switch (call) {
    case KeyringBackend::Call::Read:
        return "read";
    case KeyringBackend::Call::Write:
        return "write";
    case KeyringBackend::Call::Remove:
        return "remove";
    }
    return "?";
}

QStringList& captured()
{
    static QStringList lines;
    return lines;
}
QtMessageHandler previous = nullptr;
void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category is matched exactly, and messages of every kind are still passed on to the
    // earlier handler.
    if (type == QtWarningMsg && context.category && qstrcmp(context.category, "morvane.storage") == 0) captured().append(message);
    if (previous) previous(type, context, message);
}
} // namespace

KeyringReply FakeKeyring::answer(Call call, const QString& key, const QString& value)
{
    switch (call) {
    case Call::Read: {
        const auto it = entries.constFind(key);
        if (it == entries.constEnd()) return {KeyringReply::Status::NotFound, {}, {}};
        return {KeyringReply::Status::Ok, *it, {}};
    }
    case Call::Write:
        entries.insert(key, value);
        return {KeyringReply::Status::Ok, {}, {}};
    case Call::Remove:
        return {entries.remove(key) ? KeyringReply::Status::Ok : KeyringReply::Status::NotFound, {}, {}};
    }
    return {};
}

void FakeKeyring::start(Call call, const QString& key, const QString& value, std::function<void(KeyringReply)> done)
{
    calls.append(QString::fromLatin1(callName(call)) + QLatin1Char(' ') + key);
    const Answer how = behaviour(call, key);
    if (how == Answer::Fail) {
        QTimer::singleShot(0, &m_context, [done] { done({KeyringReply::Status::Failed, {}, QStringLiteral("Unknown error")}); });
        return;
    }
    // Reports success with a wrong value and leaves the entries alone, so a garbled write stores
    // nothing.
    if (how == Answer::Garble) {
        QTimer::singleShot(0, &m_context, [done] { done({KeyringReply::Status::Ok, QStringLiteral("something else"), {}}); });
        return;
    }
    // The entries are touched when this runs, not when the request starts: a hung write changes
    // nothing until wakeUp.
    auto respond = [this, call, key, value, done] { done(answer(call, key, value)); };
    if (how == Answer::Hang) m_hung.push_back(std::move(respond));
    else QTimer::singleShot(0, &m_context, std::move(respond));
}

void FakeKeyring::wakeUp()
{
    // Taken out first because a callback may start another request that hangs; that one waits for
    // the next wakeUp.
    auto hung = std::move(m_hung);
    m_hung.clear();
    for (auto& respond : hung) respond();
}

StorageLog::StorageLog()
{
    captured().clear();
    previous = qInstallMessageHandler(capture);
}

StorageLog::~StorageLog() { qInstallMessageHandler(previous); }

QStringList StorageLog::warnings() const { return captured(); }
