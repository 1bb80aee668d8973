#pragma once

// A keyring the test scripts call by call, and a record of the storage area's log lines.

#include "storage/credential_store.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

// The keys the session keeps its tokens under in the keyring.
inline const QString kAccess = QStringLiteral("access_token");
inline const QString kRefresh = QStringLiteral("refresh_token");

class FakeKeyring final : public KeyringBackend {
public:
    enum class Answer { Normally, Fail, Hang, Garble };
    using Behaviour = std::function<Answer(Call call, const QString& key)>;

    // Answers on the next turn of the event loop, as a real keyring does.
    void start(Call call, const QString& key, const QString& value, std::function<void(KeyringReply)> done) override;
    // Answers every hung call now, as a keyring that wakes up late would.
    void wakeUp();

    Behaviour behaviour = [](Call, const QString&) { return Answer::Normally; };
    QHash<QString, QString> entries;
    QStringList calls; // "write access_token", in the order they were started

private:
    KeyringReply answer(Call call, const QString& key, const QString& value);
    QObject m_context; // no answer outlives the fake
    std::vector<std::function<void()>> m_hung;
};

// The warnings of the "morvane.storage" category while it lives.
class StorageLog {
public:
    StorageLog();
    ~StorageLog();
    QStringList warnings() const;
};
