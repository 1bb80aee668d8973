/*
 * Supplies the interface's colours, fonts, shadows and box decorations for a dark and a light
 * mode. Two values describe the mode: m_dark is the one chosen, m_blend how far the colours have
 * moved from light (0) to dark (1). setDark puts both at their end at once; animateToDark flips
 * the first and lets an animation move the second. pick() mixes by the blend, while shadowThemed
 * and its like switch on m_dark. A followed ThemeProvider and the system palette can drive the
 * mode, and modeChanged tells readers to ask again.
 */
#include "theme/app_theme.h"

#include "app/app_root.h"
#include "app/app_services.h"
#include "app/theme_provider.h"
#include "theme/view_services.h"
#include "utils/log_categories.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QJSEngine>
#include <QQmlEngine>
#include <QEvent>
#include <QPalette>
#include <QResource>
#include <QVariantAnimation>

#include <optional>

namespace {

// The size is in pixels before the text scale. The letter spacing is in pixels too, but font()
// applies it unscaled.
struct Style {
    qreal size;
    int weight;
    qreal letterSpacing;
    qreal lineHeight;
};

const QHash<QString, Style>& typeScale()
{
    // Built on first use and shared by the text style and line height lookups. Roles are matched
    // exactly, case included.
    static const QHash<QString, Style> scale{
        {QStringLiteral("displayLarge"), {38, 700, -0.2, 1.2}},
        {QStringLiteral("displayMedium"), {30, 700, 0, 1.25}},
        {QStringLiteral("displaySmall"), {26, 600, 0.1, 1.3}},
        {QStringLiteral("headlineLarge"), {22, 600, 0.1, 1.4}},
        {QStringLiteral("headlineMedium"), {20, 600, 0.15, 1.4}},
        {QStringLiteral("headlineSmall"), {18, 600, 0.2, 1.4}},
        {QStringLiteral("bodyLarge"), {17, 400, 0.2, 1.6}},
        {QStringLiteral("bodyMedium"), {16, 400, 0.2, 1.55}},
        {QStringLiteral("bodySmall"), {14, 300, 0.25, 1.4}},
        {QStringLiteral("labelLarge"), {16, 500, 0.2, 1.4}},
        {QStringLiteral("labelMedium"), {14, 400, 0.2, 1.4}},
        {QStringLiteral("labelSmall"), {12, 300, 0.6, 1.4}},
        {QStringLiteral("sectionLabel"), {12, 600, 0.6, 1.3}},
    };
    return scale;
}

// The brand face is not freely licensed; where it is missing, Inter (then the system sans)
// stands in, so every "NeueHaasGrotesk" request still gets a matching grotesque.
void installFontFallbacks()
{
    // Substitutions belong to QFont as a whole, not to one theme, so a second theme in the process
    // has nothing to add.
    static bool done = false;
    if (done) return;
    done = true;
    QFont::insertSubstitutions(AppTheme::fontFamily(),
                               {QStringLiteral("Inter"), QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
}

// Once for the process: the font database keeps the face for every theme made after.
QString loadIconFont()
{
    // The font is kept uncompressed in the binary and handed over where it lies: reading it as
    // a file would copy its 0.7 MB to the heap for the life of the process.
    const QResource resource(QStringLiteral(":/qt/qml/Morvane/fonts/lucide.ttf"));
    // fromRawData makes no copy, so the bytes must outlive the font. Those built into the binary
    // do, even though the QResource object ends with this function. A compressed resource has no
    // ready bytes to point at and is unpacked into a buffer of its own.
    const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size()))
        : resource.uncompressedData();
    // An invalid resource, data the font database refuses and a font without families all end in
    // the warning below; the fixed name returned there still gives the theme a family to ask for.
    const int id = resource.isValid() ? QFontDatabase::addApplicationFontFromData(data) : -1;
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty()) {
        qCWarning(lcUi) << "[AppTheme] icon font missing from the resources";
        return QStringLiteral("lucide");
    }
    return families.constFirst();
}

