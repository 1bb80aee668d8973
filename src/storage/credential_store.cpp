#include "storage/credential_store.h"

#include "utils/async.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <qt6keychain/keychain.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {
Q_LOGGING_CATEGORY(lcStorage, "morvane.storage")

using ReplyStatus = KeyringReply::Status;

// The thread QtKeychain's jobs run on, one for the process: QtKeychain queues every job of the
// process through one object of its own, which must stay on one thread. It stops when the
// process ends; a store that outlives it (one kept in a static) then has nothing to stop.
std::atomic_bool keyringThreadStopped{false};

QThread* keyringThread()
{
    struct Holder {
        QThread thread;
        Holder()
        {
            thread.setObjectName(QStringLiteral("keyring"));
            thread.start();
        }
        ~Holder()
        {
            thread.quit();
            thread.wait();
            keyringThreadStopped = true;
        }
    };
    static Holder holder;
    return &holder.thread;
}

// QtKeychain's jobs, run on the keyring thread. The first job loads the Secret Service library
// and opens an encrypted session with the keyring (some tens of milliseconds of work while the
// client starts), and each job goes through several round trips: there, neither waits for the
// UI thread's event loop. Each answer goes back to the thread that made the backend.
class QtKeychainBackend final : public KeyringBackend {
public:
    explicit QtKeychainBackend(QString service)
        : m_service(std::move(service))
    {
    }

    ~QtKeychainBackend() override
    {
        // Jobs still running go with their parent; their callers have timed out or are gone,
        // and an answer that comes meanwhile finds no one to take it.
        if (m_jobs && !keyringThreadStopped)
            QMetaObject::invokeMethod(m_jobs, [jobs = m_jobs] { delete jobs; }, Qt::BlockingQueuedConnection);
    }

    void start(Call call, const QString& key, const QString& value, std::function<void(KeyringReply)> done) override
    {
        if (!m_jobs) {
            m_jobs = new QObject;
            m_jobs->moveToThread(keyringThread());
        }
        QMetaObject::invokeMethod(m_jobs, [jobs = m_jobs, home = &m_home, service = m_service, call, key, value,
                                           done = std::move(done)]() mutable {
            startJob(jobs, service, call, key, value, [home, done = std::move(done)](KeyringReply reply) mutable {
                QMetaObject::invokeMethod(home, [done = std::move(done), reply = std::move(reply)]() mutable {
                    done(std::move(reply));
                }, Qt::QueuedConnection);
            });
        }, Qt::QueuedConnection);
    }

    void readInOrder(const QStringList& keys, std::function<void(int, KeyringReply)> each) override
    {
        if (!m_jobs) {
            m_jobs = new QObject;
            m_jobs->moveToThread(keyringThread());
        }
        // Each read starts on the keyring thread as the one before answers: a busy UI thread
        // does not hold the next one back.
        QMetaObject::invokeMethod(m_jobs, [jobs = m_jobs, home = &m_home, service = m_service, keys,
                                           each = std::move(each)]() mutable {
            readFrom(jobs, home, service, keys, 0, std::make_shared<std::function<void(int, KeyringReply)>>(std::move(each)));
        }, Qt::QueuedConnection);
    }

private:
    static void readFrom(QObject* jobs, QObject* home, const QString& service, const QStringList& keys, int index,
                         std::shared_ptr<std::function<void(int, KeyringReply)>> each)
    {
        if (index >= keys.size()) return;
        startJob(jobs, service, Call::Read, keys.at(index), {}, [jobs, home, service, keys, index, each](KeyringReply reply) {
            const bool failed = reply.status == ReplyStatus::Failed;
            QMetaObject::invokeMethod(home, [each, index, reply = std::move(reply)]() mutable { (*each)(index, std::move(reply)); },
                                      Qt::QueuedConnection);
            if (!failed) readFrom(jobs, home, service, keys, index + 1, each);
        });
    }

