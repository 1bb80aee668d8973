import QtQml
import QtQuick.Layouts
import QtQuick.Templates
import Morvane.Chat
import Morvane.Composer
import Morvane.Home

// The modules the dashboard's first frame imports (its page, its body and briefing, the shell's
// composer under it), in one file that a restored session's start compiles ahead and never
// makes. The first import of a module with a plugin waits on the loader thread for the UI thread
// to set the plugin up: compiled while the UI thread only waits for the shell, these imports do
// not hold the loader thread up while the UI thread makes the shell and then waits for the body.
QtObject {}
