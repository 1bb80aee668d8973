#pragma once

// The brand kit page: the user's kits as cards (default kits first, the later updated first),
// each opening into an editor, the new-kit form, the default choice and removal, and leaving with
// unsaved edits. A failed save keeps the edits: a card asked to close with "Save" closes only when
// the save succeeded, and leaving with "Save" leaves only when every dirty editor saved.

#include "features/brand_kits/brand_kit_editor.h"
#include "models/brand_kit.h"
#include "routing/router.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class BrandKitRepository;
class ToastQueue;

class BrandKitPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage CONSTANT)
    Q_PROPERTY(bool newFormOpen READ newFormOpen NOTIFY changed)
    Q_PROPERTY(BrandKitEditor* newEditor READ newEditor NOTIFY changed)
    // One map per kit in the page's order: id, name, isDefault, expanded, editor (while open).
    Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
    // The list part shows the empty-state card (no kits and no new form).
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY changed)
    Q_PROPERTY(bool showsAddButton READ showsAddButton NOTIFY changed)
public:
    static constexpr const char* kNewKey = "_new";
    static constexpr const char* kLocation = "/profile/brand-kit";
    static constexpr const char* kLoadFailed = "Could not load your brand kits. Pull down to try again.";
    static constexpr const char* kNameMissing = "Give this kit a name before saving.";
    static constexpr const char* kSaveFailed = "Could not save. Please try again.";
    static constexpr const char* kDefaultFailed = "Could not set as default. Please try again.";
    static constexpr const char* kRemoveFailed = "Could not remove the kit. Please try again.";

    struct Needs {
        BrandKitRepository& kits;
        ToastQueue& toasts;
        QPointer<Router> router;
        bool canManage = false;
        // What each editor uploads and picks files with.
        std::function<QCoro::Task<QStringList>(QStringList, bool)> pick;
    };

    explicit BrandKitPageController(Needs needs, QObject* parent = nullptr);
    ~BrandKitPageController() override;

    bool loading() const { return m_loading; }
    QString errorText() const { return m_error; }
    bool canManage() const { return m_needs.canManage; }
    bool newFormOpen() const { return m_newEditor != nullptr; }
    BrandKitEditor* newEditor() const { return m_newEditor; }
    QVariantList cards() const;
    bool showsEmpty() const { return m_kits.isEmpty() && !m_newEditor; }
    bool showsAddButton() const { return m_needs.canManage && !m_newEditor && !m_kits.isEmpty(); }
    const QList<BrandKit>& kits() const { return m_kits; }
    BrandKitEditor* editor(const QString& id) const;
    bool hasUnsavedEdits() const;

    // The page is up: guards leaving and loads.
    Q_INVOKABLE void start();
    // Pull to refresh.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggleExpand(const QString& id);
    // The kit menu's "Edit": opens a closed card, leaves an open one.
    Q_INVOKABLE void edit(const QString& id);
    Q_INVOKABLE void openNewForm();
    Q_INVOKABLE void closeNewForm();
    // An editor's Cancel: closes its card without asking.
    Q_INVOKABLE void cancelEdit(const QString& id);
    // An editor's Save ("_new" for the new-kit form).
    Q_INVOKABLE void save(const QString& key);
    Q_INVOKABLE void setDefault(const QString& id);
    // Asks first (deleteQuestionRequested); answerDelete carries it out.
    Q_INVOKABLE void deleteKit(const QString& id);
    Q_INVOKABLE void answerDelete(bool confirmed);
    // The unsaved-changes question of a card being closed, with an UnsavedChangesChoice;
    // anything else keeps the card open.
    Q_INVOKABLE void answerCollapse(int choice);
    // The page's back control.
    Q_INVOKABLE void back();
    Q_INVOKABLE void answerLeave(int choice);

    QCoro::Task<void> load(bool silent);
    // Saves the editor under the key; true when the server took it.
    QCoro::Task<bool> saveKit(QString key);

Q_SIGNALS:
    void changed();
    void collapseQuestionRequested();
    void deleteQuestionRequested(const QString& title, const QString& body);
    void leaveQuestionRequested();

private:
    BrandKitEditor* makeEditor(const std::optional<BrandKit>& kit);
    void collapse(const QString& id, bool ask);
    void close(const QString& id);
    QCoro::Task<void> saveThenClose(QString id);
    QCoro::Task<void> saveOne(QString key);
    QCoro::Task<void> saveAllThenLeave(Router::LeaveRequest request);
    QCoro::Task<void> runSetDefault(BrandKit kit);
    QCoro::Task<void> runDelete(BrandKit kit);
    std::optional<BrandKit> kitOf(const QString& id) const;
    bool handleLeave(const Router::LeaveRequest& request);
    void leave(const Router::LeaveRequest& request);
    void navigateBack();
    void sortKits();

    Needs m_needs;
    QList<BrandKit> m_kits;
    bool m_loading = true;
    QString m_error;
    quint64 m_loadGeneration = 0;
    // The open cards' editors, in the order they were opened.
    std::vector<std::pair<QString, QPointer<BrandKitEditor>>> m_editors;
    QPointer<BrandKitEditor> m_newEditor;
    std::optional<QString> m_askingCollapse;
    std::optional<QString> m_askingDelete;
    std::optional<Router::LeaveRequest> m_pendingLeave;
    bool m_leaving = false;
    bool m_started = false;
};
