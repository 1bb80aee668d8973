/*
 * Checks how attachments and bound artifacts are read from and written to JSON, and how the
 * staging list announces its changes. The reading tests parse a literal, flatten the result into
 * one bar-joined string and compare it with the text of the data row. The writing tests compare
 * the dumped JSON as text, so key order and the choice between a null and a left-out key both
 * count. The staging tests fill a controller with entries from a small helper and count its
 * changed signals, and each step there builds on the list left by the one before.
 */
#include "record_test_util.h"

#include "models/attachment.h"
#include "models/bound_artifact.h"
#include "features/composer/attachment_staging_controller.h"
#include "support/fake_clock.h"
#include "chat_model_tests.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QSet>
#include <QTest>


void AttachmentRecordTest::read_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("fields"); // id|fileName|fileType|mimeType|size|url
    // The name and contentType keys stand in for fileName and mimeType when those are absent. The
    // missing id reads as an empty string, the missing size as 0 and the missing type as DOCUMENT.
    QTest::newRow("server alternates")
        << R"({"name":"notes.txt","contentType":"text/plain"})" << "|notes.txt|DOCUMENT|text/plain|0|<null>";
    // With both spellings present, fileName beats name and mimeType beats contentType. The
    // lower-case "image" still reads as IMAGE.
    QTest::newRow("primary keys win")
        << R"({"id":"f1","url":"https://cdn.test/f","fileName":"a.png","name":"b.png","mimeType":"image/png","contentType":"x/y","fileType":"image","size":2048})"
        << "f1|a.png|IMAGE|image/png|2048|https://cdn.test/f";
    // An unknown type falls back to DOCUMENT instead of failing the read, and a missing MIME type
    // becomes application/octet-stream.
    QTest::newRow("unknown file type") << R"({"fileType":"spreadsheet"})"
                                       << "||DOCUMENT|application/octet-stream|0|<null>";
    QTest::newRow("upper-case audio") << R"({"fileType":"AUDIO"})" << "||AUDIO|application/octet-stream|0|<null>";
}

void AttachmentRecordTest::read()
{
    QFETCH(QString, record);
    QFETCH(QString, fields);
    // The byte array from toUtf8 is a temporary that lives until the end of this statement, so
    // parsing has to be done within it.
    const Attachment a = Attachment::fromJson(J(record.toUtf8().constData()));
    // One joined string lets a failing row show its fields together. An absent url prints as
    // <null>, which keeps it apart from an empty one.
    QCOMPARE(QStringList({a.id, a.fileName, attachment_file_type::toJson(a.fileType), a.mimeType,
                          QString::number(a.size), a.url.value_or(QStringLiteral("<null>"))})
                 .join(QLatin1Char('|')),
             fields);
    // A record that comes from JSON counts as already uploaded: success at 100 percent, with no
    // local path and no error.
    QCOMPARE(a.uploadStatus, UploadStatus::success);
    QCOMPARE(a.uploadProgress, 100);
    QCOMPARE(a.localPath, std::nullopt);
    QCOMPARE(a.errorMessage, std::nullopt);
}

void AttachmentRecordTest::writerLeavesLocalFieldsOut()
{
    // Designated initialisers must follow the declaration order of the fields, so reordering the
    // parameter struct stops this from compiling.
    const Attachment staged = Attachment::fromLocalFile({.fileName = QStringLiteral("clip.mp4"),
                                                         .id = QStringLiteral("clip.mp4-1-0"),
                                                         .localPath = QStringLiteral("/home/u/clip.mp4"),
                                                         .mimeType = QStringLiteral("video/mp4"),
                                                         .size = 99});
    // No type was passed in; VIDEO is derived from the video/mp4 MIME type. A local file starts
    // out pending at 0 percent and without a url.
    QCOMPARE(staged.fileType, AttachmentFileType::VIDEO);
    QCOMPARE(staged.uploadStatus, UploadStatus::pending);
    QCOMPARE(staged.uploadProgress, 0);
    QCOMPARE(staged.url, std::nullopt);
    // Fields not named in copyWith keep their old value, which the localPath check below confirms.
    const Attachment failed = staged.copyWith({.uploadStatus = UploadStatus::error, .errorMessage = QStringLiteral("Too big")});
    QCOMPARE(failed.errorMessage, QStringLiteral("Too big"));
    QCOMPARE(failed.localPath, staged.localPath);
    // Local path, upload status and error message stay out of the JSON even though they are set
    // here. The unset url is written as null rather than dropped.
    QCOMPARE(dumped(failed.toJson()),
             QStringLiteral(R"({"id":"clip.mp4-1-0","url":null,"fileName":"clip.mp4","fileType":"VIDEO","mimeType":"video/mp4","size":99})"));

    // A compressed copy keeps the id and the file type even with a new MIME type.
    const Attachment compressed = staged.copyWith(
        {.fileName = QStringLiteral("clip.jpg"), .mimeType = QStringLiteral("image/jpeg"), .size = 10});
    QCOMPARE(compressed.id, staged.id);
    QCOMPARE(compressed.fileType, AttachmentFileType::VIDEO);
}