    static void startJob(QObject* parent, const QString& service, Call call, const QString& key, const QString& value,
                         std::function<void(KeyringReply)> done)
    {
        QKeychain::Job* job = nullptr;
        switch (call) {
        case Call::Read:
            job = new QKeychain::ReadPasswordJob(service, parent);
            break;
        case Call::Write: {
            auto* write = new QKeychain::WritePasswordJob(service, parent);
            write->setTextData(value);
            job = write;
            break;
        }
        case Call::Remove:
            job = new QKeychain::DeletePasswordJob(service, parent);
            break;
        }
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, job, [call, done = std::move(done)](QKeychain::Job* finished) {
            KeyringReply reply;
            const QKeychain::Error error = finished->error();
            if (error == QKeychain::NoError) {
                reply.status = ReplyStatus::Ok;
                if (call == Call::Read) reply.value = static_cast<QKeychain::ReadPasswordJob*>(finished)->textData();
            } else if (error == QKeychain::EntryNotFound && call != Call::Write) {
                reply.status = ReplyStatus::NotFound;
            } else {
                reply.error = finished->errorString() + QStringLiteral(" (QtKeychain error ") + QString::number(error)
                    + QLatin1Char(')');
            }
            done(std::move(reply));
        });
        job->start();
    }

    QString m_service;
    // Lives on the thread that made the backend; answers are delivered through it.
    QObject m_home;
    QObject* m_jobs = nullptr; // the jobs' parent, on the keyring thread
};

// One keyring call's outcome, settled by the first of the answer and the timer.
struct PendingReply {
    Completion done;
    std::optional<KeyringReply> reply;
    void settle(KeyringReply value)
    {
        if (reply) return;
        reply = std::move(value);
        done.complete();
    }
};

QString describe(KeyringBackend::Call call, const QString& key)
{
    switch (call) {
    case KeyringBackend::Call::Read:
        return QStringLiteral("reading \"") + key + QLatin1Char('"');
    case KeyringBackend::Call::Write:
        return QStringLiteral("writing \"") + key + QLatin1Char('"');
    case KeyringBackend::Call::Remove:
        return QStringLiteral("deleting \"") + key + QLatin1Char('"');
    }
    return key;
}
} // namespace

// instance() and setInstance() reach the composition root's store (app/app_services.cpp).

void MemoryCredentialStore::check()
{
    ++m_operations;
    if (m_failing) throw CredentialStoreError("credential store unavailable");
}

QCoro::Task<std::optional<QString>> MemoryCredentialStore::read(QString key)
{
    check();
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd()) co_return std::nullopt;
    co_return *it;
}

QCoro::Task<void> MemoryCredentialStore::write(QString key, QString value)
{
    check();
    m_entries.insert(key, value);
    co_return;
}

QCoro::Task<void> MemoryCredentialStore::remove(QString key)
{
    check();
    m_entries.remove(key);
    co_return;
}

QCoro::Task<void> MemoryCredentialStore::removeAll()
{
    check();
    m_entries.clear();
    co_return;
}

void KeyringBackend::readInOrder(const QStringList& keys, std::function<void(int, KeyringReply)> each)
{
    auto readFrom = std::make_shared<std::function<void(int)>>();
    *readFrom = [this, keys, each = std::move(each), weakNext = std::weak_ptr<std::function<void(int)>>(readFrom)](int index) {
        if (index >= keys.size()) return;
        start(Call::Read, keys.at(index), {}, [each, index, next = weakNext.lock()](KeyringReply reply) {
            const bool failed = reply.status == KeyringReply::Status::Failed;
            each(index, std::move(reply));
            if (!failed && next) (*next)(index + 1);
        });
    };
    (*readFrom)(0);
}

std::shared_ptr<KeyringBackend> KeyringBackend::system(QString service)
{
    return std::make_shared<QtKeychainBackend>(std::move(service));
}

KeychainCredentialStore::KeychainCredentialStore(QString service, std::chrono::milliseconds timeout)
    : KeychainCredentialStore(KeyringBackend::system(std::move(service)), timeout)
{
}

KeychainCredentialStore::KeychainCredentialStore(std::shared_ptr<KeyringBackend> backend, std::chrono::milliseconds timeout)
    : m_backend(std::move(backend))
    , m_timeout(timeout)
{
}

KeychainCredentialStore::~KeychainCredentialStore() = default;

const QStringList& KeychainCredentialStore::knownKeys()
{
    static const QStringList keys{QStringLiteral("access_token"), QStringLiteral("refresh_token"),
                                  QStringLiteral("token_expires_at"), QStringLiteral("user_id")};
    return keys;
}

QString KeychainCredentialStore::probeKey() { return QStringLiteral("credential_store_probe"); }

