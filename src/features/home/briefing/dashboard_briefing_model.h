#pragma once

// Behind the briefing view of the dashboard: reads the page's cards (the "homeWidget" role of
// its card model, or a list C++ hands in) and publishes what the view draws, decided afresh from
// the list on every change: the hero under "Right now", the rows of "What needs you" and "What
// I'm watching", and the goals band. It keeps only which row is expanded and that row's
// expansion (its tab and the reports loaded so far). Routes go out through openRouteRequested;
// the page's opener decides between the browser and the router. Made by the dashboard body
// that shows it, which hands it its card model once the view is there to answer roomWanted.

#include "models/home_widget.h"
#include "features/home/briefing/briefing_expansion.h"
#include "features/home/briefing/briefing_layout.h"

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppServices;

class DashboardBriefingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dashboard body that shows it")
    // The page's card model; its rows' "homeWidget" role is read.
    Q_PROPERTY(QAbstractItemModel* source READ source NOTIFY sourceChanged)
    // {shown, cardId, title, bullets, nextLine, accent, actions: [{label, primary}]}.
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY heroChanged)
    // Rows {cardId, count, label, detail, isHero, color, darkTextColor, glyph}.
    Q_PROPERTY(QVariantList needsYou READ needsYou NOTIFY changed)
    Q_PROPERTY(QVariantList watching READ watching NOTIFY changed)
    // Rows {title, statusLabel, statusColor, tertiary, horizon}.
    Q_PROPERTY(QVariantList goals READ goals NOTIFY changed)
    // Each rail as the view makes it: its head, the rows made before the briefing's first frame
    // (firstRows of them in all, "What needs you" first: enough to fill the room the view has
    // under the hero, so that frame shows every row in view), then its tail, the others, made
    // right after that frame (allRows). Until then the tail is empty and the view keeps the
    // place of its ...ToCome rows, so nothing moves. The head is cut once, before the first
    // rows are made, and at the same place on every change after, so the tail's coming leaves
    // it alone. Before that cut the model asks for the room (roomWanted): a view that answers
    // no room, or none, is filled as the tallest screen or window would be.
    Q_PROPERTY(int firstRows READ firstRows NOTIFY changed)
    Q_PROPERTY(bool allRows READ allRows NOTIFY tailsChanged)
    Q_PROPERTY(QVariantList needsYouHead READ needsYouHead NOTIFY changed)
    Q_PROPERTY(QVariantList needsYouTail READ needsYouTail NOTIFY tailsChanged)
    Q_PROPERTY(int needsYouToCome READ needsYouToCome NOTIFY tailsChanged)
    Q_PROPERTY(QVariantList watchingHead READ watchingHead NOTIFY changed)
    Q_PROPERTY(QVariantList watchingTail READ watchingTail NOTIFY tailsChanged)
    Q_PROPERTY(int watchingToCome READ watchingToCome NOTIFY tailsChanged)
    // The goals as the view makes them. The band sits under both rails, so while rows of theirs
    // are still to come it is below everything the first frame shows: its rows come with the
    // tails (until then goalsToCome of them, their place kept). Without rows to come, all of them.
    Q_PROPERTY(QVariantList goalRows READ goalRows NOTIFY tailsChanged)
    Q_PROPERTY(int goalsToCome READ goalsToCome NOTIFY tailsChanged)
    Q_PROPERTY(QString expandedId READ expandedId NOTIFY expansionChanged)
    Q_PROPERTY(BriefingExpansion* expansion READ expansion NOTIFY expansionChanged)
public:
    explicit DashboardBriefingModel(AppServices& services, QObject* parent = nullptr);
    ~DashboardBriefingModel() override;

    QAbstractItemModel* source() const { return m_source; }
    void setSource(QAbstractItemModel* source);
    void setCards(QList<HomeWidget> cards);
    const briefing::Layout& layout() const { return m_layout; }

    QVariantMap hero() const { return m_hero; }
    QVariantList needsYou() const { return m_needsYou; }
    QVariantList watching() const { return m_watching; }
    QVariantList goals() const { return m_goals; }
    QString expandedId() const { return m_expansion ? m_expansion->cardId() : QString(); }
    BriefingExpansion* expansion() const { return m_expansion.get(); }
    int firstRows() const { return m_firstRows; }
    bool allRows() const { return m_allRows; }
    QVariantList needsYouHead() const { return m_needsYouRows.head; }
    QVariantList needsYouTail() const { return m_needsYouRows.tail; }
    int needsYouToCome() const { return m_needsYouRows.toCome; }
    QVariantList watchingHead() const { return m_watchingRows.head; }
    QVariantList watchingTail() const { return m_watchingRows.tail; }
    int watchingToCome() const { return m_watchingRows.toCome; }
    QVariantList goalRows() const { return m_goalRows; }
    int goalsToCome() const { return m_goalsToCome; }
    // The rows that fill a screen of that height, and one more.
    static int rowsToFill(double height);
    // The height the view has for the rails' rows, from the top of the first rail to its
    // bottom, laid out with the hero's content (roomWanted asks for it). Once the head is cut,
    // a room that holds more rows than it makes every row at once: the view grew before its
    // first frame.
    Q_INVOKABLE void setRoom(double room);
    // The height that many closed rail rows take (48 px rows 6 px apart): the place the view
    // keeps for the rows still to come.
    Q_INVOKABLE static double rowsHeight(int rows);
    // The same for goal rows (46 px rows 6 px apart).
    Q_INVOKABLE static double goalsHeight(int rows);

    // The row's card becomes the one expanded, or collapses when it is the expanded one.
    Q_INVOKABLE void toggleExpanded(const QString& cardId);
    // The hero's action of that position: its route, when it has one.
    Q_INVOKABLE void openHeroAction(int index);
    // A goal row: its anchor subject's latest report, else its own route.
    Q_INVOKABLE void openGoal(int index);
    QCoro::Task<void> resolveAndOpen(int index);

Q_SIGNALS:
    void sourceChanged();
    void heroChanged();
    // Right after the hero changed and before the rails' head is cut: the view answers with
    // setRoom.
    void roomWanted();
    void changed();
    void expansionChanged();
    void tailsChanged();
    void openRouteRequested(const QString& route);

private:
    void readSource();
    void rebuild();
    QDateTime now() const;
    QVariant railRow(const briefing::RailEntry& entry);

    AppServices& m_services;
    QPointer<QAbstractItemModel> m_source;
    QList<QMetaObject::Connection> m_sourceConnections;
    bool m_readPending = false;
    int m_firstRows;
    bool m_headCut = false;
    double m_room = -1;
    bool m_allRows = false;
    bool m_allRowsDue = false;
    struct RailRows {
        QVariantList head;
        QVariantList tail;
        int toCome = 0;
    };
    RailRows m_needsYouRows;
    RailRows m_watchingRows;
    QVariantList m_goalRows;
    int m_goalsToCome = 0;
    // Cuts both rails into head and tail (see needsYouHead); the tails' signal when they changed.
    void cutRails();
    void publishTails();
    QList<HomeWidget> m_cards;
    briefing::Layout m_layout;
    QVariantMap m_hero;
    QVariantList m_needsYou;
    QVariantList m_watching;
    QVariantList m_goals;
    std::unique_ptr<BriefingExpansion> m_expansion;
    // The rows of the last build by card id, so that a card whose row reads as before keeps
    // its row (most builds follow an update of one card).
    struct KeptRow {
        briefing::RailEntry entry;
        QColor color;
        QString glyph;
        QVariant row;
    };
    QHash<QString, KeptRow> m_keptRows;
    QHash<QString, KeptRow> m_nextKeptRows;
};
