#pragma once

// One rich tile's body as its QML reads it: the plan of rich_tile_rules (rows, data blocks,
// analysis, next block, sections) over the card it is given, the visual's data, the playbar and
// the playing row's progress from the host's audio state, the open section of the accordion and
// whether the further suggestions are unfolded. The tile keeps no other state and plays nothing:
// taps and seeks go to the host through the audio state and the signals below.
//
// Made by the host that shows the tile (the dashboard body or the phone's carousel), one per
// card and kept while the card is there: the host hands it the card (setWidget) and the inputs
// of its layout, and the view reads it. It makes, when its view first asks, the card's review
// sections and its action queue card, and feeds them the card on each change. "Now" for
// relative times is read from the root's clock on each rebuild.

#include "models/home_widget.h"
#include "features/home/tiles/action_queue_card_model.h"
#include "features/home/tiles/home_review_models.h"
#include "features/home/tiles/preview_rows_model.h"
#include "features/home/tiles/rich_tile_rules.h"
#include "features/home/tiles/tile_media_rules.h"
#include "features/home/tiles/tile_row_rules.h"
#include "features/home/tiles/widget_tile_audio.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

Q_DECLARE_METATYPE(HomeWidget)

class AppServices;

class RichTileModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the host that shows the tile")
    // Inputs, set by the host.
    Q_PROPERTY(QVariant card READ card NOTIFY cardChanged)
    Q_PROPERTY(int rowCap READ rowCap NOTIFY inputsChanged)
    Q_PROPERTY(bool showVisual READ showVisual NOTIFY inputsChanged)
    Q_PROPERTY(bool fillHeight READ fillHeight NOTIFY inputsChanged)
    Q_PROPERTY(WidgetTileAudio* audio READ audio NOTIFY inputsChanged)
    // The card.
    Q_PROPERTY(QString widgetId READ widgetId NOTIFY planChanged)
    Q_PROPERTY(QColor widgetColor READ widgetColor NOTIFY planChanged)
    // The card's refresh (a resync) is offered: what a resolved memory or tracker runs.
    Q_PROPERTY(bool supportsResync READ supportsResync NOTIFY planChanged)
    Q_PROPERTY(PreviewRowsModel* rows READ rows CONSTANT)
    // The card's review sections and its action queue card, each made when its view first asks.
    Q_PROPERTY(HomeReviewSection* memoryReview READ memoryReview CONSTANT)
    Q_PROPERTY(HomeReviewSection* trackingHealth READ trackingHealth CONSTANT)
    Q_PROPERTY(ActionQueueCardModel* actionQueueCard READ actionQueueCard CONSTANT)
    // Data blocks, in their fixed order.
    Q_PROPERTY(bool hasPlaybar READ hasPlaybar NOTIFY planChanged)
    Q_PROPERTY(int visual READ visual NOTIFY planChanged) // RichTile::Visual, NoVisual when not shown
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY audioViewChanged)
    Q_PROPERTY(bool hasMemoryReview READ hasMemoryReview NOTIFY planChanged)
    Q_PROPERTY(bool hasTrackingHealth READ hasTrackingHealth NOTIFY planChanged)
    Q_PROPERTY(bool hasFooter READ hasFooter NOTIFY planChanged)
    Q_PROPERTY(QString footerText READ footerText NOTIFY planChanged)
    Q_PROPERTY(bool hasData READ hasData NOTIFY planChanged)
    // The visual's data.
    Q_PROPERTY(QVariantList miniValues READ miniValues NOTIFY visualDataChanged)
    Q_PROPERTY(QVariantList trendSeries READ trendSeries NOTIFY visualDataChanged) // [{label, points}]
    Q_PROPERTY(QStringList xLabels READ xLabels NOTIFY visualDataChanged)
    Q_PROPERTY(QVariantList stats READ stats NOTIFY visualDataChanged) // [{label, value, delta, tone, row, column, span}]
    Q_PROPERTY(int statRows READ statRows NOTIFY visualDataChanged)
    Q_PROPERTY(QString posterUrl READ posterUrl NOTIFY visualDataChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY visualDataChanged)
    Q_PROPERTY(QVariantList overlayMetrics READ overlayMetrics NOTIFY visualDataChanged) // [{text, tone}]
    // Analysis and next block.
    Q_PROPERTY(bool hasAnalysis READ hasAnalysis NOTIFY planChanged)
    Q_PROPERTY(QString analysisHeadline READ analysisHeadline NOTIFY planChanged)
    Q_PROPERTY(QStringList analysisBullets READ analysisBullets NOTIFY listsChanged)
    Q_PROPERTY(int next READ next NOTIFY planChanged) // RichTile::Next
    Q_PROPERTY(QString nextKey READ nextKey NOTIFY planChanged)
    Q_PROPERTY(QString queueText READ queueText NOTIFY planChanged)
    // The card's "actionQueue" as the server sent it, for the queue card; empty unless the next
    // block is the queue.
    Q_PROPERTY(QVariant actionQueue READ actionQueue NOTIFY listsChanged)
    Q_PROPERTY(QVariantList suggestions READ suggestions NOTIFY listsChanged) // [{title, description, tone, actionLabel}]
    Q_PROPERTY(QString moreSuggestionsText READ moreSuggestionsText NOTIFY planChanged)
    Q_PROPERTY(bool suggestionsUnfolded READ suggestionsUnfolded NOTIFY suggestionsUnfoldedChanged)
    Q_PROPERTY(bool flexibleGap READ flexibleGap NOTIFY planChanged)
    // Sectioned layout.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged) // [{kind, title, summary, tint}]
    Q_PROPERTY(int openSection READ openSection NOTIFY openSectionChanged)
    // Audio views.
    Q_PROPERTY(int playbarButton READ playbarButton NOTIFY audioViewChanged) // RichTile::AudioButton
    Q_PROPERTY(bool playbarShowsProgress READ playbarShowsProgress NOTIFY audioViewChanged)
    Q_PROPERTY(double playbarFraction READ playbarFraction NOTIFY audioViewChanged)
    Q_PROPERTY(QString playbarPosition READ playbarPosition NOTIFY audioViewChanged)
    Q_PROPERTY(QString playbarDuration READ playbarDuration NOTIFY audioViewChanged)
    Q_PROPERTY(QString playbarReadText READ playbarReadText NOTIFY planChanged)
    Q_PROPERTY(QString progressTitle READ progressTitle NOTIFY audioViewChanged)
    Q_PROPERTY(QString progressTime READ progressTime NOTIFY audioViewChanged)
    Q_PROPERTY(bool progressEnabled READ progressEnabled NOTIFY audioViewChanged)
    Q_PROPERTY(double progressTo READ progressTo NOTIFY audioViewChanged)
    Q_PROPERTY(double progressValue READ progressValue NOTIFY audioViewChanged)
