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

void ShellChromeState::setConsolePanel(const QUrl& panel)
{
    if (m_consolePanel == panel) return;
    m_consolePanel = panel;
    Q_EMIT consolePanelChanged();
}

