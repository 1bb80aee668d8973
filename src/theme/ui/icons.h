#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Glyphs of the outline icon font (Lucide), by the kit's own icon names. The code points live
// in one table in icons.cpp, so a wrong glyph is corrected in one place.
//     Text { font.family: AppTheme.iconFontFamily; text: Icons.glyph("check") }
class Icons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Icons* create(QQmlEngine*, QJSEngine*);
    // The glyph as a one-character string; empty for an unknown name.
    Q_INVOKABLE static QString glyph(const QString& name);
    static char32_t codePoint(const QString& name); // 0 when unknown
    static QStringList names();
};
