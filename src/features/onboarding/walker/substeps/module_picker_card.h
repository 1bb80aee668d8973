#pragma once

// The module picker's card: asks the walker for the catalogue of capabilities, groups them under
// the outcome sections, keeps the user's ticks in the order made, takes a note for each ticked
// capability that the service's team sets up by hand, and on Continue files one assisted-connect
// request per such capability (not awaited) and commits {"picked": the other ticked ids}.
//
// The card keeps no busy state: its host blocks input while it posts the result. A load that
// ends after the card is gone, or after a newer load started, changes nothing.

#include "features/onboarding/walker/module_picker_catalog.h"
#include "features/onboarding/walker/onboarding_walker_api.h"
#include "features/onboarding/walker/substeps/substep_contract.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What a row shows after its name.
namespace ModuleRowTag {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, SetupNeeded, ComingSoon };
Q_ENUM_NS(Value)
} // namespace ModuleRowTag

// The hook pills ({text, via}) of a config's or reply's "pamperingHooks": its map items read as
// hooks (an item that cannot be read is left out), filtered and capped by the strip's rule.
QVariantList pamperingHookPillsOf(const Json* hooks);

class ModulePickerCardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the module picker page")
    Q_PROPERTY(View view READ view NOTIFY changed)
    // [{title, rows: [{id, displayName, description, ticked, disabled, tag, expanded, noteShown,
    //   noteLead, noteHint, note, alternate}]}], in display order.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(QVariantList hookPills READ hookPills CONSTANT)
    // Set by the host while it posts the result: taps and Continue do nothing.
    Q_PROPERTY(bool inputBlocked READ inputBlocked NOTIFY changed)
public:
    enum class View { Loading, Error, Ready };
    Q_ENUM(View)

    static constexpr const char* kLoadFailed = "I couldn't load the setup options. Please try again.";
    static constexpr const char* kMoreWays = "MORE WAYS WE HELP";

    ModulePickerCardState(OnboardingWalkerApi api, SubstepDescriptor descriptor, SubstepCommit onCommit,
                          QObject* parent = nullptr);

    View view() const;
    QVariantList sections() const;
    bool canContinue() const { return !m_picked.isEmpty(); }
    QVariantList hookPills() const { return m_hookPills; }
    bool inputBlocked() const { return m_blocked; }
    void setInputBlocked(bool blocked);

    // The picked ids in their order (shown or not).
    QStringList pickedIds() const { return m_picked; }
    const QList<CapabilityEntry>& entries() const { return m_entries; }

    // Loads the catalogue (when the card starts, and the error view's Retry).
    Q_INVOKABLE void load();
    Q_INVOKABLE void togglePick(const QString& id);
    Q_INVOKABLE void toggleExpand(const QString& id);
    // The note field of an assisted row; kept without a redraw, so the field keeps its focus.
    Q_INVOKABLE void setNote(const QString& id, const QString& text);
    Q_INVOKABLE void continuePressed();

    // The sections' titles by outcome word, and the lead text and hint of a note by category.
    static QString sectionTitleOf(const std::optional<QString>& outcomeGroup);
    static QString noteLeadOf(const std::optional<QString>& category);
    static QString noteHintOf(const std::optional<QString>& category);

Q_SIGNALS:
    void changed();

private:
    void apply(const ModulePickerCatalog& catalog);
    const CapabilityEntry* entryOf(const QString& id) const;

    OnboardingWalkerApi m_api;
    SubstepDescriptor m_descriptor;
    SubstepCommit m_onCommit;
    QVariantList m_hookPills;
    QList<CapabilityEntry> m_entries;
    bool m_loading = true;
    bool m_failed = false;
    QStringList m_picked;
    QStringList m_expanded;
    QHash<QString, QString> m_notes;
    bool m_blocked = false;
    int m_generation = 0;
};
