#include "features/memory/playbook_library_controllers.h"

#include "app/toast_queue.h"
#include "features/notes/note_client.h"
#include "utils/async.h"
#include "utils/path_segment.h"

#include <QPointer>
#include <QRegularExpression>

namespace {
const QString kAllVerticals = QStringLiteral("<all>");
} // namespace

namespace playbook_library {
QString verticalLabel(const QString& vertical)
{
    if (vertical.isEmpty()) return QStringLiteral("Other");
    static const QRegularExpression separators(QStringLiteral("[-_]"));
    QStringList pieces;
    for (const QString& piece : vertical.split(separators, Qt::SkipEmptyParts)) pieces << piece.left(1).toUpper() + piece.mid(1);
    return pieces.join(QLatin1Char(' '));
}

QStringList verticalOrder(const QList<PlaybookLibraryEntry>& entries)
{
    QStringList order;
    bool other = false;
    for (const PlaybookLibraryEntry& e : entries) {
        if (e.vertical.isEmpty()) other = true;
        else if (!order.contains(e.vertical)) order << e.vertical;
    }
    if (other) order << QString();
    return order;
}

QList<PlaybookLibraryEntry> filtered(const QList<PlaybookLibraryEntry>& entries, const std::optional<QString>& vertical,
                                     const QString& search)
{
    const QString query = search.trimmed().toLower();
    QList<PlaybookLibraryEntry> out;
    for (const PlaybookLibraryEntry& e : entries) {
        if (vertical && e.vertical != *vertical) continue;
        if (!query.isEmpty() && !e.title.toLower().contains(query) && !e.vertical.toLower().contains(query)) continue;
        out << e;
    }
    return out;
}
} // namespace playbook_library

// --- The library ---

PlaybookLibraryController::PlaybookLibraryController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    detach(load(false), QStringLiteral("PlaybookLibraryPage.load"));
}

QList<PlaybookLibraryEntry> PlaybookLibraryController::shown() const { return playbook_library::filtered(m_entries, m_vertical, m_search); }

PlaybookLibraryController::Body PlaybookLibraryController::body() const
{
    if (m_entries.isEmpty()) return Body::Empty;
    return shown().isEmpty() ? Body::NoMatch : Body::Grid;
}

QVariantList PlaybookLibraryController::cards() const
{
    QVariantList out;
    for (const PlaybookLibraryEntry& e : shown())
        out << QVariant::fromValue(PlaybookLibraryCard{e.tag, e.title, playbook_library::verticalLabel(e.vertical), e.imported,
                                                       m_importing == e.tag});
    return out;
}

QString PlaybookLibraryController::verticalFilterLabel() const
{
    return m_vertical ? playbook_library::verticalLabel(*m_vertical) : QStringLiteral("All lines of work");
}

QVariantList PlaybookLibraryController::verticalItems() const
{
    QVariantList items{QVariantMap{{"value", kAllVerticals}, {"label", QStringLiteral("All lines of work")}, {"selected", !m_vertical}}};
    for (const QString& v : playbook_library::verticalOrder(m_entries))
        items << QVariantMap{{"value", v}, {"label", playbook_library::verticalLabel(v)}, {"selected", m_vertical == v}};
    return items;
}

void PlaybookLibraryController::reload() { detach(load(false), QStringLiteral("PlaybookLibraryPage.load")); }
void PlaybookLibraryController::silentReload() { detach(load(true), QStringLiteral("PlaybookLibraryPage.load")); }

void PlaybookLibraryController::setSearchText(const QString& text)
{
    if (text == m_search) return;
    m_search = text;
    Q_EMIT changed();
}

void PlaybookLibraryController::setVertical(const QString& value)
{
    m_vertical = value == kAllVerticals ? std::nullopt : std::optional<QString>(value);
    Q_EMIT changed();
}

QCoro::Task<void> PlaybookLibraryController::load(bool silent)
{
    const QPointer<PlaybookLibraryController> self(this);
    const int generation = ++m_generation;
    if (!silent) {
        m_loading = true;
        m_error.clear();
        Q_EMIT changed();
    }
    QList<PlaybookLibraryEntry> entries;
    bool failed = false;
    try {
        entries = co_await m_deps.notes.listPlaybookLibrary();
    } catch (...) {
        failed = true;
    }
    if (!self || generation != m_generation) co_return;
    m_loading = false;
    if (failed) m_error = QStringLiteral("Could not load the playbook library. Tap to retry.");
    else m_entries = entries;
    Q_EMIT changed();
}

