/*
 * Keeps a filtered copy of the persona catalogue and serves it to QML as a flat list. The account
 * type decides which catalogue roles are copied, and the freestyle role is appended whatever the
 * filter. The copy is filled on construction and refilled inside a model reset when the account
 * type changes, so data and rowCount read only m_roles.
 */
#include "features/onboarding/entry/persona_role_list_model.h"

#include "theme/ui/icons.h"

PersonaRoleListModel::PersonaRoleListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // No reset signals are needed, as no view can be attached yet; the account type is still
    // empty, so every role is taken.
    rebuild();
}

void PersonaRoleListModel::setAccountType(const QString& accountType)
{
    if (accountType == m_accountType) return;
    m_accountType = accountType;
    // Rows can change in number and content together, so views must drop all they hold. The
    // rebuild has to stay between the two reset calls because it empties m_roles first.
    beginResetModel();
    rebuild();
    endResetModel();
    Q_EMIT accountTypeChanged();
    Q_EMIT countChanged();
}

void PersonaRoleListModel::rebuild()
{
    m_roles.clear();
    for (const PersonaRole& role : personaRoles()) {
        if (m_accountType.isEmpty() || role.offeredTo(m_accountType)) m_roles << role;
    }
    // Added outside the filter, so the list has a row even when no role is offered to the account
    // type.
    m_roles << freestyleRole();
}

int PersonaRoleListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_roles.size()); }

QVariant PersonaRoleListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_roles.size()) return {};
    const PersonaRole& r = m_roles.at(index.row());
    switch (role) {
    case IdRole: return r.id;
    case Qt::DisplayRole:
    case LabelRole: return r.label;
    case ProfessionTypeRole: return r.professionType;
    case IconRole: return r.icon;
    case GlyphRole: return Icons::glyph(r.icon);
    case BulletsRole: return r.bullets;
    case FlavorLinesRole: return r.flavorLines;
    case AccountTypesRole: return r.accountTypes;
    case KeywordsRole: return r.keywords;
    default: return {};
    }
}

QHash<int, QByteArray> PersonaRoleListModel::roleNames() const
{
    return {{IdRole, "roleId"},           {LabelRole, "label"},         {ProfessionTypeRole, "professionType"},
            {IconRole, "iconName"},       {GlyphRole, "glyph"},         {BulletsRole, "bullets"},
            {FlavorLinesRole, "flavorLines"}, {AccountTypesRole, "accountTypes"}, {KeywordsRole, "keywords"}};
}
