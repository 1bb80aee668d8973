/*
 * Builds a small folder tree in a temporary place, hands a list of paths to user_files::removeAll
 * and checks both the returned list and what remains on disk. The tree pairs a nested folder, a
 * single file and a link with a file outside the cache, so that following the link would be
 * noticed.
 */
#include "support/test_main.h"

#include "storage/user_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
void writeFile(const QString& path, const QByteArray& bytes)
{
    // Opening a file for writing creates no folders, so the parents must be made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

// What a sign-out removes of the user's files: folders with everything in them and single
// files; places that were never made are no failure; a link goes, what it points at stays.
class UserFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void removesFoldersFilesAndLinksOnly()
    {
        QTemporaryDir home;
        const QString cache = home.filePath(QStringLiteral("cache"));
        writeFile(cache + QStringLiteral("/voice/reply-1.mp3"), "audio");
        writeFile(cache + QStringLiteral("/voice/nested/note.m4a"), "note");
        writeFile(cache + QStringLiteral("/home-shown-text"), "Inter\tabc");
        writeFile(home.filePath(QStringLiteral("elsewhere/keep.txt")), "keep");
        QVERIFY(QFile::link(home.filePath(QStringLiteral("elsewhere")), cache + QStringLiteral("/ostrel_paste")));

        // The last two entries name nothing to remove, and neither may turn up in the returned
        // list.
        const QStringList left = user_files::removeAll({cache + QStringLiteral("/voice"), cache + QStringLiteral("/home-shown-text"),
                                                        cache + QStringLiteral("/ostrel_paste"),
                                                        cache + QStringLiteral("/never-made"), QString()});
        QCOMPARE(left, QStringList());
        QVERIFY(!QFileInfo::exists(cache + QStringLiteral("/voice")));
        QVERIFY(!QFileInfo::exists(cache + QStringLiteral("/home-shown-text")));
        // QFileInfo::exists follows a link to its target, which still stands here, so the link
        // itself has to be asked for.
        QVERIFY(!QFileInfo(cache + QStringLiteral("/ostrel_paste")).isSymLink());
        QVERIFY(QFileInfo::exists(home.filePath(QStringLiteral("elsewhere/keep.txt"))));
    }
};

MORVANE_TEST(UserFilesTest)
#include "user_files_tests.moc"
