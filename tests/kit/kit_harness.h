#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <memory>

// Loads kit QML offscreen in a window of its own and collects every QML warning, so a test
// can fail on any of them.
class KitHarness {
public:
    KitHarness();
    ~KitHarness();

    // `body` goes inside `Window { id: window; width; height; visible: true; ... }`.
    QQuickWindow* load(const QByteArray& body, int width = 1000, int height = 800);
    QQuickWindow* loadFile(const QString& path);
    QQuickWindow* window() const { return m_window; }
    QQmlEngine& engine() { return *m_engine; }

    // The first item (popups' items included) with this objectName.
    QQuickItem* item(const QString& objectName) const;
    QObject* object(const QString& objectName) const;
    QList<QQuickItem*> items(const QString& objectName) const;

    static QStringList& warnings();
    QString errors() const { return m_errors; }

    // Centre of an item in window coordinates.
    static QPoint centre(QQuickItem* item);

private:
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QString m_errors;
};

// True when an item and all its ancestors are visible.
bool shownOnScreen(QQuickItem* item);

// Fails the test on any QML warning or error collected so far.
#define NO_QML_WARNINGS() QVERIFY2(KitHarness::warnings().isEmpty(), qPrintable(KitHarness::warnings().join('\n')))
