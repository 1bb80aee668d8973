#pragma once

// Behind the vertical flow at "/onboarding/vertical": which view it shows from the provider's
// state (a spinner until the state is read, the vertical choice, the waiting step's question,
// or, once the flow is finished, nothing while it moves on to the ready page after the frame),
// the cards of that view and their layout, the taps and the back arrow.

#include "features/onboarding/vertical/vertical_flow_page_controller.h"
#include "features/onboarding/walker/widgets/choice_card_layout.h"

#include <QQmlEngine>
#include <QVariantList>

class VerticalOnboardingFlowController : public VerticalFlowPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    // Empty when the view has none.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // One map per card: id, title, description, icon (a kit icon name), accent.
    Q_PROPERTY(QVariantList options READ options NOTIFY changed)
    Q_PROPERTY(int columns READ columns NOTIFY changed)
    Q_PROPERTY(ChoiceCardLayout::Value cardLayout READ cardLayout NOTIFY changed)
    Q_PROPERTY(double spacing READ spacing CONSTANT)
    // The width the cards share, from the view; each card's width follows from it.
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY changed)
    Q_PROPERTY(double cardWidth READ cardWidth NOTIFY changed)
public:
    enum class View { Loading, VerticalChoice, Question, Finished };
    Q_ENUM(View)

    static constexpr const char* kChoiceHeading = "What kind of portfolio do you belong to?";
    static constexpr const char* kChoiceLine = "Pick the one that fits best. We'll tailor your experience accordingly.";
    explicit VerticalOnboardingFlowController(AppServices& services, QObject* parent = nullptr);


    View view() const;
    QString heading() const;
    QString subtitle() const;
    QVariantList options() const;
    int columns() const { return layoutFor(0).columns; }
    ChoiceCardLayout::Value cardLayout() const { return layoutFor(0).card; }
    double spacing() const { return choice_cards::kSpacing; }
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    double cardWidth() const { return layoutFor(m_availableWidth).cardWidth; }

    // A card's tap: the vertical of that id on the vertical choice, else the answer to the
    // waiting step. An id that the view does not offer changes nothing.
    Q_INVOKABLE void choose(const QString& id);
    // "/post-auth-choice" from the vertical choice; otherwise one answer back.
    Q_INVOKABLE void back();

protected:
    void providerChanged() override;

private:
    choice_cards::OptionLayout layoutFor(double width) const;
    // Once the flow is finished: the ready page after the frame, while the page still shows.
    void leaveIfFinished();

    bool m_leaving = false;
    double m_availableWidth = 0;
};
