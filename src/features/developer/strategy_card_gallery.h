#pragma once

// The strategy card's design sandbox ("/_dev/strategy-card"): the ratification card over fixed
// sample drafts, picked by chips, so that its layout can be looked at without a chat. Nothing on
// it talks to the server: the card's two buttons only put a message in the snack bar for a second.

#include "features/chat/chat_payloads/strategy_draft_payloads.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class Clock;

struct StrategyGalleryFixture {
    QString label; // the chip's text
    StrategyDraftPayloadV1 payload;
    QString notes;
};

// The sample drafts, in order: read from the compiled-in JSON the first time they are asked for
// and kept for the process. Entries that do not read as a draft are left out.
const QList<StrategyGalleryFixture>& strategyGalleryFixtures();
// The fixtures of a JSON list of {"label", "notes", "payload"}; what the resource is read with.
QList<StrategyGalleryFixture> readStrategyGalleryFixtures(const QByteArray& json);

class StrategyCardGalleryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QStringList labels READ labels CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    // What the ratification card draws for the selected draft.
    Q_PROPERTY(QVariantMap card READ card NOTIFY selectionChanged)
    Q_PROPERTY(QString notes READ notes NOTIFY selectionChanged)
    // Notes that are blank after trimming show no box.
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY selectionChanged)
    // The bullets opened on the card (their indexes); closed again when another draft is picked.
    Q_PROPERTY(QVariantList expandedBullets READ expandedBullets NOTIFY expandedChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool messageShown READ messageShown NOTIFY messageChanged)
public:
    static constexpr int kMessageMs = 1000;
    static constexpr const char* kLockInMessage = "Lock it in tapped";
    static constexpr const char* kTweakMessage = "Tweak something tapped";

    StrategyCardGalleryController(Clock& clock, QList<StrategyGalleryFixture> fixtures, QObject* parent = nullptr);

    QStringList labels() const;
    int selectedIndex() const { return m_selected; }
    QVariantMap card() const { return m_card; }
    QString notes() const;
    bool hasNotes() const { return !notes().trimmed().isEmpty(); }
    QString message() const { return m_message; }
    bool messageShown() const { return m_messageShown; }
    QVariantList expandedBullets() const;

    // A chip's tap; the selected chip or an index out of range changes nothing.
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void toggleBullet(int index);
    Q_INVOKABLE void lockIn();
    Q_INVOKABLE void tweak();

Q_SIGNALS:
    void selectionChanged();
    void messageChanged();
    void expandedChanged();

private:
    void show(const QString& message);
    QCoro::Task<void> hideLater(quint64 generation);
    void rebuildCard();

    Clock& m_clock;
    QList<StrategyGalleryFixture> m_fixtures;
    int m_selected = 0;
    QVariantMap m_card;
    QList<int> m_expanded;
    QString m_message;
    bool m_messageShown = false;
    quint64 m_messageGeneration = 0;
};
