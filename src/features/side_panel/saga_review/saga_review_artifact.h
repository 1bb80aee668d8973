#pragma once

// The live review of a broadcast saga in the side panel: the last review read, the loading and
// error state and the user's selection of items. It loads once when made; while the panel is
// visible it reloads quietly every 8 s until the saga has finished. A quiet load that fails
// changes nothing, so the last review stays on screen. Loads may overlap: a reply is applied
// only when no load started after it was applied first, so an older answer never brings back
// a state the user has already moved past.
//
// The changes (release, hold, edit, cancel, redraft) answer true or false and never throw; each
// success is followed by a quiet reload.

#include "features/side_panel/saga_review/saga_review.h"
#include "services/artifact_panel/artifact.h"
#include "features/side_panel/saga_review/saga_review_api.h"
#include "features/side_panel/saga_review/saga_review_rows.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Clock;

class SagaReviewGridArtifact : public Artifact {
    Q_OBJECT
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    // The error body's text.
    Q_PROPERTY(QString errorText READ errorBodyText NOTIFY changed)
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY changed)
    Q_PROPERTY(QString progressLine READ progressLine NOTIFY changed)
    Q_PROPERTY(QString sagaStatus READ sagaStatus NOTIFY changed)
    // One entry per channel, each with its rows' model (SagaReviewSectionsModel).
    Q_PROPERTY(SagaReviewSectionsModel* sections READ sections CONSTANT)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(bool hasReadyRows READ hasReadyRows NOTIFY changed)
    // "COMPLETED" or "ABANDONED": the bulk actions are off.
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
public:
    static constexpr int kRefreshIntervalMs = 8000;
    static constexpr double kNarrowBelow = 640;

    enum class ViewState { Skeleton, Error, Content };
    Q_ENUM(ViewState)

    // The periodic reload while shown waits on clock; the review is read and changed through
    // source, else through http (the root's client, which outlives the artifact).
    SagaReviewGridArtifact(Clock& clock, DioClient& http, QString sagaId, QString interruptId, std::shared_ptr<SagaReviewDataSource> source = nullptr,
                           QObject* parent = nullptr);
    ~SagaReviewGridArtifact() override;

    QString kind() const override { return QStringLiteral("saga-review-grid"); }
    QString fingerprint() const override { return QStringLiteral("live:saga-review:") + m_sagaId; }
    // Visible: starts the periodic quiet reload when none runs; hidden: stops it.
    void onVisibilityChanged(bool visible) override;
    void dispose() override;

    const QString& sagaId() const { return m_sagaId; }
    const QString& interruptId() const { return m_interruptId; }
    const std::optional<SagaReviewResponse>& response() const { return m_response; }
    bool loading() const { return m_loading; }
    const std::optional<QString>& errorMessage() const { return m_error; }
    bool refreshTimerRunning() const { return m_timerRunning; }
    QStringList selectedPostIds() const { return m_selection; }
    bool isSelected(const QString& postId) const { return m_selection.contains(postId); }
    int selectedCount() const { return int(m_selection.size()); }

    // Reloads; never throws. A visible load shows the loading state first and its failure as the
    // error text; a quiet one only logs its failure. Each success keeps only the ready rows in
    // the selection and stops the periodic reload once the saga has finished.
    QCoro::Task<void> refresh(bool silent = false);
    // The error body's "Try again".
    Q_INVOKABLE void retry();
    // Selects a ready row, or lets go of a selected one; nothing for any other row.
    Q_INVOKABLE void toggleSelected(const QString& postId);
    // Every ready row, in reply order (always notifies).
    Q_INVOKABLE void selectAllUnflagged();
    Q_INVOKABLE void clearSelection();

    // The changes. Each returns false on any failure (logged), and never throws.
    QCoro::Task<bool> release(QString scope, QStringList postIds = {}, std::optional<int> canaryCount = std::nullopt);
    QCoro::Task<bool> skipRow(QString postId);
    QCoro::Task<bool> editRowVariables(QString postId, QList<QPair<QString, QString>> variables);
    QCoro::Task<bool> cancelRemaining();
    // False at once, with no request, for an empty selection or blank guidance.
    QCoro::Task<bool> regenerateSelected(QString guidance);

    SagaReviewSectionsModel* sections() const { return m_sections; }
    // The open item's fields, as the user typed them.
    Q_INVOKABLE void setVariableText(const QString& postId, const QString& name, const QString& text);
    Q_INVOKABLE void toggleExpanded(const QString& postId);
    bool hasReadyRows() const;
    bool finished() const { return m_response && m_response->saga.isFinished(); }

    ViewState viewState() const;
    QString errorBodyText() const;
    QString summaryLine() const;
    QString progressLine() const;
    QString sagaStatus() const { return m_response ? m_response->saga.status : QString(); }

    // The content's layout: narrow under 640 (a width that is no number counts as wide), side
    // margins 16 narrow and 24 wide.
    Q_INVOKABLE static bool isNarrow(double width);
    Q_INVOKABLE static double sideMargin(double width);
    static QString channelLabel(const QString& channel) { return SagaReviewSectionsModel::channelLabel(channel); }

private:
    QCoro::Task<void> tickEvery(quint64 timer);
    void stopTimer();
    // The selection changed: the rows and the listeners hear of it.
    void selectionChanged();
    // Awaits the request; on success runs `sent`, then the quiet reload, awaited.
    QCoro::Task<bool> change(QCoro::Task<void> request, QString failureLine, std::function<void()> sent);

    Clock& m_clock;
    QString m_sagaId;
    QString m_interruptId;
    SagaReviewApi m_api;
    std::optional<SagaReviewResponse> m_response;
    bool m_loading = true;
    std::optional<QString> m_error;
    QStringList m_selection;
    bool m_timerRunning = false;
    quint64 m_timer = 0;
    quint64 m_loadsStarted = 0;
    quint64 m_loadApplied = 0;
    SagaReviewSectionsModel* m_sections = nullptr;
};
