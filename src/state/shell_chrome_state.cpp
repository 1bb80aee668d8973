#include "state/shell_chrome_state.h"

void ShellChromeState::setMiddleColumnCollapsed(bool value)
{
    if (m_middleColumnCollapsed == value) return;
    m_middleColumnCollapsed = value;
    Q_EMIT middleColumnCollapsedChanged();
}

void ShellChromeState::setConsoleVisible(bool value)
{
    if (m_consoleVisible == value) return;
    m_consoleVisible = value;
    // The model first: the panel made as the console shows binds to it straight away.
    if (value) renewConsoleModel();
    Q_EMIT consoleVisibleChanged();
}

void ShellChromeState::setConsoleHeight(double value)
{
    if (m_consoleHeight == value) return;
    m_consoleHeight = value;
    Q_EMIT consoleHeightChanged();
}

void ShellChromeState::setShellTopBarMounted(bool value)
{
    if (m_shellTopBarMounted == value) return;
    m_shellTopBarMounted = value;
    Q_EMIT shellTopBarMountedChanged();
}

void ShellChromeState::setConsolePanel(const QUrl& panel, ConsoleModelMaker makeModel)
{
    m_makeConsoleModel = std::move(makeModel);
    if (m_consoleVisible) renewConsoleModel();
    if (m_consolePanel == panel) return;
    m_consolePanel = panel;
    Q_EMIT consolePanelChanged();
}

void ShellChromeState::renewConsoleModel()
{
    // The panel shown last may still be going: its model goes on a later turn, after it.
    std::unique_ptr<QObject, LaterDelete> old = std::move(m_consoleModel);
    if (m_makeConsoleModel) m_consoleModel.reset(m_makeConsoleModel().release());
    if (old || m_consoleModel) Q_EMIT consoleModelChanged();
}

