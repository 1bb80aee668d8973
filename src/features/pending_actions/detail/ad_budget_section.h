#pragma once

// What an ad budget proposal shows: one ad set's new daily budget, or budget moved between the
// ad sets of a campaign or from one campaign to another. Amounts are daily budgets in the
// account's currency; a missing or malformed amount counts as 0.

#include "reply_sections.h"

class AdBudgetSection : public PendingContentSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the pending action detail controller")
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString contextLine READ contextLine NOTIFY changed)
    // An ad spend change shows two tiles and a chip; a budget shift its rows.
    Q_PROPERTY(bool spendChange READ spendChange NOTIFY changed)
    Q_PROPERTY(QString todayText READ todayText NOTIFY changed)
    Q_PROPERTY(QString proposedText READ proposedText NOTIFY changed)
    Q_PROPERTY(QString deltaLabel READ deltaLabel NOTIFY changed)
    Q_PROPERTY(int deltaTone READ deltaTone NOTIFY changed)
    // {label, amounts, chip, tone}, in the payload's order.
    Q_PROPERTY(QVariantList shiftRows READ shiftRows NOTIFY changed)
    Q_PROPERTY(QString emptyShiftsText READ emptyShiftsText NOTIFY changed)
    Q_PROPERTY(QString reasonText READ reasonText NOTIFY changed)
    Q_PROPERTY(QString ruleChip READ ruleChip NOTIFY changed)
public:
    using PendingContentSection::PendingContentSection;
    void setRecord(const Json& record);

    QString headerTitle() const { return m_spendChange ? QStringLiteral("Ad spend change") : QStringLiteral("Budget shift"); }
    QString contextLine() const { return m_context; }
    bool spendChange() const { return m_spendChange; }
    QString todayText() const { return m_today; }
    QString proposedText() const { return m_proposed; }
    QString deltaLabel() const { return m_deltaLabel; }
    int deltaTone() const { return m_deltaTone; }
    QVariantList shiftRows() const { return m_rows; }
    QString emptyShiftsText() const { return m_emptyShifts; }
    QString reasonText() const { return m_reason; }
    QString ruleChip() const { return m_rule; }

    // The spend change's chip: "+50%", "−33%", "New" or "No change", and its tone.
    static QPair<QString, int> spendDelta(double current, double proposed);
    // A shift row's chip: a percentage of the current amount, or the amount itself from 0.
    static QPair<QString, int> shiftDelta(const QString& currency, double current, double proposed);

private:
    QVariantMap shiftRow(const QString& label, const QString& currency, double current, double proposed) const;

    QString m_context, m_today, m_proposed, m_deltaLabel, m_emptyShifts, m_reason, m_rule;
    QVariantList m_rows;
    bool m_spendChange = true;
    int m_deltaTone = 0;
};