void PlaybookLibraryController::add(const QString& tag)
{
    if (m_importing) return;
    for (const PlaybookLibraryEntry& e : m_entries)
        if (e.tag == tag && !e.imported) {
            detach(runImport(tag), QStringLiteral("PlaybookLibraryPage.import"));
            return;
        }
}

QCoro::Task<void> PlaybookLibraryController::runImport(QString tag)
{
    const QPointer<PlaybookLibraryController> self(this);
    m_importing = tag;
    Q_EMIT changed();
    bool failed = false;
    try {
        co_await m_deps.notes.importPlaybook(tag);
    } catch (...) {
        failed = true;
    }
    if (!self) co_return;
    m_importing.reset();
    if (!failed)
        for (PlaybookLibraryEntry& e : m_entries)
            if (e.tag == tag) e = e.copyWith();
    Q_EMIT changed();
    if (failed) m_deps.toasts.show(QStringLiteral("Couldn't add this playbook. Please try again."), {}, ToastVariant::error);
    else m_deps.toasts.show(QStringLiteral("Added to your playbooks."));
}

void PlaybookLibraryController::open(const QString& tag)
{
    for (const PlaybookLibraryEntry& e : m_entries)
        if (e.tag == tag) {
            detach(runOpen(e), QStringLiteral("PlaybookLibraryPage.open"));
            return;
        }
}

QCoro::Task<void> PlaybookLibraryController::runOpen(PlaybookLibraryEntry entry)
{
    const QPointer<PlaybookLibraryController> self(this);
    if (!m_deps.pushForResult) co_return;
    // The tag is one segment of the location, encoded once.
    const QVariant result = co_await m_deps.pushForResult(QStringLiteral("/profile/playbooks/library/") + pathSegment(entry.tag),
                                                          QVariant::fromValue(entry));
    if (self && result.toBool()) self->silentReload();
}

// --- The read page ---

PlaybookReadController::PlaybookReadController(Deps deps, QString tag, std::optional<PlaybookLibraryEntry> entry, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_tag(std::move(tag))
    , m_entry(std::move(entry))
    , m_imported(m_entry && m_entry->imported)
{
    detach(load(false), QStringLiteral("PlaybookReadPage.load"));
}

QString PlaybookReadController::title() const
{
    if (m_detail && !m_detail->title.trimmed().isEmpty()) return m_detail->title.trimmed();
    if (m_entry && !m_entry->title.trimmed().isEmpty()) return m_entry->title.trimmed();
    return QStringLiteral("Playbook");
}

QString PlaybookReadController::verticalLabel() const
{
    return playbook_library::verticalLabel(m_entry ? m_entry->vertical : QString());
}

void PlaybookReadController::reload() { detach(load(true), QStringLiteral("PlaybookReadPage.load")); }

QCoro::Task<void> PlaybookReadController::load(bool silent)
{
    const QPointer<PlaybookReadController> self(this);
    if (!silent) {
        m_loading = true;
        m_error.clear();
        Q_EMIT changed();
    }
    std::optional<LibraryPlaybookDetail> detail;
    try {
        detail = co_await m_deps.notes.getLibraryPlaybook(m_tag);
    } catch (...) {
        detail.reset();
    }
    if (!self) co_return;
    m_loading = false;
    if (detail) m_detail = detail;
    else m_error = QStringLiteral("Couldn't load this playbook. Try again.");
    Q_EMIT changed();
}

void PlaybookReadController::add()
{
    if (m_imported || m_importing) return;
    detach(runImport(), QStringLiteral("PlaybookReadPage.import"));
}

QCoro::Task<void> PlaybookReadController::runImport()
{
    const QPointer<PlaybookReadController> self(this);
    m_importing = true;
    Q_EMIT changed();
    bool failed = false;
    try {
        co_await m_deps.notes.importPlaybook(m_tag);
    } catch (...) {
        failed = true;
    }
    if (!self) co_return;
    m_importing = false;
    if (!failed) m_imported = true;
    Q_EMIT changed();
    if (failed) m_deps.toasts.show(QStringLiteral("Couldn't add this playbook. Please try again."), {}, ToastVariant::error);
    else m_deps.toasts.show(QStringLiteral("Added to your playbooks."));
}

void PlaybookReadController::back()
{
    if (m_deps.close) m_deps.close(m_imported);
}
