#pragma once

// The persona catalogue as the persona pick grid lists it: the roles offered under the account
// type (every role while none is set), in catalogue order, then the catch-all role.

#include "features/onboarding/entry/persona_role.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class PersonaRoleListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // "self", "business", or empty for every role.
    Q_PROPERTY(QString accountType READ accountType WRITE setAccountType NOTIFY accountTypeChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        LabelRole,
        ProfessionTypeRole,
        // The kit's icon name, and its glyph in the icon font.
        IconRole,
        GlyphRole,
        BulletsRole,
        FlavorLinesRole,
        AccountTypesRole,
        KeywordsRole,
    };
    Q_ENUM(Role)

    explicit PersonaRoleListModel(QObject* parent = nullptr);

    QString accountType() const { return m_accountType; }
    void setAccountType(const QString& accountType);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void accountTypeChanged();
    void countChanged();

private:
    void rebuild();

    QString m_accountType;
    QList<PersonaRole> m_roles;
};
