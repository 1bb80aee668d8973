#include "features/connector_wizards/key_file_reader.h"

#include <QCoroFuture>
#include <QFile>
#include <QtConcurrent>

namespace connector_wizard {

namespace {
KeyFileRead readCappedKeyFile(const QString& path, qint64 cap)
{
    KeyFileRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    if (file.size() > cap) {
        read.error = QStringLiteral("the file is too large");
        return read;
    }
    read.bytes = file.read(cap + 1);
    if (read.bytes.size() > cap) {
        read.bytes.clear();
        read.error = QStringLiteral("the file is too large");
        return read;
    }
    read.ok = true;
    return read;
}
} // namespace

QCoro::Task<KeyFileRead> readKeyFile(QString path, qint64 cap)
{
    QFuture<KeyFileRead> reading = QtConcurrent::run([path, cap] { return readCappedKeyFile(path, cap); });
    co_return co_await reading;
}

} // namespace connector_wizard