QColor c(quint32 v) { return theme::argb(v); }

// The soft three-layer card shadow of the light mode.
QVariantList lightCardShadow()
{
    // The numbers after the colour are x, y, blur and spread; the first layer leaves the spread at
    // its default.
    return {AppTheme::shadow(0x03000000, 0, 1, 4), AppTheme::shadow(0x04000000, 0, 4, 16, -2),
            AppTheme::shadow(0x02000000, 0, 10, 32, -4)};
}

} // namespace

// Fills a table from names to values for one mode. AppTheme makes one for each mode up front, so a
// mode change does not have to build a table again. Values are colours, numbers or names of text
// roles.
ComponentTheme::ComponentTheme(bool dark, QObject* parent)
    : QObject(parent)
    , m_dark(dark)
{
    // The dark value comes first. Unlike AppTheme::pick, this one does not mix: the result is one
    // of the two constants, fixed when the table is filled.
    auto pick = [dark](quint32 d, quint32 l) { return QVariant::fromValue(c(dark ? d : l)); };
    const QColor accent = c(0xFFD97548);
    // An entry made without pick() and without a test of dark is the same in both modes. Names
    // ending in "Style" hold a role of the type scale, such as "headlineMedium", not a font.
    m_values = {
        // colour scheme
        {QStringLiteral("primary"), QVariant::fromValue(c(0xFF3D4A94))},
        {QStringLiteral("onPrimary"), QVariant::fromValue(c(0xFFF5F8FA))},
        {QStringLiteral("secondary"), QVariant::fromValue(c(0xFF6A3D94))},
        {QStringLiteral("onSecondary"), QVariant::fromValue(c(0xFF000000))},
        {QStringLiteral("error"), QVariant::fromValue(c(0xFFE53E3E))},
        {QStringLiteral("onError"), pick(0xFF000000, 0xFFFFFFFF)},
        {QStringLiteral("surface"), pick(0xFF1E1E1E, 0xFFF5F1E8)},
        {QStringLiteral("onSurface"), pick(0xFFB8B8B8, 0xFF1A1A1A)},
        {QStringLiteral("background"), pick(0xFF121212, 0xFFFFFFFF)},
        {QStringLiteral("onBackground"), pick(0xFFFFFFFF, 0xFF000000)},
        // app bar
        {QStringLiteral("appBarBackground"), pick(0xFF1E1E1E, 0xFFF5F1E8)},
        {QStringLiteral("appBarForeground"), pick(0xFFB8B8B8, 0xFF1A1A1A)},
        {QStringLiteral("appBarTitle"), pick(0xFFB8B8B8, 0xFF1A1A1A)},
        {QStringLiteral("appBarTitleStyle"), QStringLiteral("headlineMedium")},
        {QStringLiteral("appBarElevation"), 0},
        {QStringLiteral("appBarScrolledElevation"), 1},
        // card
        {QStringLiteral("cardColor"), pick(0xFF2D2D2D, 0xFFFAF8F4)},
        {QStringLiteral("cardBorder"), pick(0xFF3C3C3C, 0xFFEAE7E2)},
        {QStringLiteral("cardShadow"), QVariant::fromValue(c(0x0F000000))},
        {QStringLiteral("cardRadius"), 8},
        {QStringLiteral("cardBorderWidth"), 1},
        {QStringLiteral("cardElevation"), 2},
        // elevated button (both modes)
        {QStringLiteral("elevatedButtonBackground"), QVariant::fromValue(c(0xFF3D4A94))},
        {QStringLiteral("elevatedButtonContent"), QVariant::fromValue(c(0xFFF5F8FA))},
        {QStringLiteral("elevatedButtonRadius"), 6},
        {QStringLiteral("elevatedButtonElevation"), 2},
        {QStringLiteral("elevatedButtonShadow"), QVariant::fromValue(c(0x14000000))},
        {QStringLiteral("elevatedButtonPaddingH"), 24},
        {QStringLiteral("elevatedButtonPaddingV"), 16},
        {QStringLiteral("elevatedButtonFontSize"), 16},
        {QStringLiteral("elevatedButtonFontWeight"), 600},
        // text field
        {QStringLiteral("textFieldFill"), pick(0xFF282828, 0xFFF3F0EA)},
        {QStringLiteral("textFieldBorder"), pick(0xFF3C3C3C, 0xFFEAE7E2)},
        {QStringLiteral("textFieldFocusedBorder"), QVariant::fromValue(accent)},
        {QStringLiteral("textFieldLabel"), pick(0xFF909090, 0xFF555B64)},
        {QStringLiteral("textFieldRadius"), 6},
        {QStringLiteral("textFieldBorderWidth"), 1},
        {QStringLiteral("textFieldFocusedBorderWidth"), 2},
        {QStringLiteral("textFieldPaddingH"), 16},
        {QStringLiteral("textFieldPaddingV"), 12},
        {QStringLiteral("textFieldLabelStyle"), QStringLiteral("bodyMedium")},
        // text selection
        {QStringLiteral("cursorColor"), QVariant::fromValue(accent)},
        {QStringLiteral("selectionBackground"), QVariant::fromValue(theme::withOpacity(accent, dark ? 0.30 : 0.22))},
        // chip
        {QStringLiteral("chipBackground"), pick(0xFF282828, 0xFFF3F0EA)},
        {QStringLiteral("chipSelected"), QVariant::fromValue(theme::withOpacity(c(0xFF3D4A94), dark ? 0.15 : 0.08))},
        {QStringLiteral("chipBorder"), pick(0xFF3C3C3C, 0x0A000000)},
        {QStringLiteral("chipLabel"), pick(0xFFB8B8B8, 0xFF1A1A1A)},
        {QStringLiteral("chipSecondaryLabel"), pick(0xFF909090, 0xFF555B64)},
        {QStringLiteral("chipLabelStyle"), QStringLiteral("labelMedium")},
        {QStringLiteral("chipBorderWidth"), 0.5},
        {QStringLiteral("chipRadius"), 8},
        {QStringLiteral("chipPaddingH"), 12},
        {QStringLiteral("chipPaddingV"), 8},
        {QStringLiteral("chipElevation"), 0},
        // bottom sheet
        {QStringLiteral("bottomSheetBackground"), pick(0xFF2D2D2D, 0xFFFAF8F4)},
        {QStringLiteral("bottomSheetTopRadius"), 20},
        {QStringLiteral("bottomSheetBottomRadius"), 0},
        {QStringLiteral("bottomSheetElevation"), 0},
        // popup menu
        {QStringLiteral("popupMenuColor"), pick(0xFF2D2D2D, 0xFFFAF8F4)},
        {QStringLiteral("popupMenuBorder"), pick(0x30FFFFFF, 0x20000000)},
        {QStringLiteral("popupMenuShadow"), pick(0x30000000, 0x18000000)},
        {QStringLiteral("popupMenuRadius"), 8},
        {QStringLiteral("popupMenuBorderWidth"), 0.5},
        {QStringLiteral("popupMenuElevation"), 8},
        // date picker
        {QStringLiteral("datePickerBackground"), pick(0xFF2D2D2D, 0xFFFAF8F4)},
        {QStringLiteral("datePickerHeaderForeground"), pick(0xFFB8B8B8, 0xFF1A1A1A)},
        {QStringLiteral("datePickerBorder"), pick(0x66FFFFFF, 0x4D000000)},
        {QStringLiteral("datePickerBorderWidth"), 1},
        {QStringLiteral("datePickerRadius"), 12},
        {QStringLiteral("datePickerElevation"), 8},
        {QStringLiteral("datePickerShadow"), pick(0x30000000, 0x18000000)},
        {QStringLiteral("datePickerWeekday"), pick(0xFF909090, 0xFF555B64)},
        {QStringLiteral("datePickerDay"), pick(0xFFB8B8B8, 0xFF1A1A1A)},
        {QStringLiteral("datePickerSelectedDay"), QVariant::fromValue(c(0xFFFFFFFF))},
        {QStringLiteral("datePickerSelectedBackground"), QVariant::fromValue(accent)},
        {QStringLiteral("datePickerToday"), QVariant::fromValue(accent)},
        {QStringLiteral("datePickerTodayBorder"), QVariant::fromValue(accent)},
        {QStringLiteral("datePickerTodayBorderWidth"), 1},
        {QStringLiteral("datePickerTodayBackground"), QVariant::fromValue(theme::withOpacity(accent, dark ? 0.12 : 0.08))},
        {QStringLiteral("datePickerRangeBackground"), QVariant::fromValue(theme::withOpacity(accent, dark ? 0.18 : 0.12))},
        {QStringLiteral("datePickerCancel"), pick(0xFF909090, 0xFF555B64)},
        {QStringLiteral("datePickerConfirm"), QVariant::fromValue(accent)},
    };
    // The light theme leaves dialogs, the page background and dividers to the toolkit.
    if (dark) {
        // These names exist in the dark table only, so a reader must be ready to find no value for
        // them in the light one.
        m_values.insert(QStringLiteral("dialogBackground"), QVariant::fromValue(c(0xFF2D2D2D)));
        m_values.insert(QStringLiteral("dialogTitle"), QVariant::fromValue(c(0xFFB8B8B8)));
        m_values.insert(QStringLiteral("dialogContent"), QVariant::fromValue(c(0xFF909090)));
        m_values.insert(QStringLiteral("dialogRadius"), 8);
        m_values.insert(QStringLiteral("dialogTitleStyle"), QStringLiteral("headlineSmall"));
        m_values.insert(QStringLiteral("dialogContentStyle"), QStringLiteral("bodyMedium"));
        m_values.insert(QStringLiteral("pageBackground"), QVariant::fromValue(c(0xFF1E1E1E)));
        m_values.insert(QStringLiteral("dividerColor"), QVariant::fromValue(c(0xFF3C3C3C)));
    }
}

