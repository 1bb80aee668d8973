#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

// What the box store throws when its database cannot be opened, read or written.
class BoxStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BoxStore;

// One named box of a store: a map from text keys to text values. A box may be split into
// partitions (one per user, team or subject, say); a handle reads and writes one partition
// only. Handles are cheap values and stay valid as long as their store.
class Box {
public:
    const QString& name() const { return m_name; }
    const QString& partition() const { return m_partition; }

    std::optional<QString> get(const QString& key) const;
    void put(const QString& key, const QString& value);
    void remove(const QString& key);
    void removeAll(const QStringList& keys);
    void clear();
    QStringList keys() const;
    int count() const;
    // Every key with its value, in key order: one query for a whole scan.
    QList<QPair<QString, QString>> entries() const;

private:
    friend class BoxStore;
    Box(BoxStore* store, QString name, QString partition);
    BoxStore* m_store;
    QString m_name;
    QString m_partition;
};

// A persistent store of named boxes in one SQLite file (QtSql's driver). Every value goes in
// through bound parameters, never through the statement's text. One UI thread uses a store.
class BoxStore {
public:
    // ":memory:" keeps the store in memory (tests).
    explicit BoxStore(QString filePath);
    ~BoxStore();
    BoxStore(const BoxStore&) = delete;
    BoxStore& operator=(const BoxStore&) = delete;

    // Opens the database and creates its table; again does nothing. Throws BoxStoreError.
    void prepare();
    bool isPrepared() const { return m_prepared; }

    // The box of that name (in one of its partitions). Prepares the store when needed.
    Box box(const QString& name, const QString& partition = {});
    // Deletes a box's entries in every partition, from the file and its write-ahead log alike
    // (truncateLog). Throws BoxStoreError.
    void clearEverywhere(const QString& boxName);
    // Copies the write-ahead log into the file and empties the log, so that rows deleted since
    // the last checkpoint no longer sit on the disk in it. Nothing for an in-memory store.
    // Throws BoxStoreError, also when a reader kept the log from being emptied.
    void truncateLog();
    // The number of a box's entries over every partition.
    int countEverywhere(const QString& boxName);

    const QString& filePath() const { return m_path; }
    // "boxes.sqlite" in the application's data folder.
    static QString defaultPath();

private:
    friend class Box;
    struct Db;
    std::unique_ptr<Db> m_db;
    QString m_path;
    bool m_prepared = false;
};
