#pragma once

#include "theme/theme_math.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AppServices;
class QQmlEngine;
class QJSEngine;
class QVariantAnimation;
class ThemeProvider;
template <class T>
struct RootMade;

// The toolkit-level look of one mode: colour scheme slots and the values of the stock
// components (app bar, card, text field, chip, sheet, dialog, popup menu, date picker).
// Built once per mode; read-only.
class ComponentTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Read AppTheme.lightTheme, AppTheme.darkTheme or AppTheme.current")
    Q_PROPERTY(bool dark READ dark CONSTANT)
    Q_PROPERTY(QVariantMap values READ values CONSTANT)
public:
    explicit ComponentTheme(bool dark, QObject* parent = nullptr);
    bool dark() const { return m_dark; }
    QVariantMap values() const { return m_values; }
    QColor color(const QString& key) const { return m_values.value(key).value<QColor>(); }

private:
    bool m_dark;
    QVariantMap m_values;
};

// Every colour, gradient stop, shadow, radius and text style of the app, in a light and a
// dark form. Nothing keeps a colour: every binding reads a property here, and all themed
// properties notify on a mode change, so switching the mode repaints everything. Each
// composition root has its own, with its own mode and text scale.
//
// The helpers that take arguments (subtleOverlay, accentAdapted, ...) also take the mode, so
// that a QML binding reading `AppTheme.isDark` for the argument re-evaluates on a mode change:
//     color: AppTheme.subtleOverlay(0.08, AppTheme.isDark)
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDark WRITE setDark NOTIFY modeChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily READ iconFontFamily CONSTANT)
    Q_PROPERTY(QVariantList shadowThemed READ shadowThemed NOTIFY modeChanged)
    Q_PROPERTY(QVariantList shadowThemedMd READ shadowThemedMd NOTIFY modeChanged)
    // The clean card's own shadow: the light card shadow, none in the dark mode.
    Q_PROPERTY(QVariantList cleanCardShadowThemed READ cleanCardShadowThemed NOTIFY modeChanged)
    Q_PROPERTY(QVariantList bottomSheetShadow READ bottomSheetShadow NOTIFY modeChanged)
    Q_PROPERTY(QVariantList cleanButtonShadow READ cleanButtonShadow CONSTANT)
    // The standard ease-out curve, cubic (0, 0, 0.58, 1), as an `easing.bezierCurve` list.
    Q_PROPERTY(QVariantList easeOutCurve READ easeOutCurve CONSTANT)
    Q_PROPERTY(QVariantList popupMenuShadow READ popupMenuShadow NOTIFY modeChanged)
    // Ready-made box decorations: { color, borderColor, borderWidth, topLeftRadius,
    // topRightRadius, bottomLeftRadius, bottomRightRadius, shadow } (DecoratedBox draws one).
    Q_PROPERTY(QVariantMap cleanCardDecoration READ cleanCardDecoration CONSTANT)
    Q_PROPERTY(QVariantMap chipDecoration READ chipDecoration CONSTANT)
    Q_PROPERTY(QVariantMap bottomSheetDecorationThemed READ bottomSheetDecorationThemed NOTIFY modeChanged)
    Q_PROPERTY(ComponentTheme* lightTheme READ lightTheme CONSTANT)
    Q_PROPERTY(ComponentTheme* darkTheme READ darkTheme CONSTANT)
    Q_PROPERTY(ComponentTheme* current READ current NOTIFY modeChanged)
    // Type scale.
    Q_PROPERTY(QFont displayLarge READ displayLarge CONSTANT)
    Q_PROPERTY(QFont displayMedium READ displayMedium CONSTANT)
    Q_PROPERTY(QFont displaySmall READ displaySmall CONSTANT)
    Q_PROPERTY(QFont headlineLarge READ headlineLarge CONSTANT)
    Q_PROPERTY(QFont headlineMedium READ headlineMedium CONSTANT)
    Q_PROPERTY(QFont headlineSmall READ headlineSmall CONSTANT)
    Q_PROPERTY(QFont bodyLarge READ bodyLarge CONSTANT)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium CONSTANT)
    Q_PROPERTY(QFont bodySmall READ bodySmall CONSTANT)
    Q_PROPERTY(QFont labelLarge READ labelLarge CONSTANT)
    Q_PROPERTY(QFont labelMedium READ labelMedium CONSTANT)
    Q_PROPERTY(QFont labelSmall READ labelSmall CONSTANT)
    Q_PROPERTY(QFont sectionLabel READ sectionLabel CONSTANT)
    // Line heights (multiples of the font size) of the styles above, by role name.
    Q_PROPERTY(QVariantMap lineHeights READ lineHeights CONSTANT)
    // Palette.
    Q_PROPERTY(QColor txtPrimary READ txtPrimary NOTIFY modeChanged)
    Q_PROPERTY(QColor txtSecondary READ txtSecondary NOTIFY modeChanged)
    Q_PROPERTY(QColor txtTertiary READ txtTertiary NOTIFY modeChanged)
    Q_PROPERTY(QColor txtMuted READ txtMuted NOTIFY modeChanged)
    Q_PROPERTY(QColor bg READ bg NOTIFY modeChanged)
    Q_PROPERTY(QColor bgCard READ bgCard NOTIFY modeChanged)
    Q_PROPERTY(QColor bgSecondary READ bgSecondary NOTIFY modeChanged)
    Q_PROPERTY(QColor bgTertiary READ bgTertiary NOTIFY modeChanged)
    Q_PROPERTY(QColor bdrNeutral READ bdrNeutral NOTIFY modeChanged)
    Q_PROPERTY(QColor bdrLight READ bdrLight NOTIFY modeChanged)
    Q_PROPERTY(QColor bdrMedium READ bdrMedium NOTIFY modeChanged)
    Q_PROPERTY(QColor bdrStrong READ bdrStrong NOTIFY modeChanged)
    Q_PROPERTY(QColor bdrHairline READ bdrHairline NOTIFY modeChanged)
    Q_PROPERTY(QColor dividerClr READ dividerClr NOTIFY modeChanged)
    Q_PROPERTY(QColor shimmerBg READ shimmerBg NOTIFY modeChanged)
    Q_PROPERTY(QColor shimmerHl READ shimmerHl NOTIFY modeChanged)
    Q_PROPERTY(QColor warningClr READ warningClr NOTIFY modeChanged)
    Q_PROPERTY(QColor warningBg READ warningBg NOTIFY modeChanged)
    Q_PROPERTY(QColor successClr READ successClr NOTIFY modeChanged)
    Q_PROPERTY(QColor successBg READ successBg NOTIFY modeChanged)
    Q_PROPERTY(QColor errorBg READ errorBg NOTIFY modeChanged)
    Q_PROPERTY(QColor infoClr READ infoClr NOTIFY modeChanged)
    Q_PROPERTY(QColor infoBg READ infoBg NOTIFY modeChanged)
    Q_PROPERTY(QColor warmBorderSubtleClr READ warmBorderSubtleClr NOTIFY modeChanged)
    Q_PROPERTY(QColor warmTextNearBlackClr READ warmTextNearBlackClr NOTIFY modeChanged)
    Q_PROPERTY(QColor warmTextBodyClr READ warmTextBodyClr NOTIFY modeChanged)
    Q_PROPERTY(QColor warmTextMutedClr READ warmTextMutedClr NOTIFY modeChanged)
    Q_PROPERTY(QColor warmSurfaceClr READ warmSurfaceClr NOTIFY modeChanged)
    Q_PROPERTY(QColor warmSurfaceMutedClr READ warmSurfaceMutedClr NOTIFY modeChanged)
    Q_PROPERTY(QColor sidebarBackground READ sidebarBackground NOTIFY modeChanged)
    Q_PROPERTY(QColor sidebarBorderColor READ sidebarBorderColor NOTIFY modeChanged)
    Q_PROPERTY(QColor panelSurface READ panelSurface NOTIFY modeChanged)
    Q_PROPERTY(QColor chatBubbleUser READ chatBubbleUser NOTIFY modeChanged)
    Q_PROPERTY(QColor documentCanvas READ documentCanvas NOTIFY modeChanged)
    Q_PROPERTY(QColor documentGridLine READ documentGridLine NOTIFY modeChanged)
    Q_PROPERTY(QColor hitlHeaderColor READ hitlHeaderColor NOTIFY modeChanged)
    Q_PROPERTY(QColor hitlBorderColor READ hitlBorderColor NOTIFY modeChanged)
    Q_PROPERTY(QColor hitlSeparatorColor READ hitlSeparatorColor NOTIFY modeChanged)
    Q_PROPERTY(QColor hitlCardBg READ hitlCardBg NOTIFY modeChanged)
    Q_PROPERTY(QColor avatarFg READ avatarFg NOTIFY modeChanged)
    Q_PROPERTY(QColor avatarBg READ avatarBg NOTIFY modeChanged)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentDeep READ accentDeep CONSTANT)
    // The digests' brief: the indigo and violet of its gradient, and its shadow (the indigo at 30 %).
    Q_PROPERTY(QColor briefIndigo READ briefIndigo CONSTANT)
    Q_PROPERTY(QColor briefViolet READ briefViolet CONSTANT)
    Q_PROPERTY(QColor briefShadow READ briefShadow CONSTANT)
    Q_PROPERTY(QVariantList briefCardShadow READ briefCardShadow CONSTANT)
    Q_PROPERTY(QColor schemePrimary READ schemePrimary CONSTANT)
    Q_PROPERTY(QColor schemeOnPrimary READ schemeOnPrimary CONSTANT)
    Q_PROPERTY(QColor schemeSecondary READ schemeSecondary CONSTANT)
    // The track of the onboarding setup progress bar.
    Q_PROPERTY(QColor onboardingTrack READ onboardingTrack CONSTANT)
    Q_PROPERTY(QColor schemeError READ schemeError CONSTANT)
    Q_PROPERTY(QColor approvalHeaderLight READ approvalHeaderLight CONSTANT)
    Q_PROPERTY(QColor onAccent READ onAccent CONSTANT)
    Q_PROPERTY(QColor black READ black CONSTANT)
    Q_PROPERTY(QColor white READ white CONSTANT)
    Q_PROPERTY(QColor barrierColor READ barrierColor CONSTANT)
    Q_PROPERTY(QColor sheetScrim READ sheetScrim CONSTANT)
    Q_PROPERTY(QColor primaryPressedOverlay READ primaryPressedOverlay CONSTANT)
    Q_PROPERTY(QColor primaryHoverOverlay READ primaryHoverOverlay CONSTANT)
    Q_PROPERTY(QColor textActionPressed READ textActionPressed CONSTANT)
    Q_PROPERTY(QColor textActionHover READ textActionHover CONSTANT)
    Q_PROPERTY(QColor destructivePressed READ destructivePressed CONSTANT)
    Q_PROPERTY(QColor destructiveHover READ destructiveHover CONSTANT)
    Q_PROPERTY(QColor customMenuDelete READ customMenuDelete CONSTANT)
    Q_PROPERTY(QColor transparent READ transparent CONSTANT)
    // Decision states and the approval pages' own accent.
    Q_PROPERTY(QColor approvedClr READ approvedClr CONSTANT)
    Q_PROPERTY(QColor declinedClr READ declinedClr CONSTANT)
    Q_PROPERTY(QColor approvalAccent READ approvalAccent CONSTANT)
    // Fixed colours the widgets and pages used as literals.
    Q_PROPERTY(QColor infoBlue READ infoBlue CONSTANT)
    Q_PROPERTY(QColor criticalRed READ criticalRed CONSTANT)
    Q_PROPERTY(QColor neutralGrey READ neutralGrey CONSTANT)
    Q_PROPERTY(QColor neutralGreyLight READ neutralGreyLight CONSTANT)
    Q_PROPERTY(QColor fileImageClr READ fileImageClr CONSTANT)
    Q_PROPERTY(QColor fileVideoClr READ fileVideoClr CONSTANT)
    Q_PROPERTY(QColor fileAudioClr READ fileAudioClr CONSTANT)
    Q_PROPERTY(QColor lavender READ lavender CONSTANT)
    // The accent of the vertical (portfolio) onboarding's own entry: "Try the new flow".
    Q_PROPERTY(QColor portfolioAccent READ portfolioAccent CONSTANT)
    Q_PROPERTY(QColor paperLight READ paperLight CONSTANT)
    Q_PROPERTY(QColor faintShadow READ faintShadow CONSTANT)
    // The reply's "Why this matters" and relevance boxes, and a failed attachment's frame: the
    // same in both modes.
    Q_PROPERTY(QColor whyBoxBg READ whyBoxBg CONSTANT)
    Q_PROPERTY(QColor whyBoxBorder READ whyBoxBorder CONSTANT)
    Q_PROPERTY(QColor relevanceBoxBg READ relevanceBoxBg CONSTANT)
    Q_PROPERTY(QColor relevanceBoxBorder READ relevanceBoxBorder CONSTANT)
    Q_PROPERTY(QColor attachmentErrorBorder READ attachmentErrorBorder CONSTANT)