public:
    explicit RichTileModel(AppServices& services, QObject* parent = nullptr);
    ~RichTileModel() override;

    QVariant card() const { return QVariant::fromValue(m_widget); }
    const HomeWidget& widget() const { return m_widget; }
    // A card that reads as the one shown (the same content) changes nothing.
    void setWidget(const HomeWidget& widget);
    int rowCap() const { return m_rowCap; }
    void setRowCap(int cap);
    bool showVisual() const { return m_showVisual; }
    void setShowVisual(bool show);
    bool fillHeight() const { return m_fillHeight; }
    void setFillHeight(bool fill);
    WidgetTileAudio* audio() const { return m_audio; }
    void setAudio(WidgetTileAudio* audio);

    QString widgetId() const { return m_widget.id; }
    QColor widgetColor() const { return QColor::fromRgba(m_widget.color); }
    bool supportsResync() const { return m_widget.supportsResync(); }
    PreviewRowsModel* rows() const { return m_rows; }
    HomeReviewSection* memoryReview();
    HomeReviewSection* trackingHealth();
    ActionQueueCardModel* actionQueueCard();
    bool hasPlaybar() const { return m_plan.dataBlocks.contains(RichDataBlock::playbar); }
    int visual() const;
    bool hasProgress() const { return m_activeRow >= 0; }
    bool hasMemoryReview() const { return m_plan.dataBlocks.contains(RichDataBlock::memoryReview); }
    bool hasTrackingHealth() const { return m_plan.dataBlocks.contains(RichDataBlock::trackingHealth); }
    bool hasFooter() const { return m_plan.dataBlocks.contains(RichDataBlock::footer); }
    QString footerText() const { return richFooterText(m_plan.rows.hidden); }
    bool hasData() const { return !m_plan.dataBlocks.isEmpty(); }
    QVariantList miniValues() const;
    QVariantList trendSeries() const;
    QStringList xLabels() const;
    QVariantList stats() const;
    int statRows() const;
    QString posterUrl() const;
    QString caption() const;
    QVariantList overlayMetrics() const;
    bool hasAnalysis() const { return m_plan.analysis.shown; }
    QString analysisHeadline() const { return m_plan.analysis.headline; }
    QStringList analysisBullets() const { return m_plan.analysis.bullets; }
    int next() const { return int(m_plan.next); }
    QString nextKey() const { return m_plan.nextKey; }
    QString queueText() const;
    QVariant actionQueue() const;
    QVariantList suggestions() const;
    QString moreSuggestionsText() const { return ::moreSuggestionsText(int(m_preview.suggestedActions.size())); }
    bool suggestionsUnfolded() const { return m_suggestionsUnfolded; }
    bool flexibleGap() const { return m_plan.flexibleGap; }
    QVariantList sections() const;
    int openSection() const { return m_openSection; }
    int playbarButton() const { return int(m_playbar.button); }
    bool playbarShowsProgress() const { return m_playbar.showProgress; }
    double playbarFraction() const { return m_playbar.fraction; }
    QString playbarPosition() const { return m_playbar.positionText; }
    QString playbarDuration() const { return m_playbar.durationText; }
    QString playbarReadText() const { return m_playbar.readText; }
    QString progressTitle() const;
    QString progressTime() const { return m_progress.timeText; }
    bool progressEnabled() const { return m_progress.enabled; }
    double progressTo() const { return m_progress.to; }
    double progressValue() const { return m_progress.value; }

    const RichTilePlan& plan() const { return m_plan; }

    // Input from the view.
    Q_INVOKABLE void tapRow(int row);           // itemTapped
    Q_INVOKABLE void toggleRowAudio(int row);   // the row's play button
    Q_INVOKABLE void togglePlaybar();
    Q_INVOKABLE void openDigest();              // the playbar's read link
    Q_INVOKABLE void seek(double sliderValue);  // the progress strip's slider
    Q_INVOKABLE void openStream();              // the poster: only an http or https address
    Q_INVOKABLE void openSuggestion(int index); // its button
    Q_INVOKABLE void toggleSuggestions();
    Q_INVOKABLE void tapSection(int index);
    Q_INVOKABLE void tapFooter();
    // The open section body's height in an accordion given `available` logical pixels.
    Q_INVOKABLE double bodyCap(double available) const { return accordionBodyCap(available, int(m_plan.sections.size())); }

