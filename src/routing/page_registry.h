#pragma once

// The pages the features bring: for a page name of the route table, the QML component that shows
// it and the builder that makes its controller in C++. The router asks the registry when it puts
// a page on a stack (never while it only resolves a location), keeps the controller with the page
// entry and lets it go with the page; the router view hands it to the page as its required
// property "controller". A page without a builder is made as before, by its name alone.

#include "routing/router.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class PageRegistry {
public:
    // Makes the controller of one page from the route's state and the arguments its builder gave.
    // The controller is owned by the page entry; null: the page gets no controller.
    using ControllerBuilder = std::function<QObject*(const RouteState& state, const QVariantMap& arguments)>;

    // Registers (or replaces) the page's component and controller builder.
    void add(const QString& page, const QUrl& component, ControllerBuilder builder = {});
    bool has(const QString& page) const { return m_pages.contains(page); }
    // The page's component; empty when no feature registered it.
    QUrl component(const QString& page) const;
    // The controller for a page about to be shown; null when the page has no builder. The object
    // is deleted later (on a later turn of the event loop) once the last holder lets it go, so a
    // controller whose own call navigated its page away is not deleted under that call.
    std::shared_ptr<QObject> makeController(const PageEntry& entry) const;
    // Lets the router make its pages' controllers here (the registry outlives the router).
    void attach(Router& router) const;

private:
    struct Page {
        QUrl component;
        ControllerBuilder builder;
    };
    QHash<QString, Page> m_pages;
};
