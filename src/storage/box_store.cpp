/*
 * Stores texts in one SQLite table keyed by box, part and key. BoxStore::box() runs prepare(),
 * which opens the connection and creates the table, so the methods of Box query without preparing
 * anything. A Box holds only a bare pointer to its store plus its name and partition, and must not
 * be used after the store is gone. The SQL statements go through runBoxQuery(), which turns a
 * failed prepare or execution into a BoxStoreError.
 */
#include "storage/box_store.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

#include <atomic>

// Keeps the connection's name and not a QSqlDatabase: a handle held here would still be in use
// when the destructor removes the connection.
struct BoxStore::Db {
    QString connection;
    // The false argument keeps this lookup from opening a closed connection; opening is left to
    // prepare().
    QSqlDatabase database() const { return QSqlDatabase::database(connection, false); }
};

namespace {

[[noreturn]] void failBoxQuery(const char* what, const QSqlQuery& query)
{
    throw BoxStoreError(std::string("[BoxStore] ") + what + ": " + query.lastError().text().toStdString());
}

// Values are bound by position, so they must be listed in the order of the question marks in sql.
// The label in what only serves the error message.
QSqlQuery runBoxQuery(const QSqlDatabase& db, const char* sql, const QVariantList& values, const char* what)
{
    QSqlQuery query(db);
    if (!query.prepare(QString::fromLatin1(sql))) failBoxQuery(what, query);
    for (const QVariant& value : values) {
        // A null text would bind as SQL NULL; the store keeps the empty text instead.
        if (value.typeId() == QMetaType::QString && value.toString().isNull()) query.addBindValue(QStringLiteral(""));
        else if (value.typeId() == QMetaType::QByteArray && value.toByteArray().isNull()) query.addBindValue(QByteArray(""));
        else query.addBindValue(value);
    }
    if (!query.exec()) failBoxQuery(what, query);
    return query;
}

} // namespace

BoxStore::BoxStore(QString filePath)
    : m_db(std::make_unique<Db>())
    , m_path(std::move(filePath))
{
    // Qt keeps connections by name for the whole process, so each store takes a fresh number; two
    // stores sharing a name would share or replace one connection.
    static std::atomic<int> counter{0};
    m_db->connection = QStringLiteral("morvane-boxes-") + QString::number(++counter);
}

BoxStore::~BoxStore()
{
    // A store that was never prepared has no connection to remove.
    if (!QSqlDatabase::contains(m_db->connection)) return;
    {
        // The inner block ends this handle before removeDatabase() runs, which expects no
        // QSqlDatabase of the connection to be left.
        QSqlDatabase db = m_db->database();
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(m_db->connection);
}

QString BoxStore::defaultPath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // SQLite creates a missing file but not a missing directory.
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("boxes.sqlite"));
}

void BoxStore::prepare()
{
    if (m_prepared) return;
    // m_prepared is set only after the last step, so a call after a failure runs the steps again.
    // It then finds the connection already added and reuses it.
    QSqlDatabase db = QSqlDatabase::contains(m_db->connection)
        ? m_db->database()
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_db->connection);
    if (!db.isValid()) throw BoxStoreError("[BoxStore] The SQLite driver is not available");
    db.setDatabaseName(m_path);
    if (!db.open()) throw BoxStoreError("[BoxStore] Cannot open " + m_path.toStdString() + ": " + db.lastError().text().toStdString());
    // A deleted entry's bytes are overwritten, not only unlinked: the store holds one user's cards,
    // and a sign-out must not leave them in free pages of the file.
    runBoxQuery(db, "PRAGMA secure_delete=ON", {}, "secure delete");
    // Write-ahead logging needs a file; an in-memory database cannot use it.
    if (m_path != QLatin1String(":memory:")) {
        runBoxQuery(db, "PRAGMA journal_mode=WAL", {}, "journal mode");
        // With a write-ahead log, NORMAL syncs at checkpoints and not at each commit: a power loss
        // may undo the latest writes but does not corrupt the file.
        runBoxQuery(db, "PRAGMA synchronous=NORMAL", {}, "synchronous mode");
    }
    // The three-column primary key is the conflict target that put() names, so it must change
    // together with that statement.
    runBoxQuery(db,
                "CREATE TABLE IF NOT EXISTS box_entries (box TEXT NOT NULL, part TEXT NOT NULL, key TEXT NOT NULL, "
                "value TEXT NOT NULL, PRIMARY KEY (box, part, key)) WITHOUT ROWID",
                {}, "create table");
    m_prepared = true;
}

Box BoxStore::box(const QString& name, const QString& partition)
{
    prepare();
    return Box(this, name, partition);
}