Q_SIGNALS:
    void cardChanged();
    void inputsChanged();
    // What a rebuild changed: planChanged for the plan's flags and texts, the others only when
    // their lists differ from before (a Repeater or a chart over them is made again on each).
    void planChanged();
    void visualDataChanged();
    void listsChanged();
    void sectionsChanged();
    void audioViewChanged();
    void openSectionChanged();
    void suggestionsUnfoldedChanged();
    // What the host acts on.
    void itemTapped(const QString& itemId, const QString& route);
    void openRoute(const QString& route);
    void tapped();

private:
    void rebuild();
    // The lists a rebuild may leave as they were: their signal is emitted only when they differ
    // from the last ones published.
    struct ListsSnapshot {
        QVariantList visual;
        QVariantList lists;
        QVariantList sections;
    };
    ListsSnapshot snapshot() const;
    void refreshAudio(bool force);
    QDateTime now() const;
    WidgetTileAudioState audioState() const;
    // The card's parts made so far, given the card (and the queue) as they are now.
    void feedParts();
    // The card's "actionQueue" map as the server sent it; empty unless the next block is the queue.
    Json queueJson() const;

    AppServices& m_services;
    HomeWidget m_widget;
    bool m_hasWidget = false;
    int m_rowCap = 3;
    bool m_showVisual = true;
    bool m_fillHeight = false;
    QPointer<WidgetTileAudio> m_audio;
    QMetaObject::Connection m_audioConnection;
    RichTilePreview m_preview;
    RichTilePlan m_plan;
    int m_activeRow = -1;
    PlaybarView m_playbar;
    AudioProgressView m_progress;
    PreviewRowsModel* m_rows;
    int m_openSection = 0;
    bool m_suggestionsUnfolded = false;
    ListsSnapshot m_published;
    std::unique_ptr<HomeReviewSection> m_memoryReview;
    std::unique_ptr<HomeReviewSection> m_trackingHealth;
    std::unique_ptr<ActionQueueCardModel> m_queueCard;
    Json m_fedQueue;
};
