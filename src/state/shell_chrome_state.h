#pragma once

#include <QObject>

// Process-wide flags of the shell's chrome: the collapsed middle column and the developer
// console with its height.
class ShellChromeState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool middleColumnCollapsed READ middleColumnCollapsed WRITE setMiddleColumnCollapsed NOTIFY
                   middleColumnCollapsedChanged)
    Q_PROPERTY(bool consoleVisible READ consoleVisible WRITE setConsoleVisible NOTIFY consoleVisibleChanged)
    Q_PROPERTY(double consoleHeight READ consoleHeight WRITE setConsoleHeight NOTIFY consoleHeightChanged)
public:
    static ShellChromeState& instance();

    bool middleColumnCollapsed() const { return m_middleColumnCollapsed; }
    bool consoleVisible() const { return m_consoleVisible; }
    double consoleHeight() const { return m_consoleHeight; }
    void setMiddleColumnCollapsed(bool value);
    void setConsoleVisible(bool value);
    void setConsoleHeight(double value);

    Q_INVOKABLE void toggleMiddleColumn() { setMiddleColumnCollapsed(!m_middleColumnCollapsed); }
    Q_INVOKABLE void toggleConsole() { setConsoleVisible(!m_consoleVisible); }

    void resetForTests();

Q_SIGNALS:
    void middleColumnCollapsedChanged();
    void consoleVisibleChanged();
    void consoleHeightChanged();

private:
    ShellChromeState() = default;
    bool m_middleColumnCollapsed = false;
    bool m_consoleVisible = false;
    double m_consoleHeight = 240.0;
};
