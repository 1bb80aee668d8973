#pragma once

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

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
    // What the console's panel shows: a fresh model each time the console is shown (so a
    // reopened panel starts over), made by the feature that brought the panel; null before.
    Q_PROPERTY(QObject* consoleModel READ consoleModel NOTIFY consoleModelChanged)
    Q_PROPERTY(bool shellTopBarMounted READ shellTopBarMounted NOTIFY shellTopBarMountedChanged)
public:
    using ConsoleModelMaker = std::function<std::unique_ptr<QObject>()>;
    // The console's model goes with the root, not on a turn of the loop the root may not see.
    ~ShellChromeState() override { delete m_consoleModel.release(); }

    bool middleColumnCollapsed() const { return m_middleColumnCollapsed; }
    bool consoleVisible() const { return m_consoleVisible; }
    double consoleHeight() const { return m_consoleHeight; }
    bool shellTopBarMounted() const { return m_shellTopBarMounted; }
    QUrl consolePanel() const { return m_consolePanel; }
    void setConsolePanel(const QUrl& panel, ConsoleModelMaker makeModel = {});
    QObject* consoleModel() const { return m_consoleModel.get(); }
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
    void consoleModelChanged();

private:
    friend class AppServices; // the root makes the one of its own
    ShellChromeState() = default;
    // The panel of the console being shown; a new one replaces it at the next showing.
    void renewConsoleModel();
    struct LaterDelete {
        void operator()(QObject* object) const { object->deleteLater(); }
    };
    bool m_middleColumnCollapsed = false;
    bool m_consoleVisible = false;
    double m_consoleHeight = 240.0;
    bool m_shellTopBarMounted = false;
    QUrl m_consolePanel;
    ConsoleModelMaker m_makeConsoleModel;
    std::unique_ptr<QObject, LaterDelete> m_consoleModel;
};
