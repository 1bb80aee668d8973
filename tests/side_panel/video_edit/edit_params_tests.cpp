// The edit value: its derived lengths, when two values are the same edit, and the exact ffmpeg
// argument list it renders with.

#include "features/side_panel/video/video_edit_params.h"
#include "support/test_main.h"

#include <QTest>

namespace {

// Times are in milliseconds, as in VideoEditParams, so a 10 s source is 10000. No file stands
// behind the value: the argument list is built from these four numbers alone.
VideoSourceInfo sourceOf(qint64 width, qint64 height, qint64 durationMs, bool hasAudio)
{
    return VideoSourceInfo{.width = width, .height = height, .durationMs = durationMs, .hasAudio = hasAudio};
}

// The path is made from the id, so a track "t0" shows up in an expected command as "/m/t0.mp3".
VideoAudioTrack track(const QString& id, double volume = 1.0)
{
    return VideoAudioTrack{.id = id, .path = QStringLiteral("/m/") + id + QStringLiteral(".mp3"), .name = id, .volume = volume};
}

// IN and OUT stand where the input and output paths go. Joining with spaces keeps the expected
// text readable but hides where one argument ends and the next begins.
QString argsOf(const VideoEditParams& params, const VideoSourceInfo& info, VideoEncoder encoder = VideoEncoder::mediaFoundation)
{
    return buildFfmpegArgs(encoder, info, QStringLiteral("IN"), QStringLiteral("OUT"), params).join(QLatin1Char(' '));
}

} // namespace

// Qt Test carries column values through QMetaType, so the types used as data columns are declared
// to it here. The macro has to sit at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(VideoEditParams)
Q_DECLARE_METATYPE(VideoSourceInfo)
Q_DECLARE_METATYPE(VideoEncoder)

class EditParamsTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds this by the _data suffix and runs wholeCommand once for each row. The full
    // text is compared, so a change in the order of the arguments fails as well as a change in
    // their values.
    void wholeCommand_data()
    {
        QTest::addColumn<VideoEditParams>("params");
        QTest::addColumn<VideoSourceInfo>("info");
        QTest::addColumn<VideoEncoder>("encoder");
        QTest::addColumn<QString>("expected");
        // The 2000 to 8000 trim reads 6.000 s of input, and at speed 1.5 that plays for 6 / 1.5 =
        // 4.000 s, the second -t. The first -t comes before -i and limits reading; the second
        // limits what is written. The rate is 2.4 bits a second per output pixel: 1920 x 1080 x
        // 2.4 = 4976640, written as 4977k.
        QTest::newRow("worked example")
            << VideoEditParams{.trimStartMs = 2000, .trimEndMs = 8000, .quarterTurns = 1, .speed = 1.5}
            << sourceOf(1920, 1080, 10000, true) << VideoEncoder::mediaFoundation
            << QStringLiteral("-y -hide_banner -ss 2.000 -t 6.000 -i IN -filter_complex "
                              "[0:v:0]transpose=1,setpts=PTS/1.5[vout];[0:a:0]volume=1,atempo=1.5[a0] -map [vout] -map [a0] "
                              "-t 4.000 -c:v h264_mf -b:v 4977k -pix_fmt yuv420p -c:a aac -b:a 192k "
                              "-movflags +faststart -progress pipe:1 -nostats OUT");
        // With nothing to filter there is no -filter_complex, and the video stream is mapped
        // straight from the input. An end of 0, the default, means the end of the source, hence -t
        // 10.000.
        QTest::newRow("default on a silent source")
            << VideoEditParams{} << sourceOf(1280, 720, 10000, false) << VideoEncoder::mediaFoundation
            << QStringLiteral("-y -hide_banner -t 10.000 -i IN -map 0:v:0 -an -t 10.000 -c:v h264_mf -b:v 2212k "
                              "-pix_fmt yuv420p -movflags +faststart -progress pipe:1 -nostats OUT");
        // The -stream_loop -1 stands before the music input and applies to that input alone. The
        // music then never ends by itself, so the output -t 3.000 is what stops the file.
        QTest::newRow("x264 takes a quality, music loops")
            << VideoEditParams{.musicTracks = {track(QStringLiteral("t0"), 0.5)}} << sourceOf(640, 360, 3000, false)
            << VideoEncoder::x264
            << QStringLiteral("-y -hide_banner -t 3.000 -i IN -stream_loop -1 -i /m/t0.mp3 -filter_complex "
                              "[1:a:0]volume=0.5[m0] -map 0:v:0 -map [m0] -t 3.000 -c:v libx264 -preset veryfast -crf 20 "
                              "-pix_fmt yuv420p -c:a aac -b:a 192k -movflags +faststart -progress pipe:1 -nostats OUT");
    }
    void wholeCommand()
    {
        QFETCH(VideoEditParams, params);
        QFETCH(VideoSourceInfo, info);
        QFETCH(VideoEncoder, encoder);
        QFETCH(QString, expected);
        QCOMPARE(argsOf(params, info, encoder), expected);
    }

    // Pieces of the command, present and absent.
    void commandPieces_data()
    {
        QTest::addColumn<VideoEditParams>("params");
        QTest::addColumn<VideoSourceInfo>("info");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const auto hd = sourceOf(1920, 1080, 10000, true);
        // A zero start leaves out -ss, but the end still has to be set on both the input and the
        // output side.
        QTest::newRow("no start: no -ss, both -t")
            << VideoEditParams{.trimEndMs = 4000} << sourceOf(1920, 1080, 10000, false)
            << QStringList{"-hide_banner -t 4.000 -i IN", "-an", "-t 4.000 -c:v"}
            << QStringList{"-ss"};
        // The pixel format yuv420p shares colour between pairs of pixels, so both sides must be
        // even. Even an untouched edit therefore gets a scale step for 1281x721.
        QTest::newRow("odd size made even") << VideoEditParams{} << sourceOf(1281, 721, 1000, false)
                                            << QStringList{"[0:v:0]scale=1280:720[vout]", "-map [vout]"} << QStringList{};
        // The left edge is 0.5 x 1920 = 960, which leaves 960 pixels. Both sides are already even,
        // so no scale follows.
        QTest::newRow("right half") << VideoEditParams{.cropLeft = 0.5} << hd << QStringList{"[0:v:0]crop=960:1080:960:0[vout]"}
                                    << QStringList{"scale="};
        // The edge falls at 999.5 and leaves half a pixel. The width is raised to 2 and the offset
        // pulled back to 998, so that 998 + 2 still ends at the frame's 1000.
        QTest::newRow("crop under 2 pixels, pushed out of the frame")
            << VideoEditParams{.cropLeft = 0.9995, .cropRight = 1.0} << sourceOf(1000, 500, 1000, false)
            << QStringList{"crop=2:500:998:0"} << QStringList{};
        // After the turn the frame is 1080 wide and 1920 high, so the top edge is 0.5 x 1920 =
        // 960. Three quarter turns one way are written as a single turn the other way.
        QTest::newRow("crop after a quarter turn measures the turned frame")
            << VideoEditParams{.quarterTurns = 3, .cropTop = 0.5} << hd << QStringList{"transpose=2,crop=1080:960:0:960[vout]"}
            << QStringList{};
        // Input 0 is the video, so music inputs count from 1 while their labels count from m0.
        // With normalize=0, amix adds the tracks at their set volumes instead of scaling them
        // down.
        QTest::newRow("two tracks, silent source")
            << VideoEditParams{.musicTracks = {track("a"), track("b", 0.25)}} << sourceOf(1280, 720, 1000, false)
            << QStringList{"-filter_complex [1:a:0]volume=1[m0];[2:a:0]volume=0.25[m1];[m0][m1]amix=inputs=2:duration=longest:"
                           "normalize=0[aout] -map 0:v:0 -map [aout]"}
            << QStringList{"-an"};
        QTest::newRow("two tracks with the source's sound")
            << VideoEditParams{.originalVolume = 0.8, .musicTracks = {track("a"), track("b")}} << hd
            << QStringList{"[0:a:0]volume=0.8[a0];[1:a:0]volume=1[m0];[2:a:0]volume=1[m1];[a0][m0][m1]amix=inputs=3:"}
            << QStringList{};
        // A single sound stream has nothing to be mixed with, so its own label is mapped and
        // [aout] is not made.
        QTest::newRow("one track on a silent source is mapped alone")
            << VideoEditParams{.musicTracks = {track("a")}} << sourceOf(1280, 720, 1000, false)
            << QStringList{"-map 0:v:0 -map [m0]", "-c:a aac"} << QStringList{"amix"};
        // The rate follows the scaled size, not the source: 960 x 540 x 2.4 = 1244160.
        QTest::newRow("half size") << VideoEditParams{.scale = 0.5} << hd << QStringList{"scale=960:540", "-b:v 1244k"}
                                   << QStringList{};
        // By size alone 64 x 36 would get about 6k, so the lower limit of 1000k applies.
        QTest::newRow("tenth size, floor rate") << VideoEditParams{.scale = 0.1} << sourceOf(640, 360, 1000, false)
                                                << QStringList{"scale=64:36", "-b:v 1000k"} << QStringList{};
        // Speed 3.0 is held to 2 in the picture filter, the sound filter and the output length
        // alike: 9.000 / 2 = 4.500. If one of them used the raw value, sound, picture and length
        // would no longer agree.
        QTest::newRow("speed past the range")
            << VideoEditParams{.trimEndMs = 9000, .speed = 3.0} << hd
            << QStringList{"-t 9.000 -i IN", "setpts=PTS/2[vout]", "atempo=2[a0]", "-t 4.500 -c:v"} << QStringList{};
        // The turns come before the mirroring, so the flips act on the turned picture. Two quarter
        // turns bring back 1920x1080, and the rate stays at 4977k.
        QTest::newRow("turned twice and mirrored")
            << VideoEditParams{.quarterTurns = 2, .flipH = true, .flipV = true} << hd
            << QStringList{"[0:v:0]transpose=1,transpose=1,hflip,vflip[vout]", "-b:v 4977k"} << QStringList{};
    }
    void commandPieces()
    {
        QFETCH(VideoEditParams, params);
        QFETCH(VideoSourceInfo, info);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QString args = argsOf(params, info);
        // QVERIFY2 returns at the first failure, so the message carries the whole command to show
        // what else differs.
        for (const QString& piece : present) QVERIFY2(args.contains(piece), qPrintable(piece + QStringLiteral(" in ") + args));
        for (const QString& piece : absent) QVERIFY2(!args.contains(piece), qPrintable(piece + QStringLiteral(" in ") + args));
    }

    void numberTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("seconds");
        QTest::newRow("1.5") << 1.5 << "1.5" << "1.500";
        QTest::newRow("2.0") << 2.0 << "2" << "2.000";
        QTest::newRow("0.05") << 0.05 << "0.05" << "0.050";
        QTest::newRow("one third") << 1.0 / 3.0 << "0.333" << "0.333";
        // Dropping trailing zeros has to stop at the decimal point, or 10 would become 1.
        QTest::newRow("ten") << 10.0 << "10" << "10.000";
    }
    void numberTexts()
    {
        QFETCH(double, value);
        QTEST(video_edit_text::number(value), "number");
        QTEST(video_edit_text::seconds(value), "seconds");
    }

    void derivedLengths_data()
    {
        QTest::addColumn<VideoEditParams>("params");
        QTest::addColumn<qint64>("trimmed");
        QTest::addColumn<qint64>("output");
        QTest::addColumn<bool>("identity");
        // A 10 s source.
        QTest::newRow("default") << VideoEditParams{} << qint64(10000) << qint64(10000) << true;
        // The end is held to the source's 10000 ms, so the whole source is kept and the edit still
        // counts as none.
        QTest::newRow("end past the source is its end") << VideoEditParams{.trimEndMs = 12000} << qint64(10000) << qint64(10000)
                                                        << true;
        // A start beyond the source gives a length of 0, not a negative one, and is still an edit.
        QTest::newRow("start past the end") << VideoEditParams{.trimStartMs = 11000} << qint64(0) << qint64(0) << false;
        // 1001 / 2 = 500.5, which becomes 501.
        QTest::newRow("speed rounds half away") << VideoEditParams{.trimEndMs = 1001, .speed = 2.0} << qint64(1001) << qint64(501)
                                                << false;
        // Both edges lie 0.0009 from the frame's own edge, close enough to count as no crop.
        QTest::newRow("crop edge within tolerance") << VideoEditParams{.cropLeft = 0.0009, .cropBottom = 0.9991} << qint64(10000)
                                                    << qint64(10000) << true;
        QTest::newRow("music") << VideoEditParams{.musicTracks = {track("a")}} << qint64(10000) << qint64(10000) << false;
        QTest::newRow("quiet") << VideoEditParams{.originalVolume = 0.5} << qint64(10000) << qint64(10000) << false;
    }
    void derivedLengths()
    {
        QFETCH(VideoEditParams, params);
        QTEST(params.trimmedDurationMs(10000), "trimmed");
        QTEST(params.outputDurationMs(10000), "output");
        QTEST(params.isIdentity(10000), "identity");
    }

    void canonicalText()
    {
        // The crop edge and the track volume have more decimals than the text keeps: 0.123456
        // becomes 0.1235 and 0.33333 becomes 0.333.
        const VideoEditParams params{.trimStartMs = 1500,
                                     .quarterTurns = 3,
                                     .flipV = true,
                                     .cropLeft = 0.123456,
                                     .scale = 0.5,
                                     .speed = 1.25,
                                     .originalVolume = 0.0,
                                     .musicTracks = {track(QStringLiteral("9b2f"), 0.33333)}};
        // Keys are in alphabetical order, and a track is written by id and volume only. Two edits
        // are compared through this text, so a change to its form changes which edits count as the
        // same.
        QCOMPARE(params.canonical(),
                 QStringLiteral("{\"cropBottom\":1.0,\"cropLeft\":0.1235,\"cropRight\":1.0,\"cropTop\":0.0,\"flipH\":false,"
                                "\"flipV\":true,\"musicTracks\":[{\"id\":\"9b2f\",\"volume\":0.333}],\"originalVolume\":0.0,"
                                "\"quarterTurns\":3,\"scale\":0.5,\"speed\":1.25,\"trimEndMs\":0,\"trimStartMs\":1500}"));
        // The same edit: a crop edge 0.00004 away, another file and name for the track.
        VideoEditParams near = params.copyWith({.cropLeft = 0.123496});
        near.musicTracks[0].path = QStringLiteral("/elsewhere.mp3");
        near.musicTracks[0].name = QStringLiteral("other");
        // 0.123496 also rounds to 0.1235, while 0.1237 in the next check already differs in the
        // fourth decimal.
        QCOMPARE(near.canonical(), params.canonical());
        QVERIFY(params.copyWith({.cropLeft = 0.1237}).canonical() != params.canonical());
        QCOMPARE(params.withoutCrop().cropLeft, 0.0);
        QVERIFY(!params.withoutCrop().hasCrop());
    }
};

MORVANE_TEST(EditParamsTests)

#include "edit_params_tests.moc"