void AttachmentRecordTest::fileTypeFromMime_data()
{
    QTest::addColumn<QString>("mime");
    QTest::addColumn<int>("type");
    QTest::newRow("image") << "image/png" << int(AttachmentFileType::IMAGE);
    QTest::newRow("video") << "video/mp4" << int(AttachmentFileType::VIDEO);
    QTest::newRow("audio") << "audio/mpeg" << int(AttachmentFileType::AUDIO);
    QTest::newRow("pdf") << "application/pdf" << int(AttachmentFileType::DOCUMENT);
    // The bare word "image" is not taken as an image type, so the match needs more than the
    // leading word.
    QTest::newRow("no slash") << "image" << int(AttachmentFileType::DOCUMENT);
}

void AttachmentRecordTest::fileTypeFromMime()
{
    QFETCH(QString, mime);
    QFETCH(int, type);
    QCOMPARE(int(attachment_file_type::fromMimeType(mime)), type);
}

void AttachmentRecordTest::formattedSize_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0 B";
    QTest::newRow("1023") << qint64(1023) << "1023 B";
    QTest::newRow("1024") << qint64(1024) << "1.0 KB";
    QTest::newRow("1536") << qint64(1536) << "1.5 KB";
    // The unit is picked from the byte count before rounding. 1048575 is one byte short of a
    // megabyte, so it stays in KB, and 1048575 / 1024 = 1023.999 rounds to 1024.0.
    QTest::newRow("1048575") << qint64(1048575) << "1024.0 KB";
    QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
    // MB is the largest unit: 5368709120 / 1048576 = 5120, and no GB step follows.
    QTest::newRow("5 GB") << qint64(5368709120) << "5120.0 MB";
}

void AttachmentRecordTest::formattedSize()
{
    QFETCH(qint64, size);
    QFETCH(QString, text);
    Attachment a;
    a.size = size;
    QCOMPARE(a.formattedSize(), text);
}

void AttachmentRecordTest::extension_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");
    QTest::newRow("no dot") << "README" << "";
    QTest::newRow("upper-case pdf") << "Report.PDF" << "pdf";
    // What follows the last dot counts, so "archive.tar.gz" gives "gz" and "name." gives an empty
    // string.
    QTest::newRow("two dots") << "archive.tar.gz" << "gz";
    QTest::newRow("trailing dot") << "name." << "";
    // A leading dot is treated like any other, so a hidden file's whole name after it becomes the
    // extension.
    QTest::newRow("hidden file") << ".env" << "env";
}

void AttachmentRecordTest::extension()
{
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    Attachment a;
    a.fileName = fileName;
    QCOMPARE(a.extension(), extension);
}

void AttachmentRecordTest::generateId()
{
    // The fake clock lets the test compute the millisecond part of the id itself and match it
    // exactly as a prefix.
    auto clock = std::make_shared<FakeClock>();
    const QString id = Attachment::generateId(QStringLiteral("photo.png"), *clock);
    const QString prefix = QStringLiteral("photo.png-%1-").arg(clock->nowMs());
    QVERIFY2(id.startsWith(prefix), qPrintable(id));
    bool ok = false;
    // What is left after the prefix must parse as a whole number, otherwise ok turns false.
    const qint64 micro = id.mid(prefix.size()).toLongLong(&ok);
    QVERIFY(ok);
    // The tail has to be whole milliseconds expressed in microseconds, below one second. 123000
    // would pass, while 123 and 1000000 would not.
    QVERIFY(micro >= 0 && micro <= 999000 && micro % 1000 == 0);
}
MORVANE_TEST(AttachmentRecordTest)

