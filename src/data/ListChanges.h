#pragma once

#include <QObject>
#include <QSqlDriver>
#include <QString>
#include <memory>

class Database;

// What other workstations store that the window's lists show: told by the database as
// soon as their changes are committed. A database on a server tells (it notifies its
// connections); a data file never does, its lists being read when it is bound. What this
// program stores through its own connection is not told back: it fills its lists itself.
class ListChanges : public QObject
{
    Q_OBJECT
public:
    explicit ListChanges(QObject *parent = nullptr);
    ~ListChanges() override;

    // Listens to this database from now on, and no longer to the one before (none: stops).
    void listenTo(const std::shared_ptr<Database> &database);

signals:
    // A form was stored with a registration mark no other stored form had.
    void markStored(const QString &mark);
    // Many marks at once (an import): the list is to be read again.
    void marksChanged();
    // A make and model pair was stored for the lists of makes and models.
    void aircraftStored(const QString &make, const QString &model);
    // Many pairs at once: the lists are to be read again.
    void aircraftChanged();
    // Inspectors were added, changed or deleted.
    void inspectorsChanged();
    // The agency was changed.
    void agencyChanged();

private:
    void subscribe();
    void listenAgain();
    void take(const QString &channel, QSqlDriver::NotificationSource source,
              const QVariant &payload);

    std::shared_ptr<Database> m_database;
    std::shared_ptr<void> m_reopenWatch;
    QMetaObject::Connection m_notices;
};
