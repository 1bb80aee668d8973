#pragma once

// "/profile" ("Personalize"): what the assistant knows, tracks and automates for the leader, in
// one column of blocks that each lead where the thing is changed. The profile and the prompts
// come through the data cache; "Refresh" clears both first. Every load carries a generation, so
// an earlier load's answer never replaces a later one's. The page refuses the system's step
// back: a refused one runs the page's own back handling (it pops when there is a page beneath,
// else asks "Exit App"). While an editor lies over the page, every way of leaving goes through
// the editor's own question first.

#include "features/subjects/competitors_section_model.h"
#include "features/subjects/steering_leave_guard.h"
#include "models/decision.h"
#include "features/subjects/profile_editors.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppServices;
class DioClient;
class PreferenceStore;
class Router;

namespace personalize_rules {
// The text cut to maxChars characters and "..." when longer.
QString cutText(const QString& text, int maxChars);
// The research preview: 200 characters on the phone, 800 on the desktop.
QString researchPreview(const QString& text, bool expanded);
// The relevance preview: 300 characters.
QString relevancePreview(const QString& text);
// How many decision previews show: 3 from 840 px, 2 below.
int decisionsShown(bool expanded);
// "View all decisions" when more were loaded than are shown, else "Manage decisions".
QString decisionsFooter(int loaded, bool expanded);
// The six prompt keys, in load order, each with its editor title.
const QList<std::pair<QString, QString>>& promptKeys();
} // namespace personalize_rules

class ProfilePageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(QString avatar READ avatar NOTIFY changed)
    Q_PROPERTY(QString introduction READ introduction NOTIFY changed)
    Q_PROPERTY(QString researchContext READ researchContext NOTIFY changed)
    Q_PROPERTY(QString relevance READ relevance NOTIFY changed)
    Q_PROPERTY(QVariantList trackerRows READ trackerRows CONSTANT)
    Q_PROPERTY(QVariantList creationRows READ creationRows CONSTANT)
    Q_PROPERTY(int decisionCount READ decisionCount NOTIFY changed)
    // The layout the view shows (from 840 px): it decides how many previews there are.
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    // The shown previews and the footer, read again on every applied load and layout switch.
    Q_PROPERTY(QVariantList decisionPreviews READ decisionPreviews NOTIFY decisionsChanged)
    Q_PROPERTY(QString decisionsFooter READ decisionsFooter NOTIFY decisionsChanged)
    // The back control found nothing to pop: the view shows the "Exit App" question.
    Q_PROPERTY(bool askingExit READ askingExit NOTIFY askingExitChanged)
    Q_PROPERTY(QString exitTitle READ exitTitle CONSTANT)
    Q_PROPERTY(QString exitBody READ exitBody CONSTANT)
    Q_PROPERTY(QString exitConfirmLabel READ exitConfirmLabel CONSTANT)
    Q_PROPERTY(QString exitCancelLabel READ exitCancelLabel CONSTANT)
    Q_PROPERTY(CompetitorsSectionModel* competitors READ competitors CONSTANT)
    Q_PROPERTY(InstructionsEditor* instructionsEditor READ instructionsEditor NOTIFY editorsChanged)
    Q_PROPERTY(ResearchContextEditor* researchEditor READ researchEditor NOTIFY editorsChanged)
public:
    // location: the page's own, the one its guards speak for (empty: "/profile").
    ProfilePageController(AppServices* services, Router* router, QString location = {}, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool hasProfile() const { return m_profile.has_value(); }
    QString name() const { return text("name"); }
    QString email() const { return text("email"); }
    QString avatar() const { return text("avatar"); }
    QString introduction() const { return text("introduction"); }
    QString researchContext() const { return text("researchContext"); }
    QString relevance() const { return m_prompts.value(QStringLiteral("relevancePrompt")); }
    const QMap<QString, QString>& prompts() const { return m_prompts; }
    static QVariantList trackerRows();
    static QVariantList creationRows();
    int decisionCount() const { return static_cast<int>(m_decisions.size()); }
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool askingExit() const { return m_askingExit; }
    // The "Exit App" question.
    static QString exitTitle() { return QStringLiteral("Exit App"); }
    static QString exitBody() { return QStringLiteral("Are you sure you want to exit?"); }
    static QString exitConfirmLabel() { return QStringLiteral("Exit"); }
    static QString exitCancelLabel() { return QStringLiteral("Cancel"); }
    CompetitorsSectionModel* competitors() { return &m_competitors; }
    InstructionsEditor* instructionsEditor() const { return m_instructions; }
    ResearchContextEditor* researchEditor() const { return m_research; }

    Q_INVOKABLE QString researchPreview(bool expanded) const { return personalize_rules::researchPreview(researchContext(), expanded); }
    Q_INVOKABLE QString relevancePreview() const { return personalize_rules::relevancePreview(relevance()); }
    // {id, status, statusActive, priority, description, condition, action} of the ones shown on
    // the given layout.
    QVariantList decisionPreviews(bool expanded) const;
    QVariantList decisionPreviews() const { return decisionPreviews(m_expanded); }
    QString decisionsFooter(bool expanded) const { return personalize_rules::decisionsFooter(decisionCount(), expanded); }
    QString decisionsFooter() const { return decisionsFooter(m_expanded); }

    Q_INVOKABLE void start();
    // "Retry" and an added tracker.
    Q_INVOKABLE void load();
    // "Refresh": both cache entries cleared, the competitors reloaded, then the load.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void openInstructions(const QString& key);
    Q_INVOKABLE void openResearchContext();
    Q_INVOKABLE void openTracker(const QString& type);
    // A row of the "Add Tracker" dialog: the form for its result; true reloads.
    Q_INVOKABLE void addTracker(const QString& type);
    Q_INVOKABLE void openDecisions();
    Q_INVOKABLE void openDecision(const QString& id);
    // The back control: pops when it can; otherwise asks "Exit App" (askingExit) and gives false.
    Q_INVOKABLE bool back();
    // The answer to "Exit App": true ("Exit") asks for the window to close (exitConfirmed);
    // false ("Cancel") or anything else (a tap outside) keeps the page.
    Q_INVOKABLE void answerExit(const QVariant& answer);

Q_SIGNALS:
    void changed();
    void editorsChanged();
    void expandedChanged();
    void decisionsChanged();
    void askingExitChanged();
    void exitConfirmed();

private:
    QCoro::Task<void> runLoad(quint64 generation);
    QCoro::Task<void> runAddTracker(QString type);
    QCoro::Task<void> savePrompt(QString key, QString text);
    QString text(const char* key) const;
    // The page's own guard: a step back the router may not carry out is the back control's.
    void guardPage();
    // While an editor is open, its question comes before any leave.
    void guardEditor(ProfileTextSession* editor);
    // The editor has closed: the page's own guard again, unless a navigation it held back has
    // now been carried out (true).
    bool editorClosed();
    // Both cache entries the page reads.
    void forgetCached();

    QPointer<AppServices> m_services;
    // The store whose data cache holds the profile and the prompts.
    std::shared_ptr<PreferenceStore> m_cache;
    DioClient& m_http;
    QPointer<Router> m_router;
    QString m_location;
    SteeringLeaveGuard m_editorGuard;
    std::optional<Json> m_profile;
    QMap<QString, QString> m_prompts;
    QList<Decision> m_decisions;
    CompetitorsSectionModel m_competitors;
    QPointer<InstructionsEditor> m_instructions;
    QPointer<ResearchContextEditor> m_research;
    bool m_loading = true;
    bool m_expanded = false;
    bool m_askingExit = false;
    bool m_started = false;
    quint64 m_generation = 0;
};
