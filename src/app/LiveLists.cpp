#include "app/LiveLists.h"

#include "access/AdminPanel.h"
#include "app/DataBinding.h"
#include "app/Form1.h"
#include "form/FormHandlers.h"
#include "form/FormScreen.h"
#include "setup/SetupPanel.h"
#include "ui/ListFill.h"

#include <QComboBox>
#include <QEvent>

LiveLists::LiveLists(Form1 &window)
    : w(window)
{
    connect(&m_changes, &ListChanges::markStored, this, &LiveLists::addMark);
    connect(&m_changes, &ListChanges::marksChanged, this,
            [this] { w.dataBinding().rereadMarks(); });
    connect(&m_changes, &ListChanges::aircraftStored, this, &LiveLists::addAircraft);
    connect(&m_changes, &ListChanges::aircraftChanged, this,
            [this] { w.dataBinding().rereadMakes(); });
    connect(&m_changes, &ListChanges::inspectorsChanged, this, &LiveLists::inspectorsChanged);
    connect(&m_changes, &ListChanges::agencyChanged, this, &LiveLists::agencyChanged);
    w.SSPanel3->installEventFilter(this);
    w.Panel3D7->installEventFilter(this);
}

void LiveLists::follow(const std::shared_ptr<Database> &database)
{
    // Binding has just read every list.
    m_inspectorsWaiting = m_agencyWaiting = false;
    m_changes.listenTo(database);
}

void LiveLists::addMark(const QString &mark)
{
    ListFill::insertSorted(w.Panel3D1->Combo1[0], mark);
}

void LiveLists::addAircraft(const QString &make, const QString &model)
{
    FormScreen *form = w.Panel3D1;
    // The makes of this program's own saves are added at the end of the list, so it is
    // searched whole (it is short) before the make takes its place.
    if (form->Combo1[1]->findText(make, Qt::MatchFixedString) < 0)
        ListFill::insertSorted(form->Combo1[1], make);
    // The models listed are those of the make in its box.
    if (!model.isEmpty() && form->Combo1[1]->currentText().compare(make, Qt::CaseInsensitive) == 0
        && form->Combo1[2]->findText(model, Qt::MatchFixedString) < 0)
        ListFill::insertSorted(form->Combo1[2], model);
}

void LiveLists::inspectorsChanged()
{
    m_inspectorsWaiting = true;
    readWaiting();
}

void LiveLists::agencyChanged()
{
    m_agencyWaiting = true;
    readWaiting();
}

void LiveLists::readWaiting()
{
    if (m_inspectorsWaiting && w.SSPanel3->isHidden()) {
        m_inspectorsWaiting = false;
        w.dataBinding().rereadInspectors();
    }
    if (m_agencyWaiting && w.Panel3D7->isHidden()) {
        m_agencyWaiting = false;
        // The next new form takes a changed agency into item 6, as after Set-up's Save.
        if (w.dataBinding().rereadAgency())
            w.formHandlers().agencyChanged();
    }
}

bool LiveLists::eventFilter(QObject *watched, QEvent *event)
{
    // Read once the handler that closed the panel is done with its records.
    if (event->type() == QEvent::HideToParent && (m_inspectorsWaiting || m_agencyWaiting))
        QMetaObject::invokeMethod(
            this, [this] { readWaiting(); }, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}
