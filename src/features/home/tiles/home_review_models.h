#pragma once

// The two review sections of a rich card and their sheets. A section lists the card's memory
// captures or tracking-health rows that were not resolved in it yet; a sheet keeps, edits or
// discards one memory, or takes the user's decision on one tracker. The sheet reports an
// outcome; the section then hides the row at once and asks for the card's refresh. A sheet
// closed without an outcome changes nothing.
//
// Each continuation after a request checks that the sheet is still shown; a late answer for a
// closed sheet is dropped.

#include "models/home_widget.h"
#include "features/home/tiles/memory_review_api.h"
#include "features/home/tiles/tracking_health_api.h"
#include "features/home/tiles/home_sheet_rules.h"
#include "features/home/tiles/preview_rows_model.h"
#include "features/home/tiles/widget_tile_audio.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>
#include <QSet>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppServices;

namespace HomeReview {
Q_NAMESPACE
QML_ELEMENT
enum Kind { MemoryReview, TrackingHealth };
Q_ENUM_NS(Kind)
// What a sheet closed with; NoOutcome when it was dismissed.
enum Outcome { NoOutcome = -1, Approved, Rejected, Acknowledged, Paused, ReportedBroken };
Q_ENUM_NS(Outcome)
enum ActionStyle { PrimaryAction, TextAction, SecondaryTextAction };
Q_ENUM_NS(ActionStyle)
} // namespace HomeReview

class MemoryReviewSheetController;
class TrackingHealthSheetController;

// Made by the rich tile that shows it, one per kind, and fed the tile's card and audio.
class HomeReviewSection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the rich tile that shows it")
    Q_PROPERTY(int kind READ kindValue CONSTANT) // HomeReview::Kind
    Q_PROPERTY(PreviewRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool shown READ shown NOTIFY rowsChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY cardChanged)
    // "memory-review-" or "tracking-health-": the rows' keys are this and the item's id.
    Q_PROPERTY(QString keyPrefix READ keyPrefix NOTIFY cardChanged)
    // The sheets its rows open, each made when its view first asks for it.
    Q_PROPERTY(MemoryReviewSheetController* memorySheet READ memorySheet CONSTANT)
    Q_PROPERTY(TrackingHealthSheetController* trackingSheet READ trackingSheet CONSTANT)
public:
    HomeReviewSection(AppServices& services, HomeReview::Kind kind, QObject* parent = nullptr);

    void setWidget(const HomeWidget& widget);
    HomeReview::Kind kind() const { return m_kind; }
    int kindValue() const { return int(m_kind); }
    WidgetTileAudio* audio() const { return m_audio; }
    void setAudio(WidgetTileAudio* audio);
    PreviewRowsModel* rows() const { return m_rows; }
    bool shown() const { return !m_visible.isEmpty(); }
    QString heading() const;
    QString keyPrefix() const;
    const QList<HomeWidgetPreviewItem>& visibleItems() const { return m_visible; }
    MemoryReviewSheetController* memorySheet();
    TrackingHealthSheetController* trackingSheet();

    // What the sheet of a visible row opens with: {id, title, memoryText, subjectName} for a
    // memory; {id, title, subtitle, severity, lastError} for a tracker. Empty out of range.
    Q_INVOKABLE QVariantMap review(int row) const;
    // The sheet of that item closed with this outcome.
    Q_INVOKABLE void finish(const QString& itemId, int outcome);

Q_SIGNALS:
    void cardChanged();
    void rowsChanged();
    // An outcome came back: the card's refresh runs.
    void resolved();

private:
    void rebuild();

    AppServices& m_services;
    HomeWidget m_widget;
    const HomeReview::Kind m_kind;
    QPointer<WidgetTileAudio> m_audio;
    QMetaObject::Connection m_audioConnection;
    PreviewRowsModel* m_rows;
    QSet<QString> m_resolved;
    QList<HomeWidgetPreviewItem> m_visible;
    std::unique_ptr<MemoryReviewSheetController> m_memorySheet;
    std::unique_ptr<TrackingHealthSheetController> m_trackingSheet;
};

