#pragma once

// Makes a routed page in a harness's engine the way the router does: from the page's component
// with the controller its route made (and the route's other properties) handed in as initial
// properties, so a test shows that the page takes what its route gives. Fails the test, leaving
// `shown` empty, when the component does not load or make its page.

#include "support/kit_harness.h"

#include <QQmlComponent>
#include <QTest>
#include <QUrl>
#include <QVariantMap>

#include <memory>

inline void makeRoutedPage(KitHarness& harness, const QUrl& page, const QVariantMap& properties, std::unique_ptr<QObject>& shown)
{
    QQmlComponent component(&harness.engine(), page);
    QTRY_VERIFY(!component.isLoading());
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    shown.reset(component.createWithInitialProperties(properties));
    QVERIFY2(shown, qPrintable(component.errorString()));
}
