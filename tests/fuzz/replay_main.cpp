// Replays every fuzz target over its checked-in corpus (corpus/<target>/*): a reader that
// breaks on a known input fails the ordinary test run, without libFuzzer. Given a target's
// name, replays that one alone; given a file after it, that input alone.

#include "fuzz_target.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <cstdio>
#include <map>
#include <string>

namespace {
std::map<std::string, fuzz::Entry>& table()
{
    static std::map<std::string, fuzz::Entry> targets;
    return targets;
}
} // namespace

bool fuzz::add(const char* name, Entry entry)
{
    table()[name] = entry;
    return true;
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers' debug lines about each refused input would drown the replay's own.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    QGuiApplication app(argc, argv);
    const QString corpus = QStringLiteral(MORVANE_FUZZ_CORPUS);
    const QStringList args = app.arguments().mid(1);
    int inputs = 0;
    for (const auto& [name, entry] : table()) {
        const QString target = QString::fromStdString(name);
        if (!args.isEmpty() && args.first() != target) continue;
        QStringList files;
        if (args.size() > 1) files = args.mid(1);
        else {
            QDirIterator it(corpus + QLatin1Char('/') + target, QDir::Files);
            while (it.hasNext()) files << it.next();
        }
        if (files.isEmpty()) {
            std::fprintf(stderr, "fuzz_corpus: the target %s has no corpus\n", name.c_str());
            return 1;
        }
        for (const QString& path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "fuzz_corpus: cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
            ++inputs;
        }
        std::printf("fuzz_corpus: %s: %lld inputs\n", name.c_str(), static_cast<long long>(files.size()));
    }
    if (inputs == 0) {
        std::fprintf(stderr, "fuzz_corpus: no input was replayed\n");
        return 1;
    }
    return 0;
}