void BoxStore::clearEverywhere(const QString& boxName)
{
    prepare();
    // Deletes the box's rows in every partition, unlike Box::clear(). The delete is complete
    // before the log is emptied, so an exception from truncateLog() does not bring the rows back.
    runBoxQuery(m_db->database(), "DELETE FROM box_entries WHERE box = ?", {boxName}, "clear box");
    truncateLog();
}

void BoxStore::truncateLog()
{
    prepare();
    if (m_path == QLatin1String(":memory:")) return;
    // The write-ahead log still holds the pages as they were before the delete (with the
    // deleted values) until a checkpoint copies the zeroed pages back and empties it.
    QSqlQuery query = runBoxQuery(m_db->database(), "PRAGMA wal_checkpoint(TRUNCATE)", {}, "checkpoint");
    // One row: busy, log frames, frames checkpointed. Busy means a reader held the log open.
    if (query.next() && query.value(0).toInt() != 0)
        throw BoxStoreError("[BoxStore] The write-ahead log could not be emptied: the store was busy");
}

int BoxStore::countEverywhere(const QString& boxName)
{
    prepare();
    QSqlQuery query = runBoxQuery(m_db->database(), "SELECT COUNT(*) FROM box_entries WHERE box = ?", {boxName}, "count");
    return query.next() ? query.value(0).toInt() : 0;
}

Box::Box(BoxStore* store, QString name, QString partition)
    : m_store(store)
    , m_name(std::move(name))
    , m_partition(std::move(partition))
{
}

std::optional<QString> Box::get(const QString& key) const
{
    QSqlQuery query = runBoxQuery(m_store->m_db->database(),
                                  "SELECT value FROM box_entries WHERE box = ? AND part = ? AND key = ?",
                                  {m_name, m_partition, key}, "read");
    // No row gives nullopt, while a stored empty text gives a present, empty value.
    if (!query.next()) return std::nullopt;
    return QString::fromUtf8(query.value(0).toByteArray());
}

void Box::put(const QString& key, const QString& value)
{
    runBoxQuery(m_store->m_db->database(),
                "INSERT INTO box_entries (box, part, key, value) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (box, part, key) DO UPDATE SET value = excluded.value",
                // UTF-8 bytes: SQLite keeps them as they come instead of converting UTF-16 text.
                {m_name, m_partition, key, value.toUtf8()}, "write");
}

void Box::remove(const QString& key)
{
    runBoxQuery(m_store->m_db->database(), "DELETE FROM box_entries WHERE box = ? AND part = ? AND key = ?",
                {m_name, m_partition, key}, "delete");
}

void Box::removeAll(const QStringList& keys)
{
    if (keys.isEmpty()) return;
    QSqlDatabase db = m_store->m_db->database();
    db.transaction();
    try {
        // remove() looks up the same named connection, so its deletes run on the connection whose
        // transaction was begun above.
        for (const QString& key : keys) remove(key);
    } catch (...) {
        db.rollback();
        throw;
    }
    db.commit();
}

void Box::clear()
{
    // Touches this partition only and leaves the write-ahead log as it is; clearEverywhere() also
    // empties the log.
    runBoxQuery(m_store->m_db->database(), "DELETE FROM box_entries WHERE box = ? AND part = ?", {m_name, m_partition},
                "clear");
}

QStringList Box::keys() const
{
    // The order is SQLite's default binary one, so "B" comes before "a".
    QSqlQuery query = runBoxQuery(m_store->m_db->database(),
                                  "SELECT key FROM box_entries WHERE box = ? AND part = ? ORDER BY key",
                                  {m_name, m_partition}, "list keys");
    QStringList out;
    while (query.next()) out.append(query.value(0).toString());
    return out;
}

int Box::count() const
{
    QSqlQuery query = runBoxQuery(m_store->m_db->database(),
                                  "SELECT COUNT(*) FROM box_entries WHERE box = ? AND part = ?", {m_name, m_partition},
                                  "count");
    return query.next() ? query.value(0).toInt() : 0;
}

QList<QPair<QString, QString>> Box::entries() const
{
    // Values are read as bytes and decoded from UTF-8 because put() binds them that way; keys are
    // bound and read as text.
    QSqlQuery query = runBoxQuery(m_store->m_db->database(),
                                  "SELECT key, value FROM box_entries WHERE box = ? AND part = ? ORDER BY key",
                                  {m_name, m_partition}, "scan");
    QList<QPair<QString, QString>> out;
    while (query.next()) out.append({query.value(0).toString(), QString::fromUtf8(query.value(1).toByteArray())});
    return out;
}
