/*
 * Keeps a filtered copy of the log service's entries as rows for a console panel. A new chip or
 * text rebuilds the rows under a model reset, while arriving lines are gathered into one pass that
 * tries to change only the two ends of the list. The free functions turn levels and times into the
 * text and colours used by the rows, the chips and the copied lines. Work put off to a later frame
 * or timer holds a QPointer, so it does nothing once the model is gone.
 */
#include "features/developer/debug_console_model.h"

#include "utils/async.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTime>

#include <algorithm>

namespace debug_console {
QString levelLabel(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QStringLiteral("DBG");
    case LogLevel::info: return QStringLiteral("INF");
    case LogLevel::warning: return QStringLiteral("WRN");
    case LogLevel::error: return QStringLiteral("ERR");
    }
    // Reached only by a value outside the enum, which is then treated as info, as in the two
    // colour functions.
    return QStringLiteral("INF");
}

QColor labelColor(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QColor::fromRgba(0xFF00AA00);
    case LogLevel::info: return QColor::fromRgba(0xFF00CC66);
    case LogLevel::warning: return QColor::fromRgba(0xFFFFB74D);
    case LogLevel::error: return QColor::fromRgba(0xFFEF5350);
    }
    return QColor::fromRgba(0xFF00CC66);
}

QColor messageColor(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QColor::fromRgba(0xFF00AA00);
    case LogLevel::info: return QColor::fromRgba(0xFF00FF00);
    case LogLevel::warning: return QColor::fromRgba(0xFFFFB74D);
    case LogLevel::error: return QColor::fromRgba(0xFFEF5350);
    }
    return QColor::fromRgba(0xFF00FF00);
}

QString timeText(qint64 atMs) { return QDateTime::fromMSecsSinceEpoch(atMs).time().toString(QStringLiteral("HH:mm:ss.zzz")); }

QString copyLine(const ConsoleLogEntry& entry)
{
    return timeText(entry.atMs) + QStringLiteral(" [") + levelLabel(entry.level) + QStringLiteral("] ") + entry.text;
}

// Dragging up makes the panel taller: 300 with dy -50 gives 350. 130 with dy 40 would give 90 and
// is raised to 120.
double resizedHeight(double height, double dy) { return std::clamp(height - dy, kMinHeight, kMaxHeight); }

bool passes(const ConsoleLogEntry& entry, std::optional<LogLevel> level, const QString& text)
{
    // The level is a minimum, so this relies on the enum rising with severity: under the warning
    // chip, info is dropped and error stays.
    if (level && int(entry.level) < int(*level)) return false;
    return text.isEmpty() || entry.text.toLower().contains(text.toLower());
}
} // namespace debug_console

namespace {
// The chips in their order: "ALL", then the levels from info up (no chip for debug).
std::optional<LogLevel> consoleChipLevel(int chip)
{
    switch (chip) {
    case 1: return LogLevel::info;
    case 2: return LogLevel::warning;
    case 3: return LogLevel::error;
    default: return std::nullopt;
    }
}
} // namespace

DebugConsoleModel::DebugConsoleModel(ConsoleLogService& service, Clock& clock, std::shared_ptr<FrameScheduler> frames,
                                     QObject* parent)
    : QAbstractListModel(parent)
    , m_service(&service)
    , m_clock(&clock)
    , m_frames(std::move(frames))
{
    connect(&service, &ConsoleLogService::entriesAdded, this, &DebugConsoleModel::linesArrived);
    // Loads the entries the service already holds; the signal connected above only announces later
    // ones.
    refilter(false);
    scrollAfterFrame();
}

DebugConsoleModel::~DebugConsoleModel() = default;

int DebugConsoleModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant DebugConsoleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const ConsoleLogEntry& entry = m_rows.at(index.row());
    switch (role) {
    case TimeRole: return debug_console::timeText(entry.atMs);
    case LabelRole: return debug_console::levelLabel(entry.level);
    case LabelColorRole: return debug_console::labelColor(entry.level);
    case MessageRole:
    case Qt::DisplayRole: return entry.text;
    case MessageColorRole: return debug_console::messageColor(entry.level);
    default: return {};
    }
}

QHash<int, QByteArray> DebugConsoleModel::roleNames() const
{
    return {{TimeRole, "time"},
            {LabelRole, "label"},
            {LabelColorRole, "labelColor"},
            {MessageRole, "message"},
            {MessageColorRole, "messageColor"}};
}

// The inverse of consoleChipLevel, so a chip added to one has to be added to the other.
int DebugConsoleModel::selectedChip() const
{
    if (!m_level) return 0;
    switch (*m_level) {
    case LogLevel::info: return 1;
    case LogLevel::warning: return 2;
    case LogLevel::error: return 3;
    case LogLevel::debug: break;
    }
    return 0;
}

QFont DebugConsoleModel::fixedFont() const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(11);
    return font;
}

QString DebugConsoleModel::chipLabel(int chip) const
{
    const std::optional<LogLevel> level = consoleChipLevel(chip);
    return level ? debug_console::levelLabel(*level) : QStringLiteral("ALL");
}

QColor DebugConsoleModel::chipColor(int chip) const
{
    const std::optional<LogLevel> level = consoleChipLevel(chip);
    // "ALL" in the console's own green.
    return level ? debug_console::labelColor(*level) : debug_console::messageColor(LogLevel::info);
}

// Chip 0 and any number without a level clear the filter.
void DebugConsoleModel::tapChip(int chip)
{
    const std::optional<LogLevel> level = consoleChipLevel(chip);
    // The selected level tapped again returns to all levels.
    m_level = (level && m_level == level) ? std::nullopt : level;
    Q_EMIT filterChanged();
    // Passes false because rows kept under another filter can't be carried over by comparing their
    // ends.
    refilter(false);
}

