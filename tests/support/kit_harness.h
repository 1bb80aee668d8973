#pragma once

#include "support/qml_warnings.h"
#include "support/quick_items.h"
#include "support/settle.h"
#include "support/window_harness.h"

#include "app/app_services.h"

#include <QImage>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantMap>

#include <memory>

// Loads kit QML offscreen in a window of its own, over the test's composition root; from its
// construction every Qt and QML warning is collected (WarningLog), so a test can fail on any of
// them.
class KitHarness {
public:
    // Over the test's root, which it attaches to its engine (what the loaded QML takes its
    // services from) for the harness's whole life, whatever roots the test makes after it.
    explicit KitHarness(AppServices& root);
    ~KitHarness();
    KitHarness(const KitHarness&) = delete;
    KitHarness& operator=(const KitHarness&) = delete;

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

    // The root the harness was made over.
    AppServices& services() const { return *m_root; }

private:
    AppServices* m_root;
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    QString m_errors;
};

namespace kit_detail {
// The root of an OwnRootKit, a base so that it is made before the harness and goes after it.
struct PlainRoot {
    AppServices plainRoot;
};
} // namespace kit_detail

// A harness over a plain composition root of its own, for a view test that makes no root: the
// views it loads take their services from that root and from no other.
class OwnRootKit : private kit_detail::PlainRoot, public KitHarness {
public:
    OwnRootKit()
        : KitHarness(plainRoot)
    {
    }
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