// What both sheets share while a request runs: the busy flag, the error line, whether the sheet
// is shown, and which opening it is (an answer for an earlier opening is dropped).
struct ReviewSheetRun {
    bool busy = false;
    bool shown = false;
    QString error;
    quint64 opening = 0;
    void reopen()
    {
        ++opening;
        busy = false;
        shown = true;
        error.clear();
    }
};

// "Keep this?": the memory as text, or a field to edit it; keep, keep as edited, or discard.
class MemoryReviewSheetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the review section that opens it")
    Q_PROPERTY(QString provenance READ provenance NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString memoryText READ memoryText NOTIFY changed)
    Q_PROPERTY(QString fieldText READ fieldText WRITE setFieldText NOTIFY fieldTextChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString editLabel READ editLabel NOTIFY changed)
    Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY changed)
public:
    explicit MemoryReviewSheetController(AppServices& services, QObject* parent = nullptr);

    QString provenance() const { return memoryProvenance(m_subject.subjectName); }
    QString title() const { return m_subject.title; }
    QString memoryText() const { return m_subject.memoryText; }
    QString fieldText() const { return m_fieldText; }
    void setFieldText(const QString& text);
    bool editing() const { return m_editing; }
    bool busy() const { return m_run.busy; }
    QString errorText() const { return m_run.error; }
    QString editLabel() const { return m_editing ? QStringLiteral("Cancel") : QStringLiteral("Edit"); }
    QString saveLabel() const { return m_editing ? QStringLiteral("Save edits") : QStringLiteral("Save"); }

    // A new opening: not editing, not busy, no error, the field holding the memory.
    Q_INVOKABLE void open(const QVariantMap& review);
    void open(const MemoryReviewSubject& subject);
    // The sheet went away (by any way): later answers are dropped.
    Q_INVOKABLE void closed() { m_run.shown = false; }
    // Leaving the editing keeps the field's text; it is sent only while editing.
    Q_INVOKABLE void toggleEditing();
    Q_INVOKABLE void save();
    Q_INVOKABLE void discard();

    QCoro::Task<void> keep();
    QCoro::Task<void> drop();

Q_SIGNALS:
    void changed();
    void fieldTextChanged();
    // Close the sheet with this HomeReview::Outcome.
    void finished(int outcome);

private:
    AppServices& m_services;
    MemoryReviewSubject m_subject;
    QString m_fieldText;
    bool m_editing = false;
    ReviewSheetRun m_run;
};

// "Tracker check-in": what was noticed, and the three decisions for the severity.
class TrackingHealthSheetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the review section that opens it")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(bool broken READ broken NOTIFY changed)
    Q_PROPERTY(QString verdict READ verdict NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    Q_PROPERTY(QString errorBox READ errorBox NOTIFY changed) // empty: no box
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed) // [{label, style (HomeReview::ActionStyle)}]
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    explicit TrackingHealthSheetController(AppServices& services, QObject* parent = nullptr);

    QString title() const { return m_checkIn.title; }
    QString subtitle() const { return m_checkIn.subtitle; }
    bool broken() const { return m_view.broken; }
    QString verdict() const { return m_view.verdict; }
    QString explanation() const { return m_view.explanation; }
    QString errorBox() const { return m_view.errorBox.value_or(QString()); }
    QVariantList actions() const;
    bool busy() const { return m_run.busy; }
    QString errorText() const { return m_run.error; }

    Q_INVOKABLE void open(const QVariantMap& review);
    void open(const TrackingCheckIn& checkIn);
    Q_INVOKABLE void closed() { m_run.shown = false; }
    // The action at that position (0 to 2).
    Q_INVOKABLE void act(int index);

    QCoro::Task<void> run(TrackingHealthDecision decision);

Q_SIGNALS:
    void changed();
    void finished(int outcome);

private:
    AppServices& m_services;
    TrackingCheckIn m_checkIn;
    TrackingSheetView m_view;
    ReviewSheetRun m_run;
};
