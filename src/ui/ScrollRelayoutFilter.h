#pragma once

#include <QObject>
#include <QSize>
#include <QSizePolicy>

#include <optional>

class QScrollArea;

// A scroll area lays out its scroll bars again on every layout request of the widget it
// holds, and raising them on the way repaints them even when nothing moved; the form
// screen asks for one whenever a box of it is shown or hidden. Installed on the viewport,
// this lets a request through only when the widget's size constraints, which are all the
// scroll area reads from it, changed since the last one it let through.
class ScrollRelayoutFilter : public QObject
{
    Q_OBJECT
public:
    // Installs itself on the area's viewport; the area owns it.
    static void install(QScrollArea *area);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScrollRelayoutFilter(QScrollArea *area);

    struct Constraints
    {
        QSize hint;
        QSize minimumHint;
        QSize minimum;
        QSize maximum;
        QSizePolicy policy;
        bool operator==(const Constraints &) const = default;
    };
    // nullopt for a widget whose height depends on its width: its requests always go through.
    std::optional<Constraints> constraints() const;

    QScrollArea *m_area;
    std::optional<Constraints> m_passed;  // of the last request let through
};
