#pragma once

// The two small strips that keep onboarding lively while the assistant works: the flavour strip
// (one progress line for the persona's role at a time, changed at every tick of its interval)
// and the pampering hook strip (up to three flattering findings about the user).

#include "utils/json_fwd.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class Clock;

// One finding of a generate reply's "pamperingHooks". A text or number of another JSON kind
// fails the reading (json::TypeError).
struct PamperingHook {
    QString text;
    // A value above 1 is a percentage (85 -> 0.85); no other limit.
    double confidence = 0;
    QString source;

    static PamperingHook fromJson(const Json& json);
};

// The rules of the hook strip (its view is PamperingHookStrip.qml, given the pills).
class PamperingHookStrip {
public:
    static constexpr double kMinConfidence = 0.6;
    static constexpr int kMaxHooks = 3;

    // The hooks of at least the minimum confidence, in their order, at most the first three.
    static QList<PamperingHook> filterAndCap(const QList<PamperingHook>& hooks, double minConfidence = kMinConfidence);
    // What the strip shows of them: {text, via} ("via " + the source, empty when the source is blank).
    static QVariantList pills(const QList<PamperingHook>& hooks, double minConfidence = kMinConfidence);
};

// The rotation of the flavour strip: which line shows, changed at each tick of its interval.
// Made by the controller of the page that shows the strip; the view hands it its lines.
class OnboardingFlavorStripState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page's controller")
    Q_PROPERTY(QString roleId READ roleId WRITE setRoleId NOTIFY changed)
    Q_PROPERTY(QStringList lines READ lines WRITE setLines NOTIFY changed)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY changed)
    // Ticks change the line only while the strip is shown.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY changed)
    Q_PROPERTY(QString currentLine READ currentLine NOTIFY changed)
public:
    // A number drawn uniformly from 0 to bound - 1.
    using RandomSource = std::function<int(int bound)>;

    // The system's random numbers.
    static int systemDraw(int bound);

    OnboardingFlavorStripState(Clock& clock, RandomSource random, QObject* parent = nullptr);
    ~OnboardingFlavorStripState() override;

    // Once the strip shows with its first lines: seeds the line and starts the rotation once,
    // when there are two or more lines.
    Q_INVOKABLE void start();

    QString roleId() const { return m_roleId; }
    void setRoleId(const QString& id);
    QStringList lines() const { return m_lines; }
    void setLines(const QStringList& lines);
    int interval() const { return m_interval; }
    void setInterval(int ms);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    int index() const { return m_index; }
    QString currentLine() const;
    bool rotating() const { return m_rotating; }

    void tick();

Q_SIGNALS:
    void changed();

private:
    void seed();
    int draw(int bound) { return m_random ? m_random(bound) : 0; }

    Clock* m_clock;
    RandomSource m_random;
    QString m_roleId;
    QStringList m_lines;
    int m_interval = 4000;
    bool m_shown = true;
    int m_index = 0;
    // The number of lines of the role the rotation started with: it keeps drawing from those.
    int m_rotationLines = 0;
    bool m_rotating = false;
    bool m_complete = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
