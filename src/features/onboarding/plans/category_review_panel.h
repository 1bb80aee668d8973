#pragma once

// Walks the user through the goals whose inferred outcome group the server wants confirmed, one
// at a time, as a strategist question: choosing the inferred group moves on without a request,
// choosing another saves it on the goal (PATCH {"category"}) first. After the last goal it runs
// its completion. One save at a time; a failed save keeps the goal on screen with an error line.

#include "features/onboarding/walker/walker_records.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class DioClient;
class Clock;

class CategoryReviewPanelState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the walker page")
    Q_PROPERTY(bool empty READ empty CONSTANT)
    // The question for StrategistRenderer; redrawn with each change.
    Q_PROPERTY(QVariantMap display READ display NOTIFY changed)
    // Every review's question as it first shows, in order: the view keeps the room of the
    // tallest, so the card's actions stay in one place from the first review to the last.
    Q_PROPERTY(QVariantList displays READ displays CONSTANT)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool resolving READ resolving NOTIFY changed)
public:
    static constexpr const char* kSaveFailed = "I couldn't save that change. Tap a chip to try again.";
    static constexpr int kCategoryCount = 5;

    // The categories chosen are saved through http, the root's client, which outlives the panel;
    // clock: its maker's root's, what a goal read back is given for a time it lacks.
    CategoryReviewPanelState(DioClient& http, Clock& clock, QList<PendingCategoryReview> reviews, std::function<void()> onComplete,
                             QObject* parent = nullptr);

    bool empty() const { return m_reviews.isEmpty(); }
    QVariantMap display() const;
    QVariantList displays() const;
    QString errorText() const { return m_error.value_or(QString()); }
    bool resolving() const { return m_resolving; }
    int currentIndex() const { return m_index; }

    // The question card's Continue and "Use default" (both given an option index), and the empty
    // panel's Continue.
    Q_INVOKABLE void choose(int index);
    Q_INVOKABLE void finish();

    // The five outcome groups in option order, and the label of one (any other word in words).
    static QString categoryAt(int index);
    static QString categoryLabel(const QString& category);
    // The group's name alone ("Growth" for "GROWTH"); any other word in words ("SALES_LEADS" ->
    // "Sales Leads"), never the wire key.
    static QString categoryName(const QString& category);
    // Where the category stands among the five; 0 when it is none of them.
    static int defaultIndexOf(const QString& category);

Q_SIGNALS:
    void changed();

private:
    void resolve(QString category);
    QVariantMap displayAt(int index, bool busy) const;

    DioClient& m_http;
    Clock& m_clock;
    QList<PendingCategoryReview> m_reviews;
    std::function<void()> m_onComplete;
    int m_index = 0;
    bool m_resolving = false;
    std::optional<QString> m_error;
};
