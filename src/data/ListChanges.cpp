#include "data/ListChanges.h"

#include "data/Database.h"
#include "data/EngineLog.h"
#include "data/PostgresListTriggers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>

namespace {

const QStringList &channels()
{
    using namespace PostgresListTriggers;
    static const QStringList names{QLatin1String(kMarksChannel), QLatin1String(kAircraftChannel),
                                   QLatin1String(kInspectorsChannel),
                                   QLatin1String(kAgencyChannel)};
    return names;
}

}  // namespace

ListChanges::ListChanges(QObject *parent)
    : QObject(parent)
{ }

ListChanges::~ListChanges() = default;

void ListChanges::listenTo(const std::shared_ptr<Database> &database)
{
    disconnect(m_notices);
    m_reopenWatch.reset();
    m_database.reset();
    if (!database || !database->onServer())
        return;
    m_database = database;
    // A connection opened again after the server restarted listens to nothing, and what was
    // stored meanwhile was told to no one: once the call that reopened it is done, it
    // listens again and every list is read again.
    m_reopenWatch = m_database->whenReopened([this] {
        QMetaObject::invokeMethod(this, &ListChanges::listenAgain, Qt::QueuedConnection);
    });
    subscribe();
}

void ListChanges::subscribe()
{
    disconnect(m_notices);
    QSqlDriver *driver = m_database->connection().driver();
    if (!driver)
        return;
    // The channels stay listened to on the connection, which another listener of the same
    // connection may share; listening twice is refused by the driver, so it is asked once.
    const QStringList listened = driver->subscribedToNotifications();
    for (const QString &channel : channels()) {
        if (listened.contains(channel) || driver->subscribeToNotification(channel))
            continue;
        // The lists then follow only when bound again; nothing the user does fails for it.
        EngineLog::write(m_database->path(), QStringLiteral("LISTEN ") + channel,
                         driver->lastError().text(), driver->lastError().nativeErrorCode());
    }
    m_notices = connect(driver, &QSqlDriver::notification, this, &ListChanges::take);
}

void ListChanges::listenAgain()
{
    if (!m_database)
        return;
    subscribe();
    emit marksChanged();
    emit aircraftChanged();
    emit inspectorsChanged();
    emit agencyChanged();
}

void ListChanges::take(const QString &channel, QSqlDriver::NotificationSource source,
                       const QVariant &payload)
{
    using namespace PostgresListTriggers;
    if (source == QSqlDriver::SelfSource)
        return;
    const QString value = payload.toString();
    if (channel == QLatin1String(kMarksChannel)) {
        if (value.isEmpty())
            emit marksChanged();
        else
            emit markStored(value);
    } else if (channel == QLatin1String(kAircraftChannel)) {
        const QJsonArray pair = QJsonDocument::fromJson(value.toUtf8()).array();
        if (pair.isEmpty())
            emit aircraftChanged();
        else
            emit aircraftStored(pair.at(0).toString(), pair.at(1).toString());
    } else if (channel == QLatin1String(kInspectorsChannel)) {
        emit inspectorsChanged();
    } else if (channel == QLatin1String(kAgencyChannel)) {
        emit agencyChanged();
    }
}