public:
    // The root's theme, made on its first use.
    static AppTheme& of(AppServices& services);
    static AppTheme* create(QQmlEngine* engine, QJSEngine*);

    bool isDark() const { return m_dark; }
    // Switches at once (tests, start-up).
    void setDark(bool dark);
    // Switches over the theme change's 200 ms linear animation: isDark takes the new mode at
    // once, every themed colour blends from the old mode's value to the new one.
    void animateToDark(bool dark);

    static constexpr int kThemeChangeMs = 200;
    // Follows the provider's mode from now on ("system" follows the platform's palette);
    // the mode in force when it starts is taken without animation.
    void followThemeProvider(ThemeProvider* provider);
    static bool resolveDark(int themeMode, bool systemDark);
    static bool systemPrefersDark();
    QVariantAnimation* themeAnimation() const { return m_animation; }
    // 0 = the light values, 1 = the dark values; between them during a theme change.
    double darkBlend() const { return m_blend; }

    // The operating system's text scale (already clamped by the page wrapper) applied to every
    // font the theme makes (the platform's until it is set). Set before the first page is built.
    void setTextScale(double scale);
    double textScale() const;

    static QString fontFamily() { return QStringLiteral("NeueHaasGrotesk"); }
    QString iconFontFamily() const { return m_iconFamily; }

    // A font of the type scale, by role name ("bodyMedium", ...; "sectionLabel").
    Q_INVOKABLE QFont textStyle(const QString& role) const;
    Q_INVOKABLE static qreal lineHeight(const QString& role);
    // A font of the app's family with the given size (logical px), weight (100..900) and
    // letter spacing, for the components whose text sits outside the type scale.
    Q_INVOKABLE QFont font(qreal pixelSize, int weight = 400, qreal letterSpacing = 0) const;
    QVariantMap lineHeights() const;
    // The fonts the first pages (the sign-in page, the shell) lay out, most used first, and
    // the icon font at its common sizes: what is worth making before those pages are built.
    QList<QFont> firstPageFonts() const;

    QFont displayLarge() const { return textStyle(QStringLiteral("displayLarge")); }
    QFont displayMedium() const { return textStyle(QStringLiteral("displayMedium")); }
    QFont displaySmall() const { return textStyle(QStringLiteral("displaySmall")); }
    QFont headlineLarge() const { return textStyle(QStringLiteral("headlineLarge")); }
    QFont headlineMedium() const { return textStyle(QStringLiteral("headlineMedium")); }
    QFont headlineSmall() const { return textStyle(QStringLiteral("headlineSmall")); }
    QFont bodyLarge() const { return textStyle(QStringLiteral("bodyLarge")); }
    QFont bodyMedium() const { return textStyle(QStringLiteral("bodyMedium")); }
    QFont bodySmall() const { return textStyle(QStringLiteral("bodySmall")); }
    QFont labelLarge() const { return textStyle(QStringLiteral("labelLarge")); }
    QFont labelMedium() const { return textStyle(QStringLiteral("labelMedium")); }
    QFont labelSmall() const { return textStyle(QStringLiteral("labelSmall")); }
    QFont sectionLabel() const { return textStyle(QStringLiteral("sectionLabel")); }

    // The text colour the mode's text theme gives a role.
    Q_INVOKABLE static QColor textColor(const QString& role, bool dark);

    Q_INVOKABLE static QColor subtleOverlay(qreal opacity, bool dark) { return theme::subtleOverlay(dark, opacity); }
    Q_INVOKABLE static QColor accentAdapted(const QColor& color, bool dark) { return theme::accentAdapted(dark, color); }
    Q_INVOKABLE static QColor accentBgTint(const QColor& color, bool dark) { return theme::accentBgTint(dark, color); }
    Q_INVOKABLE static QColor accentText(const QColor& color, bool dark) { return theme::accentText(dark, color); }
    Q_INVOKABLE static QColor withOpacity(const QColor& color, qreal opacity) { return theme::withOpacity(color, opacity); }

    // ElegantTone and ToastVariant colours (by enum value).
    Q_INVOKABLE static QColor toneColor(int tone);
    Q_INVOKABLE static QColor toastVariantColor(int variant);
    // ElegantElevation shadows (the same in both modes).
    Q_INVOKABLE static QVariantList elevationShadow(int elevation);
    // A shadow list entry: colour, x, y, blur, spread.
    static QVariantMap shadow(quint32 color, qreal x, qreal y, qreal blur, qreal spread = 0);

    QVariantList shadowThemed() const;
    QVariantList cleanCardShadowThemed() const;
    QVariantList shadowThemedMd() const;
    QVariantList bottomSheetShadow() const;
    static QVariantList easeOutCurve() { return {0.0, 0.0, 0.58, 1.0, 1.0, 1.0}; }
    static QVariantList cleanButtonShadow() { return {shadow(0x04000000, 0, 1, 3), shadow(0x03000000, 0, 2, 8, -1)}; }
    QVariantList popupMenuShadow() const { return m_dark ? QVariantList{} : QVariantList{shadow(0x1F000000, 0, 4, 12)}; }

    // The card surface of the mode: `options` may give backgroundColor, borderColor,
    // borderRadius (16) and shadow (a list; an empty one means no shadow in either mode).
    Q_INVOKABLE QVariantMap cleanCardDecorationThemed(const QVariantMap& options, bool dark) const;
    static QVariantMap cleanCardDecoration();
    static QVariantMap chipDecoration();
    QVariantMap bottomSheetDecorationThemed() const;
    static QVariantMap decoration(const QColor& color, const QColor& borderColor, qreal borderWidth,
                                  qreal topRadius, qreal bottomRadius, const QVariantList& shadow);

    ComponentTheme* lightTheme() const { return m_light; }
    ComponentTheme* darkTheme() const { return m_darkTheme; }
    ComponentTheme* current() const { return m_dark ? m_darkTheme : m_light; }

    QColor txtPrimary() const { return pick(0xFFB8B8B8u, 0xFF1A1A1Au); }
    QColor txtSecondary() const { return pick(0xFF909090u, 0xFF555B64u); }
    QColor txtTertiary() const { return pick(0xFF707070u, 0xFF7D8590u); }
    QColor txtMuted() const { return pick(0xFF5A5A5Au, 0xFFD1D5DBu); }
    QColor bg() const { return pick(0xFF1E1E1Eu, 0xFFF5F1E8u); }
    QColor bgCard() const { return pick(0xFF2D2D2Du, 0xFFFAF8F4u); }
    QColor bgSecondary() const { return pick(0xFF282828u, 0xFFF3F0EAu); }
    QColor bgTertiary() const { return pick(0xFF353535u, 0xFFEDE9E0u); }
    QColor bdrNeutral() const { return pick(0x30FFFFFFu, 0x20000000u); }
    QColor bdrLight() const { return pick(0xFF3C3C3Cu, 0xFFEAE7E2u); }
    QColor bdrMedium() const { return pick(0xFF4A4A4Au, 0xFFDCD8D0u); }
    QColor bdrStrong() const { return pick(0xFF505050u, 0xFFB8B0A4u); }
    QColor bdrHairline() const { return pick(0x4DFFFFFFu, 0x4D000000u); }
    QColor dividerClr() const { return pick(0xFF333333u, 0x1A111827u); }
    QColor shimmerBg() const { return pick(0xFF222222u, 0xFFF5F5F2u); }
    QColor shimmerHl() const { return pick(0xFF363636u, 0xFFFFFFFFu); }
    QColor warningClr() const { return pick(0xFFE8A33Du, 0xFFCA5D00u); }
    QColor warningBg() const { return pick(0xFF2E2518u, 0xFFFFF4E1u); }
    QColor successClr() const { return pick(0xFF34A853u, 0xFF0F7B0Fu); }
    QColor successBg() const { return pick(0xFF1A2E1Au, 0xFFE1F5E1u); }
    QColor errorBg() const { return pick(0xFF2E1A1Au, 0xFFFFE7E8u); }
    QColor infoClr() const { return pick(0xFF4DA3E8u, 0xFF0078D4u); }
    QColor infoBg() const { return pick(0xFF1A2230u, 0xFFE1F5FEu); }
    QColor warmBorderSubtleClr() const { return pick(0xFF3C3C3Cu, 0xFFE8E2DAu); }
    QColor warmTextNearBlackClr() const { return pick(0xFFB8B8B8u, 0xFF2D2923u); }
    QColor warmTextBodyClr() const { return pick(0xFF909090u, 0xFF5C564Eu); }
    QColor warmTextMutedClr() const { return pick(0xFF707070u, 0xFF8C837Au); }
    QColor warmSurfaceClr() const { return pick(0xFF2D2D2Du, 0xFFFCFAF8u); }
    QColor warmSurfaceMutedClr() const { return pick(0xFF282828u, 0xFFFAF7F4u); }
    QColor sidebarBackground() const { return pick(0xFF181818u, 0xFFF0ECE3u); }
    QColor sidebarBorderColor() const { return pick(0xFF3C3C3Cu, 0xFFE4DFD5u); }
    QColor panelSurface() const { return pick(0xFF2D2D2Du, 0xFFE9E3D6u); }
    QColor chatBubbleUser() const { return pick(0xFF333333u, 0xFFE8E2D2u); }
    QColor documentCanvas() const { return pick(0xFF1F1F1Fu, 0xFFFFFFFFu); }
    QColor documentGridLine() const { return pick(0xFF333333u, 0xFFE5E5E5u); }
    QColor hitlHeaderColor() const { return pick(0xD9D97548u, 0xFFBF5A28u); }
    QColor hitlBorderColor() const { return pick(0x40D97548u, 0x59D97548u); }
    QColor hitlSeparatorColor() const { return pick(0x1FD97548u, 0x2ED97548u); }
    QColor hitlCardBg() const { return pick(0xFF2A2420u, 0xFFFDF6F0u); }
    QColor avatarFg() const { return pick(0xFFFFFFFFu, 0xFFD97548u); }
    QColor avatarBg() const { return pick(0x1FFFFFFFu, 0x1FD97548u); }
    QColor accent() const { return theme::argb(0xFFD97548u); }
    QColor accentDeep() const { return theme::argb(0xFFB85C2Eu); }
    QColor briefIndigo() const { return theme::argb(0xFF3D4A94u); }
    QColor briefViolet() const { return theme::argb(0xFF6A3D94u); }
    QColor briefShadow() const { return theme::argb(0x4D3D4A94u); }
    // The player card's soft shadow, in the brief's shadow colour.
    QVariantList briefCardShadow() const { return {shadow(0x4D3D4A94u, 0, 6, 18)}; }
    QColor schemePrimary() const { return theme::argb(0xFF3D4A94u); }
    QColor schemeOnPrimary() const { return theme::argb(0xFFF5F8FAu); }
    QColor schemeSecondary() const { return theme::argb(0xFF6A3D94u); }
    QColor onboardingTrack() const { return theme::argb(0xFFE8E5E0u); }
    QColor schemeError() const { return theme::argb(0xFFE53E3Eu); }
    QColor approvalHeaderLight() const { return theme::argb(0xFFBF5A28u); }
    QColor onAccent() const { return theme::argb(0xFFFFFFFFu); }
    QColor black() const { return theme::argb(0xFF000000u); }
    QColor white() const { return theme::argb(0xFFFFFFFFu); }
    QColor barrierColor() const { return theme::argb(0x8A000000u); }
    QColor sheetScrim() const { return theme::argb(0x08000000u); }
    QColor primaryPressedOverlay() const { return theme::argb(0x2E000000u); }
    QColor primaryHoverOverlay() const { return theme::argb(0x14000000u); }
    QColor textActionPressed() const { return theme::argb(0x266A3D94u); }
    QColor textActionHover() const { return theme::argb(0x1A3D4A94u); }
    QColor destructivePressed() const { return theme::argb(0x1FD85548u); }
    QColor destructiveHover() const { return theme::argb(0x0AD85548u); }
    QColor customMenuDelete() const { return theme::argb(0xFFE53E3Eu); }
    QColor transparent() const { return theme::argb(0x00000000u); }
    QColor approvedClr() const { return theme::argb(0xFF0F7B0Fu); }
    QColor declinedClr() const { return theme::argb(0xFFE53E3Eu); }
    QColor approvalAccent() const { return theme::argb(0xFF3D4A94u); }
    // Fixed colours the widgets and pages used as literals.
    QColor infoBlue() const { return theme::argb(0xFF0078D4u); }
    QColor criticalRed() const { return theme::argb(0xFFD9534Fu); }
    QColor neutralGrey() const { return theme::argb(0xFF9E9E9Eu); }
    QColor neutralGreyLight() const { return theme::argb(0xFFBDBDBDu); }
    QColor fileImageClr() const { return theme::argb(0xFF3B82F6u); }
    QColor fileVideoClr() const { return theme::argb(0xFF8B5CF6u); }
    QColor fileAudioClr() const { return theme::argb(0xFFF97316u); }
    QColor lavender() const { return theme::argb(0xFF8B7BB8u); }
    QColor portfolioAccent() const { return theme::argb(0xFF3D4A94u); }
    QColor paperLight() const { return theme::argb(0xFFFAF8F4u); }
    QColor faintShadow() const { return theme::argb(0x06000000u); }
    QColor whyBoxBg() const { return theme::argb(0x0A2D8B3Du); }
    QColor whyBoxBorder() const { return theme::argb(0x1F2D8B3Du); }
    QColor relevanceBoxBg() const { return theme::argb(0x0A4A7FBFu); }
    QColor relevanceBoxBorder() const { return theme::argb(0x1F4A7FBFu); }
    QColor attachmentErrorBorder() const { return QColor::fromRgbF(0.9f, 0.24f, 0.24f, 0.5f); }
    // A social platform's brand colour by its key in any case; the approval accent for others.
    Q_INVOKABLE static QColor platformColor(const QString& platform);
    // The logo square of an onboarding connect tile by its provider key (exact case); invalid
    // for a provider without a logo colour.
    Q_INVOKABLE static QColor providerLogoColor(const QString& provider);

Q_SIGNALS:
    void modeChanged();

private:
    friend struct RootMade<AppTheme>;
    AppTheme();
    QColor pick(quint32 dark, quint32 light) const;
    // pick() for the mode in force (blended during a change), the fixed value for the other.
    QColor pickFor(bool dark, quint32 darkValue, quint32 lightValue) const;
    void applyFollowedMode(bool animate);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool m_dark = false;
    double m_blend = 0.0;
    QVariantAnimation* m_animation = nullptr;
    QPointer<ThemeProvider> m_followed;
    bool m_watchingPalette = false;
    mutable std::optional<double> m_textScale;
    QString m_iconFamily;
    ComponentTheme* m_light;
    ComponentTheme* m_darkTheme;
};
