#pragma once

// Behind RowEditAffordance, the row editor a plan page wraps around one of its rows: the edit
// glyph (its opacity), the panel under the row (opened by the glyph or a long press), the
// one-line instruction sent to the server, and the server's rewrite shown as before and after.
//
// On a persisted surface ("plan-sheet", "decision-rule") the server has stored the rewrite when
// it answers: the preview confirms it, and every way of leaving it ("Done", "Edit again", the
// glyph) reports it to the host through patched(). A rewrite that arrives after "Cancel" is
// reported as well, since the host would otherwise send the old row back unseen. On a previewed
// surface the host takes the rewrite only with "Keep"; "Undo", the glyph and a late answer after
// "Cancel" drop it.
//
// One request at a time; after the wait nothing changes once the editor has gone. The requests go
// through the patcher its page lends it, else through the engine its maker chose. Made in C++ by
// the page's controller (or the state that keeps a row), handed to RowEditAffordance.

#include "features/onboarding/walker/onboarding_row_patch_api.h"
#include "app/app_services.h"
#include "features/onboarding/plans/row_edit/row_patcher.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class RowEditController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page's controller")
    // The surface word: decides persisted or previewed and is sent as "surface".
    Q_PROPERTY(QString surface READ surface WRITE setSurface NOTIFY contextChanged)
    // Sent unchanged when not empty.
    Q_PROPERTY(QString sheetId READ sheetId WRITE setSheetId NOTIFY contextChanged)
    Q_PROPERTY(QString rowKey READ rowKey WRITE setRowKey NOTIFY contextChanged)
    Q_PROPERTY(QString rulesRowType READ rulesRowType WRITE setRulesRowType NOTIFY contextChanged)
    Q_PROPERTY(QString beat READ beat WRITE setBeat NOTIFY contextChanged)
    // The row's snapshot: a RowSnapshot from the host's C++ (keys in its order) or a map; sent
    // only when set.
    Q_PROPERTY(QVariant row READ row WRITE setRow NOTIFY contextChanged)
    Q_PROPERTY(RowPatcher* patcher READ patcher WRITE setPatcher NOTIFY contextChanged)
    // No glyph, no long press, the panel cannot open.
    Q_PROPERTY(bool disabled READ disabled WRITE setDisabled NOTIFY stateChanged)
    // A touch platform: the glyph stays findable without hovering. False on the desktop.
    Q_PROPERTY(bool isTouch READ isTouch WRITE setIsTouch NOTIFY stateChanged)
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY stateChanged)
    Q_PROPERTY(bool persisted READ persisted NOTIFY contextChanged)
    Q_PROPERTY(bool open READ isOpen NOTIFY stateChanged)
    // Whether the panel was ever opened: it is made only then.
    Q_PROPERTY(bool everOpened READ everOpened NOTIFY stateChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    // The instruction field's text, at most 300 characters.
    Q_PROPERTY(QString instruction READ instruction WRITE setInstruction NOTIFY instructionChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY stateChanged)
    // The diff panel: the line before (shown struck only when not empty and different), the line
    // after, and the summary (shown when not empty).
    Q_PROPERTY(QString previousLine READ previousLine NOTIFY stateChanged)
    Q_PROPERTY(bool showPrevious READ showPrevious NOTIFY stateChanged)
    Q_PROPERTY(QString patchedLine READ patchedLine NOTIFY stateChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY stateChanged)
    Q_PROPERTY(qreal glyphOpacity READ glyphOpacity NOTIFY stateChanged)
public:
    static constexpr int kMaxInstruction = 300;
    static constexpr double kTouchGlyphOpacity = 0.45;
    static constexpr const char* kConflictText = "This has already been locked in.";
    static constexpr const char* kFailedText = "Something went wrong. Please try again.";

    // The engine requests go to when no patcher is lent; none sends nothing.
    using EngineChoice = std::function<std::shared_ptr<HttpEngine>()>;

    explicit RowEditController(EngineChoice fallback, QObject* parent = nullptr);
    // Without a patcher, over the engine a page of the root would choose.
    explicit RowEditController(AppServices& services, QObject* parent = nullptr);
    ~RowEditController() override;

    QString surface() const { return m_surface; }
    void setSurface(const QString& value);
    QString sheetId() const { return m_sheetId; }
    void setSheetId(const QString& value);
    QString rowKey() const { return m_rowKey; }
    void setRowKey(const QString& value);
    QString rulesRowType() const { return m_rulesRowType; }
    void setRulesRowType(const QString& value);
    QString beat() const { return m_beat; }
    void setBeat(const QString& value);
    QVariant row() const { return m_row; }
    void setRow(const QVariant& value);
    RowPatcher* patcher() const { return m_patcher; }
    void setPatcher(RowPatcher* value);
    bool disabled() const { return m_disabled; }
    void setDisabled(bool value);
    bool isTouch() const { return m_isTouch; }
    void setIsTouch(bool value);
    bool hovering() const { return m_hovering; }
    void setHovering(bool value);

    bool persisted() const;
    bool isOpen() const { return m_open; }
    bool everOpened() const { return m_everOpened; }
    bool submitting() const { return m_submitting; }
    QString error() const { return m_error; }
    QString instruction() const { return m_instruction; }
    void setInstruction(const QString& text);
    bool hasResult() const { return m_result.has_value(); }
    QString previousLine() const;
    bool showPrevious() const;
    QString patchedLine() const;
    QString summary() const;
    qreal glyphOpacity() const;

    // The request the editor would send now for the given instruction.
    RowPatchRequest request(const QString& instruction) const;

    // The glyph: opens the panel, or dismisses it when open.
    Q_INVOKABLE void glyphTapped();
    // A long press on the row: opens the panel unless disabled or already open.
    Q_INVOKABLE void longPressed();
    Q_INVOKABLE void openPanel();
    // "Cancel" (also while a request runs) and "Undo": closes; the typed text stays.
    Q_INVOKABLE void closePanel();
    // Sends the trimmed instruction; nothing for an empty one or while a request runs.
    Q_INVOKABLE void submit();
    // "Keep" (previewed) and "Done" (persisted): reports the rewrite, then closes.
    Q_INVOKABLE void keep();
    // "Edit again" (persisted): reports the rewrite, then clears it for another instruction.
    Q_INVOKABLE void editAgain();

Q_SIGNALS:
    void contextChanged();
    void stateChanged();
    void instructionChanged();
    // The host takes the rewrite: a RowPatchResult in a QVariant, for the host's C++.
    void patched(const QVariant& result);
    // After a conflict answer, once its text shows: hosts reload.
    void conflict();
    // The instruction field should take the focus (on opening, after "Edit again").
    void focusRequested();

private:
    void dismissPanel();
    void report(const RowPatchResult& result);
    std::shared_ptr<HttpEngine> chosenEngine() const;

    EngineChoice m_fallback;
    QString m_surface;
    QString m_sheetId;
    QString m_rowKey;
    QString m_rulesRowType;
    QString m_beat;
    QVariant m_row;
    QPointer<RowPatcher> m_patcher;
    bool m_disabled = false;
    bool m_isTouch = false;
    bool m_hovering = false;
    bool m_open = false;
    bool m_everOpened = false;
    bool m_submitting = false;
    QString m_error;
    QString m_instruction;
    // The rewrite on display.
    std::optional<RowPatchResult> m_result;
};