AppTheme::AppTheme()
{
    installFontFallbacks();
    // The static makes the first theme load the font; later themes only copy the family name.
    static const QString iconFamily = loadIconFont();
    m_iconFamily = iconFamily;
    // Both tables are children of this object and are deleted with it.
    m_light = new ComponentTheme(false, this);
    m_darkTheme = new ComponentTheme(true, this);
}

AppTheme& AppTheme::of(AppServices& services)
{
    // Making the theme adds the app's fonts, which loads the platform's font configuration
    // unless it is loaded already: where a thread loads it while the process starts, the theme
    // waits for it instead of loading it a second time beside it.
    services.awaitFonts();
    return services.made<RootMade<AppTheme>>().object;
}

AppTheme* AppTheme::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<AppTheme>(engine); }

void AppTheme::setDark(bool dark)
{
    // Stopped before anything else, since a running animation would go on moving m_blend after the
    // jump.
    if (m_animation) m_animation->stop();
    const double blend = dark ? 1.0 : 0.0;
    // Both must match. In the middle of a change to dark, m_dark is already true while the blend
    // may be 0.4, and the jump to 1.0 is still due.
    if (m_dark == dark && m_blend == blend) return;
    m_dark = dark;
    m_blend = blend;
    Q_EMIT modeChanged();
}

