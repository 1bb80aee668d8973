#pragma once

// The narrow home's card pager, as its QML reads it: the pages (one per card with something to
// show, in the host's order), the header's text, counter and chevrons, whether the monogram
// breathes, the skeleton page while the first cards compile, the row cap of a page of a given
// height, and the page in view. The carousel plays nothing and loads nothing: what it does to
// the cards goes back to the host through the view's signals.
//
// When the cards shrink below the page in view, the page becomes the last one at once and the
// pager jumps there after the frame (jumpRequested); scroll reports meanwhile are ignored, so
// that the list's own reset does not move the page.
//
// Made by the phone home's controller, which feeds it the cards and their states. It makes each
// page's rich tile when the page first asks for it (tileFor), keeps it while its card is a page,
// feeds it the card and the row cap of the page's height, and deletes it once the card goes.

#include "models/home_widget.h"
#include "features/home/tiles/home_sheet_rules.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

class AppServices;
class RichTileModel;
class ScopeContextViewModel;

class CarouselPagesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The carousel's model makes its pages")
public:
    enum Role { CardIdRole = Qt::UserRole + 1, TitleRole, SubtitleRole, GlyphRole, WidgetColorRole, TileRole,
                HomeWidgetRole, RefreshingRole, DismissingRole, HasVisualRole, HasSuggestionsRole };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_cards.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The same ids in the same order update in place; any other list resets the pages.
    // Returns whether it reset.
    bool setCards(const QList<HomeWidget>& cards, const QSet<QString>& refreshing, const QSet<QString>& dismissing);
    const QList<HomeWidget>& cards() const { return m_cards; }

private:
    QList<HomeWidget> m_cards;
    QSet<QString> m_refreshing;
    QSet<QString> m_dismissing;
};

class MobileCarouselModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the phone home's controller")
    Q_MOC_INCLUDE("features/home/tiles/rich_tile_model.h")
    // Inputs, from the phone home's controller.
    Q_PROPERTY(QVariantList widgets READ widgets NOTIFY inputsChanged) // HomeWidget values
    Q_PROPERTY(QStringList dismissingIds READ dismissingIds NOTIFY inputsChanged)
    Q_PROPERTY(QStringList refreshingIds READ refreshingIds NOTIFY inputsChanged)
    Q_PROPERTY(bool compiling READ compiling NOTIFY inputsChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY inputsChanged)
    // The pager's height (the view's): the pages' tiles cap their rows by it.
    Q_PROPERTY(double pageHeight READ pageHeight WRITE setPageHeight NOTIFY pageHeightChanged)
    // What it shows.
    Q_PROPERTY(CarouselPagesModel* pages READ pages CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY viewChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY viewChanged)       // else it takes no space
    Q_PROPERTY(bool skeleton READ skeleton NOTIFY viewChanged) // the skeleton page
    Q_PROPERTY(bool breathing READ breathing NOTIFY viewChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY viewChanged)
    Q_PROPERTY(bool headerCompiling READ headerCompiling NOTIFY viewChanged)
    Q_PROPERTY(bool previousEnabled READ previousEnabled NOTIFY viewChanged)
    Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY viewChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY viewChanged)
    // The scope button: shown only for a user with operates-subjects; in the accent while a
    // subject is in focus.
    Q_PROPERTY(bool scopeShown READ scopeShown NOTIFY scopeChanged)
    Q_PROPERTY(bool scopeActive READ scopeActive NOTIFY scopeChanged)
    Q_PROPERTY(QString scopeTooltip READ scopeTooltip NOTIFY scopeChanged)
    // The brand's monogram ("monogram.svg").
    Q_PROPERTY(QString monogramSource READ monogramSource CONSTANT)
public:
    explicit MobileCarouselModel(AppServices& services, QObject* parent = nullptr);
    ~MobileCarouselModel() override;

    QVariantList widgets() const { return m_widgets; }
    void setWidgets(const QVariantList& widgets);
    void setCards(const QList<HomeWidget>& cards);
    QStringList dismissingIds() const { return m_dismissing; }
    void setDismissingIds(const QStringList& ids);
    QStringList refreshingIds() const { return m_refreshingIds; }
    void setRefreshingIds(const QStringList& ids);
    bool compiling() const { return m_compiling; }
    void setCompiling(bool compiling);
    bool refreshing() const { return m_refreshing; }
    void setRefreshing(bool refreshing);
    double pageHeight() const { return m_pageHeight; }
    void setPageHeight(double height);
    // The rich tile of the page of that card: made at the first ask, kept while the card is a
    // page. Null for a card that is not one.
    Q_INVOKABLE RichTileModel* tileFor(const QString& cardId);
    QStringList tileIds() const;

    CarouselPagesModel* pages() { return &m_pages; }
    int count() const { return m_pages.rowCount(); }
    bool shown() const { return count() > 0 || m_compiling; }
    bool skeleton() const { return m_compiling && count() == 0; }
    bool breathing() const { return m_compiling || m_refreshing; }
    CarouselHeaderView header() const { return carouselHeader(count(), m_currentIndex, m_compiling, m_refreshing); }
    QString headerText() const { return header().text; }
    bool headerCompiling() const { return header().compiling; }
    bool previousEnabled() const { return header().previousEnabled; }
    bool nextEnabled() const { return header().nextEnabled; }
    int currentIndex() const { return m_currentIndex; }
    bool jumpPending() const { return m_jumpPending; }
    bool scopeShown() const;
    bool scopeActive() const;
    QString scopeTooltip() const;
    static QString monogramSource();

    // The pager's fractional page: the nearest whole page becomes the current one.
    Q_INVOKABLE void scrolled(double page);
    // The pager's index after a jump or an animation.
    Q_INVOKABLE void goNext();
    Q_INVOKABLE void goPrevious();
    // The row cap of the page at that row when it is given that height.
    Q_INVOKABLE int capForHeight(int row, double height) const;
    // The row's card, for the host's callbacks.
    Q_INVOKABLE QVariant cardAt(int row) const;
    Q_INVOKABLE bool supportsResync(int row) const;

Q_SIGNALS:
    void inputsChanged();
    void viewChanged();
    // Animate to that page (280 ms, ease-out).
    void animateRequested(int index);
    // After the frame: jump there without animation.
    void jumpRequested(int index);
    void scopeChanged();
    void pageHeightChanged();

private:
    void rebuild();
    // The tiles made so far fed their pages; those of cards that left deleted.
    void syncTiles();
    void feedTile(RichTileModel& tile, int row);
    void requestJump();
    void bindScope();
    ScopeContextViewModel* scope() const;

    AppServices& m_services;
    QVariantList m_widgets;
    QList<HomeWidget> m_input;
    QStringList m_dismissing;
    QStringList m_refreshingIds;
    bool m_compiling = false;
    bool m_refreshing = false;
    CarouselPagesModel m_pages;
    int m_currentIndex = 0;
    bool m_jumpPending = false;
    double m_pageHeight = 0;
    std::map<QString, std::unique_ptr<RichTileModel>> m_tiles;
};
