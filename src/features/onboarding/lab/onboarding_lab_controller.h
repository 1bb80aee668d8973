#pragma once

// Behind the onboarding lab ("/_dev/onboarding-lab"): starts the simulated onboarding backend,
// either at the first screen with the persona still to be picked ("Start") or as a chosen
// persona straight at a chosen phase ("Jump"). Opening the lab ends any simulated run still in
// the slot, so the onboarding clients talk to the real server again; leaving it ends the run
// only when the lab did not start one, since the onboarding pages after a start need it.

#include "features/onboarding/entry/persona_role.h"
#include "app/app_services.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class OnboardingLabController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool newFlow READ newFlow WRITE setNewFlow NOTIFY changed)
    Q_PROPERTY(QString personaId READ personaId NOTIFY changed)
    Q_PROPERTY(QString personaLabel READ personaLabel NOTIFY changed)
    Q_PROPERTY(int beatIndex READ beatIndex NOTIFY changed)
    // "From the beginning" at the first phase, else the phase's title.
    Q_PROPERTY(QString beatLabel READ beatLabel NOTIFY changed)
    Q_PROPERTY(QVariantList personaItems READ personaItems NOTIFY changed)
    Q_PROPERTY(QVariantList beatItems READ beatItems NOTIFY changed)
    Q_PROPERTY(bool launched READ launched NOTIFY changed)
    Q_PROPERTY(int popupWidth READ popupWidth CONSTANT)
public:
    static constexpr int kPopupWidth = 320;
    static constexpr const char* kDetailedSuffix = " (detailed example)";
    static constexpr const char* kFirstPhaseLabel = "From the beginning";
    static constexpr const char* kPhaseIcon = "flag";

    // Opens the lab over the root at once.
    explicit OnboardingLabController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingLabController() override;


    bool newFlow() const { return m_newFlow; }
    // A new flow choice starts the phase choice over; the persona stays.
    void setNewFlow(bool newFlow);
    QString personaId() const { return m_persona.id; }
    QString personaLabel() const { return m_persona.label; }
    const PersonaRole& persona() const { return m_persona; }
    int beatIndex() const { return m_beatIndex; }
    QString beatLabel() const;
    bool launched() const { return m_launched; }
    int popupWidth() const { return kPopupWidth; }

    // The persona popup's rows: one per catalogue role, in catalogue order: value the role's
    // id, its label (with the detailed-example suffix for a persona with a detailed fixture),
    // its icon, enabled, and selected for the current persona.
    QVariantList personaItems() const;
    // The phase popup's rows over the chosen flow's whole phase list: value the index, the
    // phase title, one icon for all, selected for the current phase.
    QVariantList beatItems() const;
    // The titles of the chosen flow's phases, in order.
    QStringList phaseTitles() const;

    // A session with the persona still to be picked, in the chosen flow, from the first screen.
    Q_INVOKABLE void start();
    // A session as the chosen persona at the chosen phase: the phase's place among the ones
    // that persona sees (a phase it does not see lands on the next one it does).
    Q_INVOKABLE void jump();
    // Unknown ids change nothing.
    Q_INVOKABLE void choosePersona(const QString& roleId);
    // Out-of-range indexes change nothing.
    Q_INVOKABLE void chooseBeat(int index);

Q_SIGNALS:
    void changed();

private:
    void open();
    bool launch(std::optional<QString> professionType, int atPhaseIndex, const QString& route);

    AppServices& m_services;
    // The route deletes the controller on a later turn of the event loop, which may come after
    // the root went (a test's root): the destructor leaves the root alone then.
    QPointer<AppServices> m_rootStays;
    PersonaRole m_persona;
    int m_beatIndex = 0;
    bool m_launched = false;
    bool m_newFlow = true;
};
