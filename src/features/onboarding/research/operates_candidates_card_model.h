#pragma once

// Behind the operates candidates card: the places (or constituencies) research noticed, each a
// chip the user may untick, and "Track these", which adds every ticked candidate to the user's
// operated subjects one after another, in the order they were ticked (all of them at first, a
// re-ticked one last). A failure keeps the card with its line; the additions made before it stay,
// and the next "Track these" sends every ticked candidate again.

#include "features/onboarding/research/operates_candidates.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ScopeContextViewModel;

class OperatesCandidatesCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the research page")
    Q_PROPERTY(QString heading READ heading CONSTANT)
    // One map per candidate, in list order: name, ticked.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    Q_PROPERTY(bool canTrack READ canTrack NOTIFY changed)
public:
    static constexpr const char* kFailed = "Sorry — couldn't save those. Try again?";
    using ScopeSource = std::function<ScopeContextViewModel*()>;

    OperatesCandidatesCardModel(OperatesCandidates candidates, ScopeSource scope, QObject* parent = nullptr);

    // "constituencies" for the "REGION" hint, "places" otherwise; the singular alike.
    static QString personaNoun(const QString& categoryHint);
    static QString personaNounSingular(const QString& categoryHint);
    static QString headingFor(const OperatesCandidates& candidates);

    QString heading() const { return headingFor(m_candidates); }
    QVariantList chips() const;
    bool saving() const { return m_saving; }
    QString failure() const { return m_failure; }
    bool canTrack() const { return !m_saving && !m_selected.isEmpty(); }
    // The ticked positions, in tick order.
    QList<int> selected() const { return m_selected; }

    // Unticks a ticked chip, or ticks it again at the end of the order; nothing while saving.
    Q_INVOKABLE void toggle(int position);
    Q_INVOKABLE void trackThese();
    Q_INVOKABLE void decideLater();

Q_SIGNALS:
    void changed();
    // Every ticked candidate was added.
    void committed();
    void dismissed();

private:
    OperatesCandidates m_candidates;
    ScopeSource m_scope;
    QList<int> m_selected;
    bool m_saving = false;
    QString m_failure;
};