void AppTheme::animateToDark(bool dark)
{
    // m_dark is the target, not what is on screen, so repeating the target of a running change
    // leaves that change running.
    if (m_dark == dark) return;
    m_dark = dark;
    // Made at the first animated change and then reused, so the handler is connected once and a
    // step does not announce itself several times.
    if (!m_animation) {
        m_animation = new QVariantAnimation(this);
        m_animation->setDuration(kThemeChangeMs);
        m_animation->setEasingCurve(QEasingCurve::Linear);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_blend = value.toDouble();
            Q_EMIT modeChanged();
        });
    }
    m_animation->stop();
    // A change during a change starts from wherever the colours are.
    m_animation->setStartValue(m_blend);
    // Turned round at a blend of 0.4, the way back runs from 0.4 to 0.0 and still takes the full
    // kThemeChangeMs.
    m_animation->setEndValue(dark ? 1.0 : 0.0);
    // Sent before the first step because m_dark has already flipped: what depends on the mode
    // alone switches now, while mixed colours are still where they were.
    Q_EMIT modeChanged();
    m_animation->start();
}

QColor AppTheme::pick(quint32 dark, quint32 light) const
{
    // At both ends the exact constant is returned, with no rounding involved, and a blend outside
    // 0 to 1 counts as the nearer end.
    if (m_blend <= 0.0) return theme::argb(light);
    if (m_blend >= 1.0) return theme::argb(dark);
    const QColor a = theme::argb(light);
    const QColor b = theme::argb(dark);
    // Each channel, alpha included, is mixed on its own from light to dark. A light 245 and a dark
    // 30 at a blend of 0.5 give 245 - 107.5 = 137.5, rounded to 138.
    const auto mix = [t = m_blend](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()), mix(a.alpha(), b.alpha()));
}

