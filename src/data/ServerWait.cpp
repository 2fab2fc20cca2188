#include "data/ServerWait.h"

#include "data/PostgresHandle.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>
#include <QSqlDriver>
#include <QVariant>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace ServerWait {

namespace {

// Keeps the driver from reading the connection itself while the worker uses it: it reads
// the notifications the server sends (live lists) when its socket becomes readable, and
// when it has queued a look for them. Both wait until the worker is done.
class DriverPause : public QObject
{
public:
    explicit DriverPause(QSqlDriver *driver)
        : m_driver(driver)
    {
        if (!driver)
            return;
        for (QSocketNotifier *notifier : driver->findChildren<QSocketNotifier *>()) {
            if (notifier->isEnabled()) {
                notifier->setEnabled(false);
                m_paused << notifier;
            }
        }
        driver->installEventFilter(this);
    }

    ~DriverPause() override
    {
        if (!m_driver)
            return;
        m_driver->removeEventFilter(this);
        for (QSocketNotifier *notifier : std::as_const(m_paused)) {
            if (notifier)
                notifier->setEnabled(true);
        }
        // What came meanwhile is looked for now.
        if (m_lookDeferred)
            QMetaObject::invokeMethod(m_driver, "_q_handleNotification", Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_driver && event->type() == QEvent::MetaCall) {
            m_lookDeferred = true;
            return true;
        }
        return false;
    }

private:
    QPointer<QSqlDriver> m_driver;
    QList<QPointer<QSocketNotifier>> m_paused;
    bool m_lookDeferred = false;
};

}  // namespace

bool run(const QSqlDatabase &db, const std::function<bool()> &call,
         const std::function<bool()> &keepGoing)
{
    bool stopped = false;
    PGconn *connection = postgresHandle(db);
    // Taken before the worker starts: libpq reads the connection for it.
    PGcancel *cancel = connection ? PQgetCancel(connection) : nullptr;
    if (!cancel)
        return call();

    const DriverPause pause(db.driver());
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool answer = false;
    std::thread worker([&] {
        const bool result = call();
        std::lock_guard<std::mutex> lock(mutex);
        answer = result;
        done = true;
        finished.notify_one();
    });
    const auto stop = [&] {
        stopped = true;
        char error[256];
        PQcancel(cancel, error, int(sizeof error));  // the statement then fails
    };
    std::exception_ptr failure;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (finished.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; }))
                break;
        }
        if (stopped)
            continue;
        try {
            if (!keepGoing())
                stop();
        } catch (...) {
            // Whatever the window did meanwhile failed: the statement is stopped, and the
            // failure goes on once the worker let go of the connection.
            failure = std::current_exception();
            stop();
        }
    }
    worker.join();
    PQfreeCancel(cancel);
    if (failure)
        std::rethrow_exception(failure);
    return answer;
}

}  // namespace ServerWait
