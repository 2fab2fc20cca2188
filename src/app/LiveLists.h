#pragma once

#include "data/ListChanges.h"

#include <QObject>
#include <memory>

class Database;
class Form1;

// Keeps the window's lists in step with what other workstations store on a shared server
// (ListChanges): a new registration mark or aircraft takes its place in the lists at once,
// the inspectors and the agency are read again. What is being typed stays as it is and the
// form on screen is not changed. The inspectors are not read again under an open
// administration panel, nor the agency under an open set-up panel: a Save there would
// write into another record than the one shown. They are read when the panel closes.
class LiveLists : public QObject
{
public:
    explicit LiveLists(Form1 &window);

    // Follows the database the window is bound to now; none: nothing follows.
    void follow(const std::shared_ptr<Database> &database);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addMark(const QString &mark);
    void addAircraft(const QString &make, const QString &model);
    void inspectorsChanged();
    void agencyChanged();
    // Reads what waited for a panel that has closed.
    void readWaiting();

    Form1 &w;
    ListChanges m_changes;
    bool m_inspectorsWaiting = false;
    bool m_agencyWaiting = false;
};
