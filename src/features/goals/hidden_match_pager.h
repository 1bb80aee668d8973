#pragma once

// Keeps a paged list loading while a filter applied on this side hides what is loaded: as long
// as fewer rows than `enough` show and the server has more, the next page is asked for without
// waiting for a scroll (hidden rows take no room, so a scroll may never come). A later page that
// fails, or brings nothing, stops it until the filter changes or the list starts over, so a
// failing server is not asked again and again.

#include "view_models/paged_list_model.h"

#include <QPointer>

class HiddenMatchPager {
public:
    HiddenMatchPager(PagedListModel* list, int enough)
        : m_list(list)
        , m_enough(enough)
    {
    }

    // After every change of the list or of the filter. inSync: the caller has counted `shown`
    // over every item the list holds now.
    void check(bool filtering, int shown, bool inSync)
    {
        if (!m_list || m_list->loadingMore()) return;
        if (m_asked) {
            m_asked = false;
            if (m_list->count() == m_countWhenAsked) m_halted = true;
        }
        if (m_halted || !filtering || shown >= m_enough || !inSync || m_list->state() != PagedListModel::State::loaded
            || m_list->noMorePages() || m_list->count() == 0) {
            return;
        }
        m_asked = true;
        m_countWhenAsked = m_list->count();
        m_list->loadNextPage();
    }
    // Only once no page remains can a filter be said to match nothing.
    bool matchesNothing(bool filtering, int shown) const
    {
        return filtering && shown == 0 && m_list && m_list->count() > 0 && m_list->noMorePages()
            && m_list->state() == PagedListModel::State::loaded;
    }
    // Every row's `roles` changed (its shown flag after a new filter, or what it reads from
    // data held beside the list).
    void rowsChanged(const QList<int>& roles) const
    {
        if (m_list && m_list->rowCount() > 0) Q_EMIT m_list->dataChanged(m_list->index(0), m_list->index(m_list->rowCount() - 1), roles);
    }
    // A new filter or a list started over: paging on may be tried again.
    void reset()
    {
        m_halted = false;
        m_asked = false;
    }

private:
    QPointer<PagedListModel> m_list;
    int m_enough;
    int m_countWhenAsked = 0;
    bool m_asked = false;
    bool m_halted = false;
};
