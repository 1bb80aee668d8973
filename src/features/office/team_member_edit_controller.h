#pragma once

// "/team/member/<userId>/edit": one member's role, introduction and permissions, and their
// removal. The permission rules are team_permissions'; this controller holds the edits, asks
// the role and removal questions through its page, and runs the saves: the permissions PATCH
// with the 55 keys in table order, then the profile PATCH whatever the first answered. Every
// control is frozen while a save runs; nothing the user changed is dropped by a failed save.

#include "features/office/team_permission_table.h"
#include "net/client_reply.h"
#include "utils/json.h"
#include "view_models/page_view.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class DioClient;

class Router;
class ToastQueue;

// The rows of one permission group, with each row's value and lock.
class TeamPermissionGroupModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
    Q_PROPERTY(QString title READ title CONSTANT)
public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, OnRole, LockedRole, LastRole };
    TeamPermissionGroupModel(team_permissions::Group group, const team_permissions::Values& values, QObject* parent);

    QString title() const { return m_group.title; }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_group.rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Signals the rows whose value or lock changed.
    void refresh();

private:
    team_permissions::Group m_group;
    const team_permissions::Values& m_values;
    QList<QPair<bool, bool>> m_shown; // value, lock as last signalled
};

class TeamMemberEditController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString shownName READ shownName NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(bool isPrimary READ isPrimary NOTIFY changed)
    Q_PROPERTY(QString role READ role NOTIFY changed)
    Q_PROPERTY(QString roleChip READ roleChip NOTIFY changed)
    Q_PROPERTY(int roleChipTone READ roleChipTone NOTIFY changed)
    Q_PROPERTY(QString roleName READ roleName NOTIFY changed)
    Q_PROPERTY(QString roleDescription READ roleDescription NOTIFY changed)
    Q_PROPERTY(QVariantList roleMenu READ roleMenu CONSTANT)
    Q_PROPERTY(QString introduction READ introduction WRITE setIntroduction NOTIFY introductionChanged)
    Q_PROPERTY(QString grantedText READ grantedText NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups CONSTANT)
public:
    struct Calls {
        std::function<QCoro::Task<ClientReply<Json>>(QString)> details;
        std::function<QCoro::Task<bool>(QString, QList<QPair<QString, bool>>)> updatePermissions;
        std::function<QCoro::Task<bool>(QString, QString, std::optional<QString>)> updateProfile;
        std::function<QCoro::Task<bool>(QString)> remove;
    };
    // calls: the team service's over http (the root's client, which outlives the page) by
    // default (each left empty takes the service's).
    TeamMemberEditController(DioClient& http, QString userId, Router* router, ToastQueue& toasts, Calls calls = {}, QObject* parent = nullptr);

    PageView::State view() const;
    QString errorText() const { return m_error; }
    bool saving() const { return m_saving; }
    QString initials() const { return team_permissions::initialsFor(name()); }
    QString shownName() const;
    QString email() const;
    bool isPrimary() const;
    QString role() const { return m_role; }
    QString roleChip() const { return roleName().toUpper(); }
    int roleChipTone() const { return team_permissions::roleWords(m_role).chipTone; }
    QString roleName() const { return team_permissions::roleWords(m_role).shownName; }
    QString roleDescription() const { return team_permissions::roleWords(m_role).description; }
    // {value (the role), label, icon} for each role the menu offers.
    QVariantList roleMenu() const;
    QString introduction() const { return m_introduction; }
    void setIntroduction(const QString& text);
    int grantedCount() const { return team_permissions::grantedCount(m_values); }
    QString grantedText() const;
    QVariantList groups() const;
    const team_permissions::Values& values() const { return m_values; }

    Q_INVOKABLE void load();
    Q_INVOKABLE void togglePermission(const QString& key, bool on);
    // A tap on the row: the opposite of its value, unless it is locked.
    Q_INVOKABLE void tapRow(const QString& key);
    Q_INVOKABLE bool isOn(const QString& key) const { return m_values.value(key, false); }
    Q_INVOKABLE bool isLocked(const QString& key) const { return team_permissions::isLocked(m_values, key); }
    // A role picked in the menu: the same role does nothing; another one asks whether its
    // defaults replace the switches (roleQuestion).
    Q_INVOKABLE void chooseRole(const QString& role);
    // The role question's answer: Dismissed changes nothing, KeepCurrent takes the role and keeps
    // the switches, ApplyDefaults takes the role and its defaults.
    enum class RoleAnswer { Dismissed, KeepCurrent, ApplyDefaults };
    Q_ENUM(RoleAnswer)
    Q_INVOKABLE void answerRoleQuestion(RoleAnswer answer);
    Q_INVOKABLE void save();
    // Asks the removal question (removeQuestion); answerRemove(true) removes.
    Q_INVOKABLE void askRemove();
    Q_INVOKABLE void answerRemove(bool confirmed);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();
    void introductionChanged();
    void roleQuestion(const QString& title, const QString& body, const QString& confirmLabel, const QString& cancelLabel);
    void removeQuestion(const QString& title, const QString& body, const QString& confirmLabel, const QString& cancelLabel);
    // A load, save or removal has ended.
    void settled();

private:
    QCoro::Task<void> runLoad();
    QCoro::Task<void> runSave();
    QCoro::Task<void> runRemove();
    QString name() const;
    void valuesChanged();

    QString m_userId;
    QPointer<Router> m_router;
    ToastQueue& m_toasts;
    Calls m_calls;
    std::optional<Json> m_details;
    QString m_role = QStringLiteral("MEMBER");
    QString m_introduction;
    bool m_loadedWithIntroduction = false;
    team_permissions::Values m_values;
    QList<TeamPermissionGroupModel*> m_groups;
    std::optional<QString> m_askedRole;
    bool m_loading = true;
    bool m_saving = false;
    bool m_removing = false;
    QString m_error;
    quint64 m_generation = 0;
};