namespace {
// Ends with the call's reply, or a failure once timeout has passed without one.
QCoro::Task<KeyringReply> replyWithin(std::shared_ptr<PendingReply> pending, std::chrono::milliseconds timeout)
{
    if (pending->reply) co_return *pending->reply;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &pending->done, [p = pending.get(), timeout] {
        p->settle({ReplyStatus::Failed, {}, QStringLiteral("no answer within %1 ms").arg(timeout.count())});
    });
    timer.start(timeout);
    co_await qCoro(&pending->done, &Completion::completed);
    co_return *pending->reply;
}
} // namespace

QCoro::Task<KeyringReply> KeychainCredentialStore::call(KeyringBackend::Call call, QString key, QString value,
                                                        std::chrono::milliseconds timeout)
{
    auto pending = std::make_shared<PendingReply>();
    // The keyring may answer after the timer settled the call, or after this frame is gone.
    m_backend->start(call, key, value, [weak = std::weak_ptr<PendingReply>(pending)](KeyringReply reply) {
        if (const auto p = weak.lock()) p->settle(std::move(reply));
    });
    co_return co_await replyWithin(std::move(pending), timeout);
}

QCoro::Task<QString> KeychainCredentialStore::probe()
{
    using Call = KeyringBackend::Call;
    QElapsedTimer clock;
    clock.start();
    const auto remaining = [&] { return std::max(std::chrono::milliseconds(0), m_timeout - std::chrono::milliseconds(clock.elapsed())); };
    const QString key = probeKey();
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);

    const KeyringReply written = co_await call(Call::Write, key, token, remaining());
    if (written.status != ReplyStatus::Ok) co_return QStringLiteral("writing a probe entry failed: ") + written.error;
    const KeyringReply readBack = co_await call(Call::Read, key, {}, remaining());
    if (readBack.status == ReplyStatus::Failed) co_return QStringLiteral("reading the probe entry back failed: ") + readBack.error;
    if (readBack.status == ReplyStatus::NotFound || readBack.value != token)
        co_return QStringLiteral("the probe entry read back is not the one written");
    const KeyringReply removed = co_await call(Call::Remove, key, {}, remaining());
    if (removed.status == ReplyStatus::Failed) co_return QStringLiteral("deleting the probe entry failed: ") + removed.error;
    co_return QString();
}

QCoro::Task<void> KeychainCredentialStore::ready()
{
    if (m_mode == Mode::Keyring || m_mode == Mode::Memory) co_return;
    if (m_mode == Mode::Probing) {
        const auto done = m_probeDone;
        if (!done->isDone()) co_await qCoro(done.get(), &Completion::completed);
        co_return;
    }
    m_mode = Mode::Probing;
    const auto done = std::make_shared<Completion>();
    m_probeDone = done;
    const auto aheadDone = std::make_shared<Completion>();
    m_readAheadDone = aheadDone;
    // The read-ahead goes first: a restored session waits for its answers and nothing else,
    // while every change (and any other read) still waits for the probe that follows it.
    QString why;
    if (m_readsAhead) why = co_await readAhead();
    if (!why.isEmpty()) fallBack(why);
    aheadDone->complete();
    if (m_mode == Mode::Probing) why = co_await probe();
    if (why.isEmpty()) {
        m_mode = Mode::Keyring;
        qCDebug(lcStorage).noquote() << "[CredentialStore] The system keyring answered the probe; credentials are kept there";
    } else {
        fallBack(why);
    }
    done->complete();
}

QCoro::Task<QString> KeychainCredentialStore::readAhead()
{
    // One call at a time, while every operation on these entries waits for it: nothing can
    // change an entry in between.
    const QStringList& keys = knownKeys();
    std::vector<std::shared_ptr<PendingReply>> replies;
    for (qsizetype i = 0; i < keys.size(); ++i) replies.push_back(std::make_shared<PendingReply>());
    std::vector<std::weak_ptr<PendingReply>> settles(replies.begin(), replies.end());
    m_backend->readInOrder(keys, [settles](int index, KeyringReply reply) {
        if (index < 0 || size_t(index) >= settles.size()) return;
        if (const auto p = settles.at(size_t(index)).lock()) p->settle(std::move(reply));
    });
    // Each read gets its time from the answer to the one before.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString& key = keys.at(i);
        const KeyringReply reply = co_await replyWithin(replies.at(size_t(i)), m_timeout);
        if (reply.status == ReplyStatus::Failed)
            co_return describe(KeyringBackend::Call::Read, key) + QStringLiteral(" failed: ") + reply.error;
        if (reply.status == ReplyStatus::Ok) m_held.insert(key, reply.value);
        // Ended meanwhile: later reads ask the keyring.
        if (m_readsAhead) m_readAhead.insert(key, reply.status == ReplyStatus::Ok ? std::optional<QString>(reply.value) : std::nullopt);
    }
    co_return QString();
}

