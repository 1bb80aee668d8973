#pragma once

// The entries of a ZIP archive held in memory (a workbook's parts), read through a module of
// its own over QuaZip, which the core loads when the first archive is opened: QuaZip and the
// libraries it brings (Qt 5 compatibility, bzip2) stay out of the client's start-up.

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <memory>

// What the module implements. It stays free of QObject so that the module needs nothing from
// the core library's meta-objects.
class ZipEntries {
public:
    enum class Read { ok, damaged, tooLarge };
    virtual ~ZipEntries() = default;
    // Every entry's name in the archive's order (a name may come more than once).
    virtual QStringList names() const = 0;
    // Decompresses the entry at `ordinal` of names() into *out, refusing it (tooLarge) as soon
    // as its header or its bytes pass `limit`.
    virtual Read read(int ordinal, qint64 limit, QByteArray* out) = 0;
};

class ZipModule {
public:
    enum class Open { ok, notAnArchive, damaged };
    virtual ~ZipModule() = default;
    // The archive's entries; none, with the reason in *status, when it cannot be read.
    virtual std::unique_ptr<ZipEntries> open(const QByteArray& bytes, Open* status) = 0;
};

#define MorvaneZipModule_iid "app.morvane.ZipModule/1.0"
Q_DECLARE_INTERFACE(ZipModule, MorvaneZipModule_iid)

// The module, loaded on first use and kept; none, with the reason in *error, where it is missing.
ZipModule* loadZipModule(QString* error);