void DebugConsoleModel::setFilterText(const QString& text)
{
    if (text == m_text) return;
    m_text = text;
    Q_EMIT filterChanged();
    refilter(false);
}

void DebugConsoleModel::toggleAutoScroll()
{
    m_autoScroll = !m_autoScroll;
    Q_EMIT autoScrollChanged();
}

QString DebugConsoleModel::copyText() const
{
    QStringList lines;
    lines.reserve(m_rows.size());
    for (const ConsoleLogEntry& entry : m_rows) lines << debug_console::copyLine(entry);
    return lines.join(QLatin1Char('\n'));
}

void DebugConsoleModel::copyAll()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(copyText());
    // Lets a later press outdate an earlier timer. With presses at 0 and 1000 ms, the first timer
    // wakes at 1500 with generation 1 against a current 2 and stops, so the mark stays until 2500.
    const int generation = ++m_copyGeneration;
    if (!m_copied) {
        m_copied = true;
        Q_EMIT copiedChanged();
    }
    if (!m_clock) return;
    const QPointer<DebugConsoleModel> self(this);
    Clock* clock = m_clock;
    // The values are passed as parameters, which a coroutine copies into its frame. Captures would
    // belong to the temporary lambda and be gone when the delay ends.
    detach(
        [](QPointer<DebugConsoleModel> model, Clock* timer, int gen) -> QCoro::Task<void> {
            co_await timer->delay(std::chrono::milliseconds(debug_console::kCopiedMs), model.data());
            // A later press restarted the period; a closed panel is gone.
            if (!model || model->m_copyGeneration != gen) co_return;
            model->m_copied = false;
            Q_EMIT model->copiedChanged();
        }(self, clock, generation),
        QStringLiteral("DebugConsole.copied"));
}

void DebugConsoleModel::clear()
{
    if (m_service) m_service->clear();
    refilter(false);
}

void DebugConsoleModel::linesArrived()
{
    // Lines that come while a pass is queued need nothing more, since the pass reads the service's
    // whole log when it runs.
    if (m_refilterQueued) return;
    m_refilterQueued = true;
    const QPointer<DebugConsoleModel> self(this);
    const auto run = [self] {
        if (!self) return;
        // Cleared before the refilter, so a line that arrives from here on can queue a new pass.
        self->m_refilterQueued = false;
        self->refilter(true);
        // Auto-scroll is read when the pass runs, so switching it off in the meantime still
        // counts. The request comes after the rows are in place, so the end it jumps to includes
        // the new lines.
        if (self->m_autoScroll) self->scrollAfterFrame();
    };
    if (m_frames) m_frames->addPostFrameCallback(run);
    else run();
}

void DebugConsoleModel::scrollAfterFrame()
{
    const QPointer<DebugConsoleModel> self(this);
    const auto scroll = [self] {
        if (self) Q_EMIT self->scrollToEndRequested();
    };
    if (m_frames) m_frames->addPostFrameCallback(scroll);
    else scroll();
}

void DebugConsoleModel::refilter(bool sameFilter)
{
    ++m_refilters;
    QList<ConsoleLogEntry> kept;
    if (m_service) {
        const QList<ConsoleLogEntry> all = m_service->logs();
        kept.reserve(all.size());
        for (const ConsoleLogEntry& entry : all)
            if (debug_console::passes(entry, m_level, m_text)) kept.append(entry);
    }
    // Under the same filter the new rows are the old ones less the oldest, plus the newest:
    // removed and inserted, so the list keeps its place instead of starting over.
    const auto bySeq = [](const ConsoleLogEntry& entry, quint64 seq) { return entry.seq < seq; };
    // Stays -1 when the old rows can't be carried over, which leads to a reset. Otherwise it
    // becomes the number of rows to remove from the front.
    qsizetype dropped = -1;
    if (sameFilter && !m_rows.isEmpty() && !kept.isEmpty()) {
        // The binary search needs the rows in ascending seq order, which they take from the
        // service's log.
        const auto first = std::lower_bound(m_rows.cbegin(), m_rows.cend(), kept.first().seq, bySeq);
        const qsizetype k = first - m_rows.cbegin();
        const qsizetype stay = m_rows.size() - k;
        // Old rows 4, 5, 6, 7 and new rows 6, 7, 8 give k = 2 and stay = 2; both runs start at 6,
        // and kept.at(1) is 7 like the last old row, so two rows are dropped. If stay is 0, no old
        // row is left: all are removed and the new ones inserted, still without a reset.
        if (k <= m_rows.size() && stay <= kept.size() && (stay == 0 || (first->seq == kept.first().seq
                                                                         && m_rows.last().seq == kept.at(stay - 1).seq)))
            dropped = k;
    }
    if (dropped < 0) {
        beginResetModel();
        m_rows = std::move(kept);
        endResetModel();
    } else {
        const qsizetype stay = m_rows.size() - dropped;
        if (dropped > 0) {
            // Row ranges include both ends, hence the - 1: dropping two removes rows 0 to 1. The
            // change itself must sit between the begin and end calls.
            beginRemoveRows({}, 0, int(dropped - 1));
            m_rows.remove(0, dropped);
            endRemoveRows();
        }
        if (kept.size() > stay) {
            // Continuing the example, stay = 2 of three kept entries, so only row 2 is inserted.
            beginInsertRows({}, int(stay), int(kept.size() - 1));
            m_rows.append(kept.mid(stay));
            endInsertRows();
        }
    }
    // Sent even when the count is the same, because the refilters property shares this signal and
    // has gone up.
    Q_EMIT countChanged();
}
