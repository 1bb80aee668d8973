// The shell's area of the local backend: "/upload/system-logs" takes the diagnostic log a user
// sends from the settings menu ("Upload Logs") and keeps nothing of it. The console gets the size
// only: a log may hold what the user typed and who they are, and it is not this backend's to show.

#include "backend_area.h"

#include <QByteArray>
#include <QDebug>

#include <optional>

namespace {

// A parameter of a part's Content-Disposition header ("name", "filename"), unquoted; none when
// the header has no such parameter.
std::optional<QByteArray> shellLogDisposition(const QByteArray& headers, const QByteArray& key)
{
    for (const QByteArray& line : headers.split('\n')) {
        if (!line.trimmed().toLower().startsWith("content-disposition:")) continue;
        for (const QByteArray& piece : line.mid(line.indexOf(':') + 1).split(';')) {
            const QByteArray item = piece.trimmed();
            const qsizetype eq = item.indexOf('=');
            if (eq < 0 || item.left(eq).trimmed().toLower() != key) continue;
            QByteArray value = item.mid(eq + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

// The bytes of the form's part named "file" that carries a file name; none when the body is no
// such form.
std::optional<QByteArray> shellLogFile(const loopback::Request& request)
{
    const QString type = request.header(QStringLiteral("Content-Type"));
    const qsizetype at = type.indexOf(QLatin1String("boundary="));
    if (at < 0) return std::nullopt;
    QByteArray boundary = type.mid(at + 9).trimmed().toLatin1();
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"')) boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray separator = "--" + boundary;
    qsizetype from = request.body.indexOf(separator);
    while (from >= 0) {
        const qsizetype start = from + separator.size() + 2;
        const qsizetype next = request.body.indexOf("\r\n" + separator, start);
        if (next < 0) break;
        const QByteArray raw = request.body.mid(start, next - start);
        const qsizetype split = raw.indexOf("\r\n\r\n");
        if (split >= 0) {
            const QByteArray headers = raw.left(split);
            const std::optional<QByteArray> fileName = shellLogDisposition(headers, "filename");
            if (shellLogDisposition(headers, "name") == QByteArray("file") && fileName && !fileName->isEmpty())
                return raw.mid(split + 4);
        }
        from = next + 2;
    }
    return std::nullopt;
}

void buildShellArea(BackendArea& area)
{
    area.post(QStringLiteral("/upload/system-logs"), [](const BackendArea::Call& call) {
        const QString auth = call.request.header(QStringLiteral("Authorization"));
        if (!auth.startsWith(QLatin1String("Bearer ")) || auth.size() <= 7)
            return loopback::Reply::json(401, R"({"error":"unauthorized","message":"Invalid or expired token"})");
        const std::optional<QByteArray> log = shellLogFile(call.request);
        if (!log) return loopback::Reply::json(400, R"({"message":"No log file in the form."})");
        qInfo().noquote() << "[local_backend] system log received:" << log->size() << "bytes";
        return loopback::Reply::json(200, R"({"status":"success","message":"Logs received"})");
    });
}

} // namespace

LOCAL_BACKEND_AREA(shell, 35, buildShellArea)
