/*
 * Walks the folder tree and reads each file whole to search its raw bytes; a file that cannot be
 * opened is left out.
 */
#include "support/files_holding.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QStringList filesHolding(const QString& folder, const QByteArray& text)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text)) out.append(file.fileName());
    }
    return out;
}
