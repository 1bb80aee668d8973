#pragma once

#include <QObject>
#include <QUrl>

// The flags of the shell's chrome, one set per composition root (AppServices::shellChrome()): the
// collapsed middle column, the developer console with its height and the panel a feature brings
// for it, and whether the shell's top bar is on screen (the caption overlay then leaves the
// window dragging to that bar).
class ShellChromeState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool middleColumnCollapsed READ middleColumnCollapsed WRITE setMiddleColumnCollapsed NOTIFY
                   middleColumnCollapsedChanged)
    Q_PROPERTY(bool consoleVisible READ consoleVisible WRITE setConsoleVisible NOTIFY consoleVisibleChanged)
    Q_PROPERTY(double consoleHeight READ consoleHeight WRITE setConsoleHeight NOTIFY consoleHeightChanged)
    // The console's panel, brought by the feature that has it; empty: no console to show.
    Q_PROPERTY(QUrl consolePanel READ consolePanel NOTIFY consolePanelChanged)
    Q_PROPERTY(bool shellTopBarMounted READ shellTopBarMounted NOTIFY shellTopBarMountedChanged)
public:
    bool middleColumnCollapsed() const { return m_middleColumnCollapsed; }
    bool consoleVisible() const { return m_consoleVisible; }
    double consoleHeight() const { return m_consoleHeight; }
    bool shellTopBarMounted() const { return m_shellTopBarMounted; }
    QUrl consolePanel() const { return m_consolePanel; }
    void setConsolePanel(const QUrl& panel);
    void setMiddleColumnCollapsed(bool value);
    void setConsoleVisible(bool value);
    void setConsoleHeight(double value);
    void setShellTopBarMounted(bool value);

    Q_INVOKABLE void toggleMiddleColumn() { setMiddleColumnCollapsed(!m_middleColumnCollapsed); }
    Q_INVOKABLE void toggleConsole() { setConsoleVisible(!m_consoleVisible); }

Q_SIGNALS:
    void middleColumnCollapsedChanged();
    void consoleVisibleChanged();
    void consoleHeightChanged();
    void shellTopBarMountedChanged();
    void consolePanelChanged();

private:
    friend class AppServices; // the root makes the one of its own
    ShellChromeState() = default;
    bool m_middleColumnCollapsed = false;
    bool m_consoleVisible = false;
    double m_consoleHeight = 240.0;
    bool m_shellTopBarMounted = false;
    QUrl m_consolePanel;
};
