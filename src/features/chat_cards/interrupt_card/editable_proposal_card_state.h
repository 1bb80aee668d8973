#pragma once

// What every editable proposal card keeps beside its own fields: whether it is in edit mode.
// The cards validate nothing, so each is always ready to approve.

#include "features/chat/chat_payloads/routine_sequence_project_payloads.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class EditableProposalCardState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(bool valid READ valid CONSTANT)
public:
    using QObject::QObject;

    bool editing() const { return m_editing; }
    bool valid() const { return true; }
    Q_INVOKABLE void toggleEditing();

Q_SIGNALS:
    void changed();

protected:
    // The label of every member of a card's choice, in order: the chips of its picker.
    template<typename Choice>
    static QStringList labelsOf()
    {
        QStringList out;
        for (const Choice choice : Choice::values()) out.append(choice.label());
        return out;
    }
    // The questions of the assistant's open points, in order; empty ones left out.
    static QStringList questionsOf(const QList<ProposalAmbiguity>& ambiguities);
    // Replaces one typed text and tells the view; nothing when it is unchanged.
    void setText(QString& field, const QString& text);

private:
    bool m_editing = false;
};
