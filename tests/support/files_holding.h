#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files under the folder (every level, hidden ones too) whose bytes hold the text: how a
// test shows that nothing of a user is left on the disk.
QStringList filesHolding(const QString& folder, const QByteArray& text);
