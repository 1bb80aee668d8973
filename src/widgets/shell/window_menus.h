#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppServices;
template <class T>
struct RootMade;
class QQmlEngine;
class QJSEngine;
class QWindow;

// The window's File and View menus (rows for the kit's popup menu: value, label, trailing hint,
// divider) and what each row does; the desktop shell's keyboard shortcuts run the same actions.
// The hints are text only: the keys are bound by the shell and the zoom provider.
class WindowMenus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double fileMenuWidth READ fileMenuWidth CONSTANT)
    Q_PROPERTY(double viewMenuWidth READ viewMenuWidth CONSTANT)
public:
    // Wide enough for the kit's rows, which keep an icon column before the label and the hint
    // after it, to show every label whole.
    static constexpr double kFileMenuWidth = 280;
    static constexpr double kViewMenuWidth = 320;
    double fileMenuWidth() const { return kFileMenuWidth; }
    double viewMenuWidth() const { return kViewMenuWidth; }

    // The root's menus: their actions reach that root's router, chrome and providers.
    static WindowMenus& of(AppServices& services);
    static WindowMenus* create(QQmlEngine* engine, QJSEngine*);

    Q_INVOKABLE static QVariantList fileMenu();
    Q_INVOKABLE static QVariantList viewMenu();
    // Runs the row's action; a value that names no row does nothing. `window` is the one
    // "Exit" closes.
    Q_INVOKABLE void trigger(const QString& value, QWindow* window = nullptr);

    // The theme toggle's tooltip for a theme mode name ("system", "light", "dark").
    Q_INVOKABLE static QString themeTooltip(const QString& modeName);
    Q_INVOKABLE static QString consoleTooltip(bool visible)
    {
        return visible ? QStringLiteral("Hide console") : QStringLiteral("Show console");
    }

private:
    friend struct RootMade<WindowMenus>;
    WindowMenus() = default;
    AppServices* m_services = nullptr;
};