void BoundArtifactTest::read_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("fields"); // artifactId|downloadUrl|boundAt
    // Roles match whatever their case: "created" here and "Derived" below are both recognised.
    QTest::newRow("lower-case created") << R"({"artifactId":"a","role":"created"})" << int(BoundArtifactRole::created)
                                        << "a|<null>|<null>";
    // A record without a role reads as referenced, the default the later rows also rely on.
    QTest::newRow("no role") << R"({"artifactId":"a"})" << int(BoundArtifactRole::referenced) << "a|<null>|<null>";
    QTest::newRow("derived") << R"({"artifactId":"a","role":"Derived"})" << int(BoundArtifactRole::derived)
                             << "a|<null>|<null>";
    QTest::newRow("alternates") << R"({"id":"b","url":"https://x.test/b"})" << int(BoundArtifactRole::referenced)
                                << "b|https://x.test/b|<null>";
    QTest::newRow("primary keys win")
        << R"({"artifactId":"a","id":"b","downloadUrl":"https://x.test/d","url":"https://x.test/u","boundAt":"2026-03-04T09:00:00.000Z"})"
        << int(BoundArtifactRole::referenced) << "a|https://x.test/d|2026-03-04T09:00:00.000Z";
    // A date that cannot be parsed reads as absent, and the rest of the record is still kept.
    QTest::newRow("unreadable boundAt") << R"({"artifactId":"a","boundAt":"last week"})"
                                        << int(BoundArtifactRole::referenced) << "a|<null>|<null>";
}

void BoundArtifactTest::read()
{
    QFETCH(QString, record);
    QFETCH(int, role);
    QFETCH(QString, fields);
    const BoundArtifact a = BoundArtifact::fromJson(J(record.toUtf8().constData()));
    QCOMPARE(int(a.role), role);
    // The date is printed back with milliseconds, so the expected text can repeat the input form
    // exactly.
    QCOMPARE(QStringList({a.artifactId, a.downloadUrl.value_or(QStringLiteral("<null>")),
                          a.boundAt ? a.boundAt->toString(Qt::ISODateWithMs) : QStringLiteral("<null>")})
                 .join(QLatin1Char('|')),
             fields);
}

