// ZIP archives through QuaZip, built as a module of its own that the core loads when the first
// archive is opened (features/side_panel/buffers/zip_entries.h).

#include "features/side_panel/buffers/zip_entries.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>

#include <QBuffer>
#include <QObject>

#include <algorithm>

namespace {

class QuaZipEntries final : public ZipEntries {
public:
    explicit QuaZipEntries(const QByteArray& bytes)
    {
        m_buffer.setData(bytes);
        m_zip.setIoDevice(&m_buffer);
    }

    ZipModule::Open open()
    {
        if (!m_zip.open(QuaZip::mdUnzip)) return ZipModule::Open::notAnArchive;
        for (bool more = m_zip.goToFirstFile(); more; more = m_zip.goToNextFile()) m_names << m_zip.getCurrentFileName();
        return m_zip.getZipError() == UNZ_OK ? ZipModule::Open::ok : ZipModule::Open::damaged;
    }

    QStringList names() const override { return m_names; }

    Read read(int ordinal, qint64 limit, QByteArray* out) override
    {
        bool found = m_zip.goToFirstFile();
        for (int i = 0; found && i < ordinal; ++i) found = m_zip.goToNextFile();
        if (!found) return Read::damaged;
        QuaZipFileInfo64 info;
        if (!m_zip.getCurrentFileInfo(&info)) return Read::damaged;
        if (info.uncompressedSize > quint64(std::max<qint64>(limit, 0))) return Read::tooLarge;

        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly)) return Read::damaged;
        out->clear();
        // The header's size may lie: reserve no more than the archive could plausibly hold.
        out->reserve(qsizetype(std::min<quint64>(info.uncompressedSize, 64ULL * 1024 * 1024)));
        char chunk[64 * 1024];
        for (;;) {
            const qint64 n = file.read(chunk, sizeof chunk);
            if (n < 0) return Read::damaged;
            if (n == 0) break;
            // The size in the header may lie; the limit holds whatever it says.
            if (out->size() + n > limit) return Read::tooLarge;
            out->append(chunk, qsizetype(n));
        }
        file.close();
        return file.getZipError() == UNZ_OK ? Read::ok : Read::damaged;
    }

private:
    QBuffer m_buffer;
    QuaZip m_zip;
    QStringList m_names;
};

} // namespace

class QuaZipModule final : public QObject, public ZipModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MorvaneZipModule_iid)
    Q_INTERFACES(ZipModule)
public:
    std::unique_ptr<ZipEntries> open(const QByteArray& bytes, Open* status) override
    {
        auto entries = std::make_unique<QuaZipEntries>(bytes);
        *status = entries->open();
        if (*status != Open::ok) return nullptr;
        return entries;
    }
};

#include "quazip_zip_module.moc"
