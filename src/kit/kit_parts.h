#pragma once

// Makes the objects the kit's shared components act through, each over its composition root's
// objects and owned by the view it is made for: a page intro band's state (the root's
// preferences and its other bands), a calendar card's month (the root's clock), a page's chrome
// (the root's page chrome), a team switcher (the root's session and team context) and a question
// card's unsent answer. QML's is its engine's root's (a singleton), kept by the root; a component
// whose page has a controller takes its object from that controller instead.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AppServices;
class CalendarMonthModel;
class PageChromePublisher;
class PageIntroBands;
class PageIntroState;
class QuestionCardState;
class TeamSwitcherModel;
class QJSEngine;
class QQmlEngine;
template <class T>
struct RootMade;

class KitParts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("theme/ui/calendar_month_model.h")
    Q_MOC_INCLUDE("theme/ui/page_intro_state.h")
    Q_MOC_INCLUDE("theme/ui/question_card_state.h")
    Q_MOC_INCLUDE("widgets/shell/page_chrome_publisher.h")
    Q_MOC_INCLUDE("widgets/shell/team_switcher_model.h")
public:
    ~KitParts() override;

    static KitParts& of(AppServices& services);
    static KitParts* create(QQmlEngine* engine, QJSEngine*);

    // Each owned by `owner` (the view asking) and gone with it; without a root each works on
    // what it is given and reads, stores or switches nothing.
    Q_INVOKABLE PageIntroState* pageIntro(QObject* owner);
    Q_INVOKABLE CalendarMonthModel* calendar(QObject* owner) const;
    // Published on the root's page chrome from its making.
    Q_INVOKABLE PageChromePublisher* pageChrome(QObject* owner) const;
    Q_INVOKABLE TeamSwitcherModel* teamSwitcher(QObject* owner) const;
    // The answer of a question card of the given kind (a QuestionCardKind).
    Q_INVOKABLE QuestionCardState* questionCard(QObject* owner, int kind) const;

private:
    friend struct RootMade<KitParts>;
    KitParts();
    QPointer<AppServices> m_services;
    // The root's intro bands alive now, made on the first one.
    std::unique_ptr<PageIntroBands> m_introBands;
};
