#pragma once

// The developer console panel's state: the console's entries that pass the level chip and the
// text filter, with each row's time, level label and colours. New lines refilter from a fresh
// copy at most once a frame; "Copy all" puts the filtered lines on the clipboard and shows
// "Copied!" for 1.5 s on the root's clock. The developer feature makes one each time the console
// is shown, so a reopened panel starts with all levels, no text and auto-scroll on, while the
// entries stay in the service.

#include "app/console_log_service.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Clock;
class FrameScheduler;

namespace debug_console {
inline constexpr double kMinHeight = 120;
inline constexpr double kMaxHeight = 600;
inline constexpr int kCopiedMs = 1500;

QString levelLabel(LogLevel level);
QColor labelColor(LogLevel level);
QColor messageColor(LogLevel level);
// "09:05:03.042" of the local time.
QString timeText(qint64 atMs);
// "<time> [<label>] <message>".
QString copyLine(const ConsoleLogEntry& entry);
// The height after a drag of dy (downwards positive), within 120..600.
double resizedHeight(double height, double dy);
// Kept under the level filter (none: every level) and the text filter (lower-cased, anywhere in
// the message, its tag prefix included).
bool passes(const ConsoleLogEntry& entry, std::optional<LogLevel> level, const QString& text);
} // namespace debug_console

class DebugConsoleModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the developer feature for each shown console")
    // 0: "ALL"; 1, 2, 3: "INF", "WRN", "ERR" (the chip of the level filter).
    Q_PROPERTY(int selectedChip READ selectedChip NOTIFY filterChanged)
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterChanged)
    Q_PROPERTY(bool autoScroll READ autoScroll NOTIFY autoScrollChanged)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // How often the rows were filtered again (the benchmark's and the tests' count).
    Q_PROPERTY(int refilters READ refilters NOTIFY countChanged)
    // The platform's fixed-width font at 11 points.
    Q_PROPERTY(QFont fixedFont READ fixedFont CONSTANT)
    // The terminal's black, the same in both themes.
    Q_PROPERTY(QColor surfaceColor READ surfaceColor CONSTANT)
public:
    enum Role { TimeRole = Qt::UserRole + 1, LabelRole, LabelColorRole, MessageRole, MessageColorRole };

    DebugConsoleModel(ConsoleLogService& service, Clock& clock, std::shared_ptr<FrameScheduler> frames,
                      QObject* parent = nullptr);
    ~DebugConsoleModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int selectedChip() const;
    QString filterText() const { return m_text; }
    void setFilterText(const QString& text);
    bool autoScroll() const { return m_autoScroll; }
    bool copied() const { return m_copied; }
    int count() const { return int(m_rows.size()); }
    int refilters() const { return m_refilters; }
    QList<ConsoleLogEntry> rows() const { return m_rows; }

    QFont fixedFont() const;
    QColor surfaceColor() const { return QColor::fromRgba(0xFF000000); }
    Q_INVOKABLE QString chipLabel(int chip) const;
    Q_INVOKABLE QColor chipColor(int chip) const;
    Q_INVOKABLE void tapChip(int chip);
    Q_INVOKABLE void toggleAutoScroll();
    Q_INVOKABLE void copyAll();
    Q_INVOKABLE void clear();
    Q_INVOKABLE double resizedHeight(double height, double dy) const { return debug_console::resizedHeight(height, dy); }
    // The text "Copy all" puts on the clipboard.
    QString copyText() const;

Q_SIGNALS:
    void filterChanged();
    void autoScrollChanged();
    void copiedChanged();
    void countChanged();
    // After the frame: the list jumps to its end.
    void scrollToEndRequested();

private:
    void refilter(bool sameFilter);
    void linesArrived();
    void scrollAfterFrame();

    QPointer<ConsoleLogService> m_service;
    Clock* m_clock = nullptr;
    std::shared_ptr<FrameScheduler> m_frames;
    QList<ConsoleLogEntry> m_rows;
    std::optional<LogLevel> m_level;
    QString m_text;
    bool m_autoScroll = true;
    bool m_copied = false;
    bool m_refilterQueued = false;
    int m_copyGeneration = 0;
    int m_refilters = 0;
};