QColor AppTheme::pickFor(bool dark, quint32 darkValue, quint32 lightValue) const
{
    // Only the current mode takes part in a running change. Asked for the other mode, this gives
    // that mode's plain colour whatever the blend is.
    if (dark == m_dark) return pick(darkValue, lightValue);
    return theme::argb(dark ? darkValue : lightValue);
}

bool AppTheme::resolveDark(int themeMode, bool systemDark)
{
    // A number that is none of the known modes matches no case and follows the system, as System
    // does.
    switch (static_cast<ThemeProvider::ThemeMode>(themeMode)) {
    case ThemeProvider::ThemeMode::Light: return false;
    case ThemeProvider::ThemeMode::Dark: return true;
    case ThemeProvider::ThemeMode::System: break;
    }
    return systemDark;
}

bool AppTheme::systemPrefersDark()
{
    // Qt 6.4 has no colour-scheme hint; a dark platform palette has light text on a dark window.
    const QPalette palette = QGuiApplication::palette();
    // The two are compared with each other, not with a fixed threshold; equal lightness counts as
    // light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void AppTheme::followThemeProvider(ThemeProvider* provider)
{
    if (m_followed == provider) return;
    // Drops every connection from the former provider to this object, so its later mode changes no
    // longer reach the theme.
    if (m_followed) disconnect(m_followed, nullptr, this, nullptr);
    m_followed = provider;
    // Null ends the following and leaves the mode as it is. An event filter installed earlier
    // stays, but applyFollowedMode returns at once while nothing is followed.
    if (!provider) return;
    connect(provider, &ThemeProvider::themeModeChanged, this, [this] { applyFollowedMode(true); });
    // One filter serves all providers that come after. Without an application object the flag
    // stays false, so following another provider later tries again.
    if (!m_watchingPalette && QCoreApplication::instance()) {
        m_watchingPalette = true;
        QCoreApplication::instance()->installEventFilter(this);
    }
    // The first mode is set in one step, with no fade from whatever the theme showed before; later
    // changes are animated.
    applyFollowedMode(false);
}

void AppTheme::applyFollowedMode(bool animate)
{
    if (!m_followed) return;
    // The palette matters only while the provider leaves the choice to the system. With light or
    // dark chosen, a palette change gives the same mode again and animateToDark returns without
    // doing anything.
    const bool dark = resolveDark(int(m_followed->themeMode()), systemPrefersDark());
    if (animate) animateToDark(dark);
    else setDark(dark);
}

bool AppTheme::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object also sees events meant for other objects, so the receiver
    // is checked as well as the type. The event is passed on, not swallowed.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        applyFollowedMode(true);
    return QObject::eventFilter(watched, event);
}

