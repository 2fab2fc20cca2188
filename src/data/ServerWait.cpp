#include "data/ServerWait.h"

#include <QSqlDriver>
#include <QVariant>
#include <condition_variable>
#include <libpq-fe.h>
#include <mutex>
#include <thread>

namespace ServerWait {

namespace {

PGconn *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Qt names the type by libpq's struct tag.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "PGconn*") != 0
            && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn *const *>(handle.constData());
}

}  // namespace

bool run(const QSqlDatabase &db, const std::function<bool()> &call,
         const std::function<bool()> &keepGoing, bool *stopped)
{
    *stopped = false;
    PGconn *connection = handleOf(db);
    // Taken before the worker starts: libpq reads the connection for it.
    PGcancel *cancel = connection ? PQgetCancel(connection) : nullptr;
    if (!cancel)
        return call();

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
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (finished.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; }))
                break;
        }
        if (!*stopped && !keepGoing()) {
            *stopped = true;
            char error[256];
            PQcancel(cancel, error, int(sizeof error));  // the statement then fails
        }
    }
    worker.join();
    PQfreeCancel(cancel);
    return answer;
}

}  // namespace ServerWait
