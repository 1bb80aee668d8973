#pragma once

// The live review of a broadcast saga in the side panel: the last review read, the loading and
// error state and the user's selection of items. It loads once when made; while the panel is
// visible it reloads quietly every 8 s until the saga has finished. A quiet load that fails
// changes nothing, so the last review stays on screen.

#include "models/saga_review.h"
#include "services/artifact_panel/artifact.h"
#include "services/artifact_panel/saga_review_api.h"

#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class SagaReviewGridArtifact : public Artifact {
    Q_OBJECT
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    // The error body's text.
    Q_PROPERTY(QString errorText READ errorBodyText NOTIFY changed)
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY changed)
    Q_PROPERTY(QString progressLine READ progressLine NOTIFY changed)
    Q_PROPERTY(QString sagaStatus READ sagaStatus NOTIFY changed)
    // { channel, label, count, flagged, rows: [{ postId, target, hint, flags, status, statusLabel,
    // ready, selected, variables: [{ name, text }] }] } per section.
    Q_PROPERTY(QVariantList sections READ sectionRows NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
public:
    static constexpr int kRefreshIntervalMs = 8000;
    static constexpr double kNarrowBelow = 640;

    enum class ViewState { Skeleton, Error, Content };
    Q_ENUM(ViewState)

    SagaReviewGridArtifact(QString sagaId, QString interruptId, std::shared_ptr<SagaReviewDataSource> source = nullptr,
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

    ViewState viewState() const;
    QString errorBodyText() const;
    QString summaryLine() const;
    QString progressLine() const;
    QString sagaStatus() const { return m_response ? m_response->saga.status : QString(); }
    QVariantList sectionRows() const;

    // The content's layout: narrow under 640 (a width that is no number counts as wide), side
    // margins 16 narrow and 24 wide.
    Q_INVOKABLE static bool isNarrow(double width);
    Q_INVOKABLE static double sideMargin(double width);
    static QString channelLabel(const QString& channel);

private:
    QCoro::Task<void> tickEvery(quint64 timer);
    void stopTimer();

    QString m_sagaId;
    QString m_interruptId;
    SagaReviewApi m_api;
    std::optional<SagaReviewResponse> m_response;
    bool m_loading = true;
    std::optional<QString> m_error;
    QStringList m_selection;
    bool m_timerRunning = false;
    quint64 m_timer = 0;
};