void AppTheme::setTextScale(double scale)
{
    // Zero or a negative scale becomes 1.0, not the platform's scale. Once set here, the platform
    // is not asked, since textScale() looks there only while no scale is held. Fonts already
    // handed out keep their size.
    m_textScale = scale > 0 ? scale : 1.0;
}

double AppTheme::textScale() const
{
    // Taken from the platform before the first font is made, so every page gets it.
    if (!m_textScale) m_textScale = AppRoot::clampTextScale(AppRoot::platformTextScale());
    // The value is held from here on, so a later change of the platform's scale shows only through
    // setTextScale.
    return *m_textScale;
}

QFont AppTheme::font(qreal pixelSize, int weight, qreal letterSpacing) const
{
    QFont f(fontFamily());
    // QFont takes whole pixel sizes above zero, hence the rounding and the lower bound of 1: 15 at
    // a scale of 1.3 is 19.5 and becomes 20.
    f.setPixelSize(qMax(1, qRound(pixelSize * textScale())));
    f.setWeight(static_cast<QFont::Weight>(qBound(100, weight, 900)));
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

QList<QFont> AppTheme::firstPageFonts() const
{
    struct Face {
        int size;
        int weight; // 0: the icon font
    };
    // Taken from the engines those pages make; a font missing here is only made later.
    static constexpr Face faces[] = {{16, 0},   {12, 400}, {14, 0},   {12, 600}, {14, 600}, {13, 400}, {15, 600},
                                     {11, 400}, {14, 400}, {18, 0},   {17, 600}, {12, 500}, {16, 400}, {20, 0},
                                     {14, 500}, {16, 700}, {10, 700}, {16, 500}, {13, 500}, {11, 600}, {20, 400},
                                     {28, 0},   {15, 400}, {10, 300}, {22, 700}};
    QList<QFont> fonts;
    for (const Face& face : faces) {
        // font() raises a weight to at least 100, so 0 can never mean a text face and is free to
        // mark the icon font.
        if (face.weight > 0) {
            // Made through font(), so the family and the text scale are the same as for fonts
            // asked for one at a time.
            fonts << font(face.size, face.weight);
            continue;
        }
        QFont icon(m_iconFamily);
        icon.setPixelSize(face.size); // icons keep their size under the text scale
        fonts << icon;
    }
    return fonts;
}

QFont AppTheme::textStyle(const QString& role) const
{
    const auto it = typeScale().constFind(role);
    // An unknown role gets bodyMedium, 16 pixels at weight 400 before scaling, rather than an
    // empty font.
    const Style s = it == typeScale().constEnd() ? typeScale().value(QStringLiteral("bodyMedium")) : *it;
    return font(s.size, s.weight, s.letterSpacing);
}

qreal AppTheme::lineHeight(const QString& role)
{
    const auto it = typeScale().constFind(role);
    // 1.55 is the line height of bodyMedium written out. It has to follow that row, or an unknown
    // role gets a font and a line height that do not belong together.
    return it == typeScale().constEnd() ? 1.55 : it->lineHeight;
}

QVariantMap AppTheme::lineHeights() const
{
    QVariantMap out;
    // The map carries no fallback: a role unknown here is simply missing, where lineHeight() would
    // give 1.55.
    for (auto it = typeScale().constBegin(); it != typeScale().constEnd(); ++it) out.insert(it.key(), it->lineHeight);
    return out;
}

// The mode comes from the caller and nothing is mixed, so the result is one of the two constants
// even during an animated change. Roles not named here, unknown ones included, get the colour of
// the last line.
QColor AppTheme::textColor(const QString& role, bool dark)
{
    if (role == QLatin1String("labelSmall")) return c(dark ? 0xFF707070 : 0xFF7D8590);
    if (role == QLatin1String("bodySmall") || role == QLatin1String("labelLarge") || role == QLatin1String("labelMedium"))
        return c(dark ? 0xFF909090 : 0xFF555B64);
    return c(dark ? 0xFFB8B8B8 : 0xFF1A1A1A);
}

QColor AppTheme::toneColor(int tone)
{
    switch (tone) {
    case 0: return c(0xFFD9534F); // critical
    case 1: return c(0xFFD97548); // warning
    case 2: return c(0xFF2D8B3D); // success
    case 3: return c(0xFF0078D4); // info
    default: return c(0xFFD97548); // neutral: the accent
    }
}

QColor AppTheme::toastVariantColor(int variant)
{
    // The numbering differs from that of toneColor: the blue is 2 here and 3 there, so the two
    // kinds of number must not be exchanged. Numbers outside 1 to 3 get the default.
    switch (variant) {
    case 1: return c(0xFFE53E3E);
    case 2: return c(0xFF0078D4);
    case 3: return c(0xFFCA5D00);
    default: return c(0xFF0F7B0F);
    }
}

// A shadow travels as a plain map, which QML sees as an object with these names as its properties;
// renaming a key breaks whatever reads it.
QVariantMap AppTheme::shadow(quint32 color, qreal x, qreal y, qreal blur, qreal spread)
{
    return {{QStringLiteral("color"), QVariant::fromValue(c(color))},
            {QStringLiteral("x"), x},
            {QStringLiteral("y"), y},
            {QStringLiteral("blur"), blur},
            {QStringLiteral("spread"), spread}};
}

QVariantList AppTheme::elevationShadow(int elevation)
{
    // Only 1 and 2 have a shadow. Zero, negative numbers and anything above 2 give an empty list,
    // so a larger number does not mean a deeper shadow.
    if (elevation == 1) return {shadow(0x0D000000, 0, 1, 6)};
    if (elevation == 2) return {shadow(0x17000000, 0, 3, 14)};
    return {};
}

QVariantList AppTheme::shadowThemed() const
{
    // Decided by m_dark and not by the blend, so in an animated change the shadow comes or goes at
    // the start instead of fading.
    if (m_dark) return {};
    return lightCardShadow();
}

QVariantList AppTheme::shadowThemedMd() const
{
    // Dark mode keeps one layer here, unlike shadowThemed and bottomSheetShadow, which give none.
    if (m_dark) return {shadow(0x20000000, 0, 2, 8)};
    return {shadow(0x06000000, 0, 2, 8, -2), shadow(0x08000000, 0, 10, 28, -4), shadow(0x04000000, 0, 20, 48, -8)};
}

QVariantList AppTheme::bottomSheetShadow() const
{
    if (m_dark) return {};
    // The negative y moves the shadow up, past the sheet's top edge.
    return {shadow(0x0A000000, 0, -4, 16)};
}

QVariantMap AppTheme::decoration(const QColor& color, const QColor& borderColor, qreal borderWidth, qreal topRadius,
                                 qreal bottomRadius, const QVariantList& shadow)
{
    // Corners are set in pairs: a top radius of 20 with a bottom radius of 0 rounds only the upper
    // two.
    return {{QStringLiteral("color"), QVariant::fromValue(color)},
            {QStringLiteral("borderColor"), QVariant::fromValue(borderColor)},
            {QStringLiteral("borderWidth"), borderWidth},
            {QStringLiteral("topLeftRadius"), topRadius},
            {QStringLiteral("topRightRadius"), topRadius},
            {QStringLiteral("bottomLeftRadius"), bottomRadius},
            {QStringLiteral("bottomRightRadius"), bottomRadius},
            {QStringLiteral("shadow"), shadow}};
}

QVariantMap AppTheme::cleanCardDecorationThemed(const QVariantMap& options, bool dark) const
{
    // An option counts only when it is present and converts to a valid colour. A missing key, a
    // null or an unreadable colour name gives the fallback instead of an invalid colour.
    const auto colour = [&options](const char* key, const QColor& fallback) {
        const QVariant v = options.value(QLatin1String(key));
        const QColor given = v.value<QColor>();
        return v.isValid() && given.isValid() ? given : fallback;
    };
    const QColor fill = colour("backgroundColor", pickFor(dark, 0xFF2D2D2Du, 0xFFFAF8F4u));
    // The neutral border with its opacity replaced by 30 %.
    const QColor border = colour("borderColor", pickFor(dark, 0x4DFFFFFFu, 0x4D000000u));
    const QVariant radiusOption = options.value(QStringLiteral("borderRadius"));
    // A radius of 0 is kept and gives square corners; only a missing option means 16.
    const qreal radius = radiusOption.isValid() ? radiusOption.toReal() : 16;
    const QVariant shadowOption = options.value(QStringLiteral("shadow"));
    QVariantList shadow;
    // A given list is taken as it is, also an empty one, which is how a light card is asked to
    // have no shadow. A missing or null option means the default: three layers in light mode, none
    // in dark.
    if (shadowOption.isValid() && !shadowOption.isNull()) shadow = shadowOption.toList();
    else if (!dark) shadow = lightCardShadow();
    return decoration(fill, border, 0.5, radius, radius, shadow);
}

QVariantList AppTheme::cleanCardShadowThemed() const { return isDark() ? QVariantList{} : lightCardShadow(); }

QVariantMap AppTheme::cleanCardDecoration()
{
    // Takes no mode, so it looks the same in both. Fill and border are the success green of
    // toneColor at alpha 0x0A, about 4 %, and 0x1F, about 12 %.
    return decoration(c(0x0A2D8B3D), c(0x1F2D8B3D), 0.5, 16, 16, lightCardShadow());
}

// Also the same in both modes: fill, border, width and radius repeat the light chip entries of
// ComponentTheme and have to be changed together with them.
QVariantMap AppTheme::chipDecoration() { return decoration(c(0xFFF3F0EA), c(0x0A000000), 0.5, 8, 8, {}); }

QVariantMap AppTheme::bottomSheetDecorationThemed() const
{
    // The border is fully transparent and has no width. The top radius of 20 repeats
    // bottomSheetTopRadius in the component table.
    return decoration(bgCard(), c(0x00000000), 0, 20, 0, bottomSheetShadow());
}

QColor AppTheme::platformColor(const QString& platform)
{
    // Lower-cased first, so "YouTube" and "youtube" match alike. A name not listed gets the
    // primary colour of the scheme.
    const QString key = platform.toLower();
    if (key == QLatin1String("twitter")) return theme::argb(0xFF1DA1F2u);
    if (key == QLatin1String("instagram")) return theme::argb(0xFFE4405Fu);
    if (key == QLatin1String("facebook")) return theme::argb(0xFF1877F2u);
    if (key == QLatin1String("linkedin")) return theme::argb(0xFF0A66C2u);
    if (key == QLatin1String("youtube")) return theme::argb(0xFFFF0000u);
    return theme::argb(0xFF3D4A94u);
}

QColor AppTheme::providerLogoColor(const QString& provider)
{
    static const QHash<QString, quint32> colours{
        {QStringLiteral("twitter"), 0xFF000000u},   {QStringLiteral("linkedin"), 0xFF0A66C2u},
        {QStringLiteral("linkedinCommunity"), 0xFF0A66C2u}, {QStringLiteral("facebook"), 0xFF0866FFu},
        {QStringLiteral("instagram"), 0xFFE1306Cu}, {QStringLiteral("youtube"), 0xFFFF0000u},
        {QStringLiteral("tiktok"), 0xFF000000u},    {QStringLiteral("whatsapp"), 0xFF25D366u},
        {QStringLiteral("reddit"), 0xFFFF4500u},    {QStringLiteral("snapchat"), 0xFFFFFC00u},
        {QStringLiteral("google"), 0xFF4285F4u},
    };
    const auto it = colours.constFind(provider);
    return it == colours.constEnd() ? QColor() : theme::argb(*it);
}
