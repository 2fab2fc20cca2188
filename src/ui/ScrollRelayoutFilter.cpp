#include "ui/ScrollRelayoutFilter.h"

#include <QEvent>
#include <QLayout>
#include <QScrollArea>

void ScrollRelayoutFilter::install(QScrollArea *area)
{
    area->viewport()->installEventFilter(new ScrollRelayoutFilter(area));
}

ScrollRelayoutFilter::ScrollRelayoutFilter(QScrollArea *area)
    : QObject(area)
    , m_area(area)
{ }

std::optional<ScrollRelayoutFilter::Constraints> ScrollRelayoutFilter::constraints() const
{
    const QWidget *widget = m_area->widget();
    if (!widget)
        return std::nullopt;
    const bool heightForWidth = widget->layout() ? widget->layout()->hasHeightForWidth()
                                                 : widget->sizePolicy().hasHeightForWidth();
    if (heightForWidth)
        return std::nullopt;
    return Constraints{widget->sizeHint(), widget->minimumSizeHint(), widget->minimumSize(),
                       widget->maximumSize(), widget->sizePolicy()};
}

bool ScrollRelayoutFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::LayoutRequest || watched != m_area->viewport())
        return false;
    const std::optional<Constraints> now = constraints();
    if (now && now == m_passed)
        return true;  // nothing the scroll area lays out by has changed
    m_passed = now;
    return false;
}