QCoro::Task<void> KeychainCredentialStore::prepare(bool readAhead)
{
    if (m_mode == Mode::Unprobed) m_readsAhead = readAhead;
    co_await ready();
}

void KeychainCredentialStore::fallBack(const QString& why)
{
    if (m_mode == Mode::Memory) return;
    m_mode = Mode::Memory;
    qCWarning(lcStorage).noquote() << "[CredentialStore] The system keyring cannot be used (" + why
            + "); credentials are kept in memory for this session only";
}

std::optional<QString> KeychainCredentialStore::held(const QString& key) const
{
    const auto it = m_held.constFind(key);
    if (it == m_held.constEnd()) return std::nullopt;
    return *it;
}

QCoro::Task<bool> KeychainCredentialStore::awaitReadAhead(const QString& key)
{
    if (!m_readsAhead || !knownKeys().contains(key)) co_return false;
    if (const auto done = m_readAheadDone; done && !done->isDone()) co_await qCoro(done.get(), &Completion::completed);
    co_return m_readsAhead;
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key)
{
    // What was read ahead answers as soon as the read-ahead is done, before the probe.
    if (co_await awaitReadAhead(key)) {
        if (const auto ahead = m_readAhead.constFind(key); ahead != m_readAhead.constEnd()) co_return *ahead;
    }
    co_await ready();
    if (m_mode == Mode::Memory) co_return held(key);
    const quint64 changes = m_changes.value(key);
    const KeyringReply reply = co_await call(KeyringBackend::Call::Read, key, {}, m_timeout);
    if (reply.status == ReplyStatus::Failed) fallBack(describe(KeyringBackend::Call::Read, key) + QStringLiteral(" failed: ") + reply.error);
    if (m_mode == Mode::Memory) co_return held(key);
    const bool current = m_changes.value(key) == changes;
    if (reply.status == ReplyStatus::NotFound) {
        if (current) m_held.remove(key);
        co_return std::nullopt;
    }
    if (current) m_held.insert(key, reply.value);
    co_return reply.value;
}

QCoro::Task<void> KeychainCredentialStore::write(QString key, QString value)
{
    if (co_await awaitReadAhead(key)) {
        // Start-up writes back what it has just read (the signed-in user's id): the keyring
        // holds it already, so nothing is called and nothing waits for the probe.
        if (const auto ahead = m_readAhead.constFind(key); ahead != m_readAhead.constEnd() && *ahead == value) co_return;
    }
    // From here on reads of the key wait for this change rather than answer what was read ahead.
    m_readAhead.remove(key);
    co_await ready();
    m_held.insert(key, value);
    ++m_changes[key];
    if (m_mode == Mode::Memory) co_return;
    const KeyringReply reply = co_await call(KeyringBackend::Call::Write, key, value, m_timeout);
    if (reply.status == ReplyStatus::Failed) fallBack(describe(KeyringBackend::Call::Write, key) + QStringLiteral(" failed: ") + reply.error);
}

QCoro::Task<void> KeychainCredentialStore::remove(QString key)
{
    co_await awaitReadAhead(key);
    m_readAhead.remove(key);
    co_await ready();
    m_held.remove(key);
    ++m_changes[key];
    if (m_mode == Mode::Memory) co_return;
    const KeyringReply reply = co_await call(KeyringBackend::Call::Remove, key, {}, m_timeout);
    if (reply.status == ReplyStatus::Failed) fallBack(describe(KeyringBackend::Call::Remove, key) + QStringLiteral(" failed: ") + reply.error);
}

QCoro::Task<void> KeychainCredentialStore::removeAll()
{
    for (const QString& key : knownKeys()) co_await remove(key);
}
