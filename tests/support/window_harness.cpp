#include "support/window_harness.h"
#include "support/settle.h"

#include "app/app_services.h"
#include "routing/app_router.h"
#include "routing/router.h"
#include "theme/app_theme.h"
#include "widgets/router/router_bridge.h"

#include <QQuickView>
#include <QTest>
#include <QVariantAnimation>
#include <QtQuickTest/quicktest.h>

namespace {
// Animation.Infinite, the loop count of an animation that never ends.
constexpr int kEndlessLoops = -1;

// The root the window's engine is attached to.
AppServices* rootOf(QQuickWindow* window)
{
    QQmlEngine* engine = qmlEngine(window);
    if (!engine) {
        if (auto* view = qobject_cast<QQuickView*>(window)) engine = view->engine();
    }
    return engine ? AppServices::of(engine) : nullptr;
}
} // namespace

WindowHarness::WindowHarness(AppServices& root, QSize size)
    : m_engine(std::make_unique<QQmlApplicationEngine>())
{
    morvane::test::WarningLog::arm();
    root.attachTo(m_engine.get());
    // Page transitions off in the root the window's pages take their services from.
    RouterBridge::of(root).setAnimated(false);
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(m_engine.get(), &QQmlApplicationEngine::warnings, [this](const QList<QQmlError>& warnings) {
        for (const QQmlError& w : warnings) m_errors += w.toString() + QLatin1Char('\n');
    });
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Main.qml")));
    if (m_engine->rootObjects().isEmpty()) return;
    m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
    if (!m_window) return;
    m_window->resize(size);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window)) m_window = nullptr;
}

WindowHarness::~WindowHarness() = default;

QQuickItem* WindowHarness::item(const QString& name, bool visibleOnly) const
{
    if (!m_window) return nullptr;
    if (QQuickItem* found = findVisualItem(m_window->contentItem(), name, visibleOnly)) return found;
    // Items created by a Loader or a StackView may sit outside the visual tree while hidden.
    auto* found = m_window->findChild<QQuickItem*>(name);
    return found && (!visibleOnly || shownOnScreen(found)) ? found : nullptr;
}

QQuickItem* WindowHarness::pageItem(const QString& name) const
{
    QQuickItem* page = currentPage();
    if (!page) return nullptr;
    for (QQuickItem* candidate : page->findChildren<QQuickItem*>(name)) {
        if (shownOnScreen(candidate)) return candidate;
    }
    return nullptr;
}

QQuickItem* WindowHarness::currentPage(const QString& stack) const
{
    auto* view = item(stack);
    return view ? view->property("currentItem").value<QQuickItem*>() : nullptr;
}

QString WindowHarness::currentPageName(const QString& stack) const
{
    QQuickItem* page = currentPage(stack);
    return page ? page->objectName() : QString();
}

QPoint WindowHarness::centre(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

QRectF WindowHarness::sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

void WindowHarness::click(QQuickItem* item) { QTest::mouseClick(m_window, Qt::LeftButton, {}, centre(item)); }

void WindowHarness::type(QQuickItem* field, const QString& text)
{
    QQuickItem* input = field->findChild<QQuickItem*>(QStringLiteral("input"));
    (input ? input : field)->forceActiveFocus();
    for (const QChar ch : text) QTest::keyClick(m_window, ch.toLatin1());
}

void WindowHarness::press(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(m_window, key, modifiers); }

QImage WindowHarness::settledGrab() const { return ::settledGrab(m_window); }

bool waitForAnimations(QQuickWindow* window, int timeoutMs)
{
    // Animations are found by their QML type's C++ base and read through properties.
    const auto animating = [window] {
        // The root theme's change of mode blends every colour over its own animation, outside
        // the window's items: a picture taken during it shows neither mode.
        if (AppServices* services = rootOf(window)) {
            const QVariantAnimation* change = AppTheme::of(*services).themeAnimation();
            if (change && change->state() == QAbstractAnimation::Running) return true;
        }
        for (QObject* o : window->findChildren<QObject*>()) {
            if (!o->inherits("QQuickAbstractAnimation")) continue;
            const bool endless = o->property("loops").toInt() == kEndlessLoops;
            if (!endless && o->property("running").toBool()) return true;
        }
        return false;
    };
    return window && QTest::qWaitFor([&] { return !animating(); }, timeoutMs);
}

QImage settledGrab(QQuickWindow* window)
{
    if (!window || !waitForAnimations(window)) return {};
    return window->grabWindow();
}

bool settleWindow(QQuickWindow* window)
{
    if (!window) return false;
    // A polish may post more work, and that work may ask for another polish.
    for (int round = 0; round < 3; ++round) {
        if (!settle() || !QQuickTest::qWaitForPolish(window)) return false;
    }
    return settle();
}
