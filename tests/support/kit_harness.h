#pragma once

#include "support/qml_warnings.h"
#include "support/quick_items.h"
#include "support/settle.h"
#include "support/window_harness.h"

#include <QImage>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// Loads kit QML offscreen in a window of its own, over the test's composition root (or a plain
// one of its own when the test has none); from its construction every Qt and QML warning is
// collected (WarningLog), so a test can fail on any of them.
class KitHarness {
public:
    KitHarness();
    // Over the test's root, which it attaches to its engine (what the loaded QML takes its
    // services from).
    explicit KitHarness(AppServices& root);
    ~KitHarness();

    // `body` goes inside `Window { id: window; width; height; visible: true; ... }`; `imports`
    // (import lines, a feature's module say) go after the kit's. `initialProperties` are set on the
    // window as it is made: the view models a body's `required property` lines ask for, made by
    // the test's C++ as a page's controller makes them.
    QQuickWindow* load(const QByteArray& body, int width = 1000, int height = 800, const QByteArray& imports = {},
                       const QVariantMap& initialProperties = {});
    QQuickWindow* loadFile(const QString& path, const QVariantMap& initialProperties = {});
    QQuickWindow* window() const { return m_window; }
    QQmlEngine& engine() { return *m_engine; }

    // The first item (popups' items included) with this objectName.
    QQuickItem* item(const QString& objectName) const;
    QObject* object(const QString& objectName) const;
    QList<QQuickItem*> items(const QString& objectName) const;

    QString errors() const { return m_errors; }

    // Centre of an item in window coordinates.
    static QPoint centre(QQuickItem* item);

    // The test's composition root, or the harness's own when the test has none.
    AppServices& services() const { return *m_root; }

private:
    // Over root, or a plain root of its own when null.
    explicit KitHarness(AppServices* root);

    // A plain root of its own when the test has none, made before the engine and gone after it.
    std::unique_ptr<AppServices> m_ownRoot;
    AppServices* m_root;
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QString m_errors;
};

// The galleries' screenshots: grabs the settled window, puts the light mode back (the tests
// switch it per row) and saves the picture as `fileName` in `folder`. Null when the grab or
// the save failed.
QImage saveGalleryShot(QQuickWindow* window, const QString& folder, const QString& fileName);
// Whether the picture's corner is the page surface of the given mode.
bool paintedInModeSurface(const QImage& image, bool dark);

// The first item of the name that is on screen (a card may keep hidden forms of the same name).
QQuickItem* shownItem(const KitHarness& h, const QString& name);
// A click at the item's centre once the window is polished; false when there is no item.
[[nodiscard]] bool tapItem(QQuickWindow* window, QQuickItem* item);
// Key clicks of each character into the focused item.
void typeInto(QQuickWindow* window, const QString& text);
