#pragma once

// The memory page: what the assistant gathered about the user, in four sections (captures from
// chat waiting for a decision, the rules it keeps, topic briefs, daily briefs). A rule is edited
// or forgotten in its sheet, a brief read, a capture kept or discarded through the review sheet,
// a rule's earlier versions listed. Loads carry a generation: an older inventory never replaces
// a newer one. The search text applies at reloads (pull, "Try again", a changed rule, a decided
// capture), trimmed.

#include "features/memory/memory_records.h"
#include "features/memory/memory_client.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace memory_page {
// "d MMM" of the local time (5 Mar).
QString shortDay(const QDateTime& at);
// A version's validity ("since 5 Mar · current", "current", "5 Mar – 9 Apr", "until 9 Apr",
// "since 5 Mar", "").
QString formatSpan(const MemoryHistoryEntry& entry);
// Every run of white space one blank.
QString oneLine(const QString& text);
} // namespace memory_page

struct MemoryRowView {
    Q_GADGET
    Q_PROPERTY(QString noteId MEMBER noteId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(QString chip MEMBER chip CONSTANT)
    Q_PROPERTY(int section MEMBER section CONSTANT)
    Q_PROPERTY(int row MEMBER row CONSTANT)
public:
    QString noteId;
    QString title;
    QString content; // white space made single blanks
    QString chip;    // "Updated 5 Mar" for a rule with history, else ""
    int section = 0; // MemoryPageController::Kind... the section's place in display order
    int row = 0;
};

struct MemorySectionView {
    Q_GADGET
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)
    Q_PROPERTY(QString line MEMBER line CONSTANT)
    Q_PROPERTY(QVariantList rows MEMBER rows CONSTANT)
    Q_PROPERTY(int section MEMBER section CONSTANT)
public:
    QString heading;
    QString line;
    QVariantList rows; // MemoryRowView
    int section = 0;
};

// "Rule details": the two fields, Save and Forget; closes with true after either succeeded.
class MemoryRuleSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the memory page")
    Q_PROPERTY(QString titleText READ titleText WRITE setTitleText NOTIFY changed)
    Q_PROPERTY(QString contentText READ contentText WRITE setContentText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    MemoryRuleSheet(MemoryClient api, MemoryNote note, QObject* parent = nullptr);

    QString titleText() const { return m_title; }
    void setTitleText(const QString& text);
    QString contentText() const { return m_content; }
    void setContentText(const QString& text);
    bool busy() const { return m_busy; }
    QString errorText() const { return m_error; }

    Q_INVOKABLE void save();
    // After "Forget it" in the confirmation; a cancelled confirmation calls nothing.
    Q_INVOKABLE void forget();

Q_SIGNALS:
    void changed();
    // Close the sheet: the rule changed on the server.
    void done();

private:
    QCoro::Task<void> run(bool forgetting);

    MemoryClient m_api;
    MemoryNote m_note;
    QString m_title;
    QString m_content;
    QString m_error;
    bool m_busy = false;
};

struct MemoryVersionView {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString content MEMBER content CONSTANT)
    Q_PROPERTY(bool current MEMBER current CONSTANT)
    Q_PROPERTY(QString span MEMBER span CONSTANT)
public:
    QString title;
    QString content;
    bool current = false;
    QString span;
};

// "Earlier versions" of one rule.
class MemoryHistorySheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the memory page")
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(QVariantList versions READ versions NOTIFY changed)
public:
    enum class State { Loading, Error, Empty, Entries };
    Q_ENUM(State)
    MemoryHistorySheet(MemoryClient api, QString noteId, QObject* parent = nullptr);

    State state() const { return m_state; }
    QVariantList versions() const;
    Q_INVOKABLE void load();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> run();
    MemoryClient m_api;
    QString m_noteId;
    State m_state = State::Loading;
    QList<MemoryHistoryEntry> m_entries;
    int m_generation = 0;
};

class AppServices;
class MemoryReviewSheetController;

class MemoryPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool showsSearch READ showsSearch NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(MemoryRuleSheet* ruleSheet READ ruleSheet NOTIFY sheetsChanged)
    Q_PROPERTY(MemoryHistorySheet* historySheet READ historySheet NOTIFY sheetsChanged)
    // The capture's review sheet, made when its view first asks for it.
    Q_PROPERTY(MemoryReviewSheetController* reviewSheet READ reviewSheet CONSTANT)
    Q_MOC_INCLUDE("features/home/tiles/home_review_models.h")
public:
    // The sections in display order.
    enum class Section { PendingReview, Playbook, TopicBriefs, DailyBriefs };
    Q_ENUM(Section)
    enum class View { Placeholders, Error, Content };
    Q_ENUM(View)
    // What the content shows below the search controls.
    enum class Body { Sections, NothingMatches, NothingGathered };
    Q_ENUM(Body)

    // services: the root the review sheet decides a capture through.
    MemoryPageController(AppServices& services, MemoryClient api, QObject* parent = nullptr);
    ~MemoryPageController() override;

    View view() const;
    QString errorText() const { return m_error; }
    bool showsSearch() const;
    Body body() const;
    QVariantList sections() const;
    bool loading() const { return m_loading; }
    QString searchText() const { return m_search; }
    void setSearchText(const QString& text);
    MemoryRuleSheet* ruleSheet() const { return m_ruleSheet; }
    MemoryHistorySheet* historySheet() const { return m_historySheet; }
    MemoryReviewSheetController* reviewSheet();
    const std::optional<MemoryInventory>& inventory() const { return m_inventory; }

    // Pull to refresh and "Try again": a load with the trimmed search.
    Q_INVOKABLE void reload();
    // A tap on a row: a rule's sheet, a brief's (briefRequested) or a capture's review
    // (reviewRequested).
    Q_INVOKABLE void openRow(int section, int row);
    Q_INVOKABLE void openHistory(int section, int row);
    // The rule or history sheet was closed (dismissed, or after the rule changed).
    Q_INVOKABLE void sheetClosed();
    // The review sheet decided the capture (approved or rejected).
    Q_INVOKABLE void captureDecided();

Q_SIGNALS:
    void changed();
    void sheetsChanged();
    void briefRequested(const QString& title, const QString& content);
    // {id, title, memoryText} for the review sheet, with no subject name.
    void reviewRequested(const QVariantMap& review);

private:
    QCoro::Task<void> load(std::optional<QString> search);
    const MemorySection* section(int section) const;
    const MemoryNote* note(int section, int row) const;

    AppServices& m_services;
    MemoryClient m_api;
    std::unique_ptr<MemoryReviewSheetController> m_reviewSheet;
    std::optional<MemoryInventory> m_inventory;
    QString m_search;
    QString m_error;
    bool m_loading = true;
    int m_generation = 0;
    QPointer<MemoryRuleSheet> m_ruleSheet;
    QPointer<MemoryHistorySheet> m_historySheet;
    bool m_ruleChanged = false;
};
