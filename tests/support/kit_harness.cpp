/*
 * Wraps a QML snippet in a Window, creates it on the harness's own engine, and finds, clicks and
 * photographs the items in it. The constructor attaches the root to that engine before anything
 * loads. load() or loadFile() then sets the window that the lookups search, and a failed creation
 * leaves its text in errors(). The free functions work on a window or harness that is already
 * loaded.
 */
#include "support/kit_harness.h"

#include "app/app_services.h"
#include "support/window_harness.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"

#include <QDir>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQuickView>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {
// A snippet names the chat's, its cards' and the composer's views unqualified, as it does the
// kit's: a binary that carries their modules imports them beside the kit.
const QByteArray& linkedChatImport()
{
    // Built on first use and kept for the process. The chat line is prepended, so it comes before
    // the other two in whatever order the plugins are listed.
    static const QByteArray import = [] {
        QByteArray lines;
        for (const QStaticPlugin& plugin : QPluginLoader::staticPlugins()) {
            const QString name = plugin.metaData().value(QLatin1String("className")).toString();
            if (name == QLatin1String("MorvaneChatPlugin")) lines.prepend("import Morvane.Chat\n");
            if (name == QLatin1String("MorvaneChatCardsPlugin")) lines.append("import Morvane.ChatCards\n");
            if (name == QLatin1String("MorvaneComposerPlugin")) lines.append("import Morvane.Composer\n");
        }
        return lines;
    }();
    return import;
}

// The search is recursive but follows QObject ownership, so it misses an item that is only
// visually parented under the root.
void collectChildren(QObject* root, const QString& name, QList<QQuickItem*>& out)
{
    for (QObject* child : root->findChildren<QObject*>(name)) {
        if (auto* item = qobject_cast<QQuickItem*>(child)) out.append(item);
    }
}
} // namespace

KitHarness::KitHarness(AppServices& root)
    : m_root(&root)
    , m_engine(std::make_unique<QQmlEngine>())
{
    root.attachTo(m_engine.get());
    morvane::test::WarningLog::arm();
    morvane::test::WarningLog::clear();
    AppTheme::of(services()).setDark(false);
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

KitHarness::~KitHarness()
{
    // The window goes before the engine that its QML depends on. If it was already deleted, the
    // QPointer is null and the delete does nothing.
    delete m_window.data();
    m_engine.reset();
}

QQuickWindow* KitHarness::load(const QByteArray& body, int width, int height, const QByteArray& imports,
                                const QVariantMap& initialProperties)
{
    // The body ends with a line break, so a // comment on its last line cannot swallow the closing
    // brace.
    const QByteArray source = "import QtQuick\nimport QtQuick.Controls\nimport "
                              "QtQuick.Layouts\nimport Morvane\n" + linkedChatImport() + imports + "Window { id: window; width: "
        + QByteArray::number(width) + "; height: " + QByteArray::number(height) + "; visible: true\n" + body + "\n}\n";
    QQmlComponent component(m_engine.get());
    component.setData(source, QUrl(QStringLiteral("qrc:/kit_test.qml")));
    // A snippet that does not compile is an error to report, not a component to create from.
    QObject* object = component.isReady() ? component.createWithInitialProperties(initialProperties) : nullptr;
    if (!object) {
        m_errors = component.errorString();
        qWarning().noquote() << m_errors;
        return nullptr;
    }
    m_window = qobject_cast<QQuickWindow*>(object);
    if (m_window) {
        if (!QTest::qWaitForWindowExposed(m_window)) return nullptr;
        // Parks the pointer in the bottom right corner, (999, 799) at the default size, so that it
        // does not hover over an item in the middle of the window.
        QTest::mouseMove(m_window, QPoint(m_window->width() - 1, m_window->height() - 1));
    }
    return m_window;
}

QQuickWindow* KitHarness::loadFile(const QString& path, const QVariantMap& initialProperties)
{
    QQmlComponent component(m_engine.get(), QUrl::fromLocalFile(path));
    QObject* object = component.createWithInitialProperties(initialProperties);
    if (!object) {
        m_errors = component.errorString();
        qWarning().noquote() << m_errors;
        return nullptr;
    }
    m_window = qobject_cast<QQuickWindow*>(object);
    if (m_window && !QTest::qWaitForWindowExposed(m_window)) return nullptr;
    return m_window;
}

QList<QQuickItem*> KitHarness::items(const QString& objectName) const
{
    QList<QQuickItem*> out;
    if (!m_window) return out;
    collectChildren(m_window, objectName, out);
    collectChildren(m_window->contentItem(), objectName, out);
    // Popups put their items under the window's overlay, outside the QObject tree of the page.
    const QList<QQuickItem*> all = m_window->contentItem()->findChildren<QQuickItem*>();
    // Walks the visual tree, adding what the two searches above did not find. The stack is taken
    // from its end, so later siblings are visited before earlier ones.
    for (QQuickItem* candidate : m_window->contentItem()->childItems()) {
        QList<QQuickItem*> stack{candidate};
        while (!stack.isEmpty()) {
            QQuickItem* it = stack.takeLast();
            if (it->objectName() == objectName && !out.contains(it)) out.append(it);
            stack.append(it->childItems());
        }
    }
    Q_UNUSED(all);
    return out;
}

QQuickItem* KitHarness::item(const QString& objectName) const
{
    const auto found = items(objectName);
    return found.isEmpty() ? nullptr : found.constFirst();
}

QObject* KitHarness::object(const QString& objectName) const
{
    if (!m_window) return nullptr;
    // The object search comes first because it also finds what is not an item, such as a popup or
    // a model.
    if (QObject* o = m_window->findChild<QObject*>(objectName)) return o;
    return item(objectName);
}

QPoint KitHarness::centre(QQuickItem* item)
{
    // Mapping takes in the item's position and transforms: an unscaled 40 by 20 item at (100, 50)
    // gives (120, 60).
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

QImage saveGalleryShot(QQuickWindow* window, const QString& folder, const QString& fileName)
{
    const QImage image = settledGrab(window);
    QQmlEngine* engine = window ? qmlEngine(window) : nullptr;
    // A view made in C++ has no QML context to find its engine through, so it is asked directly.
    if (auto* view = qobject_cast<QQuickView*>(window); view && !engine) engine = view->engine();
    // Done before the picture is checked, so a failed grab or save does not leave the dark mode on
    // for the next row.
    if (AppServices* root = AppServices::of(engine)) putBackLightMode(*root);
    if (image.isNull() || !image.save(QDir(folder).filePath(fileName))) return {};
    return image;
}

bool paintedInModeSurface(const QImage& image, bool dark)
{
    const ComponentTheme theme(dark);
    // The pixel lies two in from the top left edges. rgb() ignores alpha, so only the colours have
    // to match.
    return image.pixelColor(2, 2).rgb() == theme.color(QStringLiteral("surface")).rgb();
}

QQuickItem* shownItem(const KitHarness& h, const QString& name)
{
    for (QQuickItem* item : h.items(name)) {
        if (shownOnScreen(item)) return item;
    }
    return nullptr;
}

bool tapItem(QQuickWindow* window, QQuickItem* item)
{
    // Polishing carries out pending layout, so the centre is taken from where the item ends up. A
    // wait that times out also gives false.
    if (!item || !QQuickTest::qWaitForPolish(window)) return false;
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, KitHarness::centre(item));
    return true;
}

void typeInto(QQuickWindow* window, const QString& text)
{
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}
