#pragma once

// The rules behind the shell's navigation pieces: the left rail's mode icons, the scope
// column's grouping and labels, the page scaffold's widths and edge swipe, the drawer's
// overlay accounting and the environment frame's tone colours. The QML views draw what these
// decide.

#include "models/subject.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppServices;
template <class T>
struct RootMade;
class QJSEngine;
class QQmlEngine;

struct RailEntry {
    QString mode;  // the ShellMode name
    QString icon;  // asset path
    QString label; // the tooltip
    QString route; // opened on tap
    bool bottom = false;
};

// The rows of the scope column, for its view.
namespace ScopeRowKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Header, All, Section, Subject, Add };
Q_ENUM_NS(Value)
} // namespace ScopeRowKind

struct ScopeGroup {
    QString category; // as stored
    QList<Subject> subjects;
};

namespace shell_nav {
// The rail's icons, top group first; the scope mode has no icon.
QList<RailEntry> railEntries();
// The mode name of the path's area, empty for none.
QString modeOfPath(const QString& path);

QList<Subject> alphabetical(const QList<Subject>& subjects);
QString categorySingular(const QString& category);
// Proper English plurals for the known categories; others add "s" to the capitalised singular.
QString categoryPlural(const QString& category);
QList<ScopeGroup> groupByCategory(const QList<Subject>& subjects);
QString scopeHeaderLabel(const QList<ScopeGroup>& groups);
QString addAnotherLabel(const QList<Subject>& subjects);

// The body width of a centred page in a pane of the given width.
double centredBodyWidth(double paneWidth, double maxWidth = 1280);
bool isExpandedWidth(double width);

QColor toneColor(const QString& tone); // critical, warning, success, info, neutral
} // namespace shell_nav

// Opens the drawer once per drag when the finger has moved more than 24 px to the right.
class EdgeSwipeTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using QObject::QObject;
    Q_INVOKABLE void begin()
    {
        m_distance = 0;
        m_fired = false;
    }
    Q_INVOKABLE void move(double dx);
    bool fired() const { return m_fired; }

Q_SIGNALS:
    void openRequested();

private:
    double m_distance = 0;
    bool m_fired = false;
};

// What the shell's navigation views ask of the rules above.
class ShellNav : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // The root's rules: back and the drawer's overlay count reach that root's router and modals.
    static ShellNav& of(AppServices& services);
    static ShellNav* create(QQmlEngine* engine, QJSEngine*);
    // The rail's icons as { mode, icon, label, route, bottom, large (the dashboard's icon), selected }.
    Q_INVOKABLE static QVariantList railEntries(const QString& location);
    // The icon-font glyph that stands for a menu or rail asset.
    Q_INVOKABLE static QString glyphFor(const QString& asset);
    // Goes to the location on this root's router (none yet: nothing happens).
    Q_INVOKABLE void go(const QString& location);
    Q_INVOKABLE static QString appName();
    // The narrow page bar's back: pop the router when it can, else replace with the role home.
    Q_INVOKABLE void back();
    Q_INVOKABLE static double centredBodyWidth(double paneWidth, double maxWidth) { return shell_nav::centredBodyWidth(paneWidth, maxWidth); }
    Q_INVOKABLE static bool isExpanded(double width) { return shell_nav::isExpandedWidth(width); }
    Q_INVOKABLE static QColor toneColor(const QString& tone) { return shell_nav::toneColor(tone); }
    // The scope column's rows for the subjects (a list of maps with id, name, category) and
    // the current id: { kind (a ScopeRowKind), key ("header", "all", "section", "subject",
    // "add", naming the row's item), text, id, selected }.
    Q_INVOKABLE static QVariantList scopeRows(const QVariantList& subjects, const QString& currentId);
    // The drawer counts as an open overlay from opening until it closes, however it closes.
    Q_INVOKABLE void drawerOpened();
    Q_INVOKABLE void drawerClosed();

private:
    friend struct RootMade<ShellNav>;
    ShellNav() = default;
    AppServices* m_services = nullptr;
};