void BoundArtifactTest::writer()
{
    // Summary, boundAt, parentArtifactId and fingerprint are unset here, and the expected JSON has
    // no keys for them. This differs from Attachment, which writes its missing url as null.
    BoundArtifact referenced{.artifactId = QStringLiteral("doc-1"),
                             .kind = QStringLiteral("pdf"),
                             .fileName = QStringLiteral("Brief.pdf"),
                             .role = BoundArtifactRole::referenced,
                             .downloadUrl = QStringLiteral("https://x.test/doc-1")};
    const QString expected = QString::fromUtf8(
        R"({"artifactId":"doc-1","kind":"pdf","fileName":"Brief.pdf","role":"REFERENCED","downloadUrl":"https://x.test/doc-1"})");
    QCOMPARE(dumped(referenced.toJson()), expected);

    // The keys come in scrambled order, so the comparison below shows that the writer sets its own
    // order and does not echo the input.
    const BoundArtifact full = BoundArtifact::fromJson(J(R"({"fingerprint":"f","parentArtifactId":"p","boundAt":"2026-03-04T09:00:00.000Z",
        "downloadUrl":"d","summary":"s","role":"DERIVED","fileName":"x.md","kind":"markdown","artifactId":"a"})"));
    QCOMPARE(dumped(full.toJson()),
             QStringLiteral(R"({"artifactId":"a","kind":"markdown","fileName":"x.md","role":"DERIVED","summary":"s","downloadUrl":"d","boundAt":"2026-03-04T09:00:00.000Z","parentArtifactId":"p","fingerprint":"f"})"));
}

void BoundArtifactTest::equalityFollowsTheId()
{
    // a and b share an id but differ in summary, while a and c share the summary but differ in id.
    // Equality must therefore follow the id alone, and sameFields is the call that also sees the
    // contents.
    BoundArtifact a{.artifactId = QStringLiteral("a1"), .summary = QStringLiteral("one")};
    BoundArtifact b{.artifactId = QStringLiteral("a1"), .summary = QStringLiteral("two")};
    BoundArtifact c{.artifactId = QStringLiteral("a2"), .summary = QStringLiteral("one")};
    QVERIFY(a == b);
    QVERIFY(!(a == c));
    QVERIFY(!a.sameFields(b));
    // Equal values must hash alike, or a QSet could hold both. With a and b falling together, the
    // set below has two entries instead of three.
    QCOMPARE(qHash(a), qHash(b));
    const QSet<BoundArtifact> set{a, b, c};
    QCOMPARE(set.size(), 2);
}
MORVANE_TEST(BoundArtifactTest)

Attachment AttachmentStagingTest::staged(const QString& id, UploadStatus status)
{
    // The id doubles as file name and path, so a test can tell entries apart by one short string.
    // The status is put on through a copy because fromLocalFile starts an attachment as pending.
    Attachment a = Attachment::fromLocalFile({.fileName = id, .id = id, .localPath = QStringLiteral("/tmp/") + id,
                                              .mimeType = QStringLiteral("image/png"), .size = 1});
    return a.copyWith({.uploadStatus = status});
}

void AttachmentStagingTest::notifications()
{
    AttachmentStagingController list;
    QSignalSpy changed(&list, &AttachmentStagingController::changed);

    list.clear();
    QCOMPARE(changed.count(), 0); // clearing an empty list

    list.add(staged(QStringLiteral("a")));
    list.add(staged(QStringLiteral("b")));
    list.add(staged(QStringLiteral("a"))); // a repeated id is staged again
    QCOMPARE(changed.count(), 3);
    // Taken before the update, to show further down that later changes to the controller do not
    // reach a list handed out earlier.
    const QList<Attachment> before = list.attachments();

    // The list now holds a, b, a. Update replaces the entry at index 0 and leaves the second "a"
    // at index 2 alone.
    list.update(QStringLiteral("a"), staged(QStringLiteral("a"), UploadStatus::uploading).copyWith({.uploadProgress = 40}));
    QCOMPARE(changed.count(), 4);
    QCOMPARE(list.attachments()[0].uploadProgress, 40);
    QCOMPARE(list.attachments()[2].uploadProgress, 0); // only the first with the id
    QCOMPARE(before[0].uploadProgress, 0);             // a copy taken earlier stays as it was

    list.update(QStringLiteral("zz"), staged(QStringLiteral("zz")));
    list.remove(QStringLiteral("zz"));
    QCOMPARE(changed.count(), 4); // unknown ids notify nobody

    // Unlike update, remove takes out every entry with the id, so the list goes from a, b, a to
    // just b.
    list.remove(QStringLiteral("a"));
    QCOMPARE(changed.count(), 5); // both "a" went, one notification
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.attachments()[0].id, QStringLiteral("b"));

    list.clear();
    // Clearing a list that has an entry does notify, unlike the clear on the empty list at the
    // start.
    QCOMPARE(changed.count(), 6);
    QCOMPARE(list.count(), 0);
}

void AttachmentStagingTest::activeUploads_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<bool>("active");
    QTest::newRow("empty") << QList<int>{} << false;
    // One unfinished entry is enough: the pending one counts although the other has already
    // succeeded.
    QTest::newRow("pending") << QList<int>{int(UploadStatus::success), int(UploadStatus::pending)} << true;
    QTest::newRow("uploading") << QList<int>{int(UploadStatus::uploading)} << true;
    QTest::newRow("done or failed") << QList<int>{int(UploadStatus::success), int(UploadStatus::error)} << false;
}

void AttachmentStagingTest::activeUploads()
{
    QFETCH(QList<int>, statuses);
    QFETCH(bool, active);
    AttachmentStagingController list;
    int n = 0;
    // Statuses travel through the data table as ints and are cast back here. The running number
    // gives the entries distinct ids.
    for (int s : statuses) list.add(staged(QString::number(n++), UploadStatus(s)));
    QCOMPARE(list.hasActiveUploads(), active);
}
MORVANE_TEST(AttachmentStagingTest)

