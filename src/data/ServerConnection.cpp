#include "data/ServerConnection.h"

#include "data/EngineLog.h"
#include "data/EngineValues.h"
#include "data/PostgresErrors.h"
#include "data/PostgresHandle.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A connection attempt that took this long to fail (no answer rather than a refusal) is
// not made again for a while.
constexpr qint64 kSlowAttemptMs = 1000;
constexpr qint64 kPauseAfterSlowAttemptMs = 5000;

QString firstLine(const QString &text)
{
    return text.trimmed().section(u'\n', 0, 0).trimmed();
}

// True when the connection is known to be gone: the driver closed it, or libpq found it
// broken (a server that went away without a word leaves the driver thinking it open).
bool isBroken(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return true;
    PGconn *connection = postgresHandle(db);
    return connection && PQstatus(connection) == CONNECTION_BAD;
}

std::function<void(const QString &)> &report()
{
    static std::function<void(const QString &)> told;
    return told;
}

}  // namespace

void ServerConnection::setReport(std::function<void(const QString &)> told)
{
    report() = std::move(told);
}

ServerConnection::ServerConnection(QSqlDatabase db, const QString &displayName, const QString &file)
    : m_db(std::move(db))
    , m_displayName(displayName)
    , m_file(file)
{ }

void ServerConnection::setUpSession(const QStringList &statements, std::function<void()> reopened,
                                    std::function<void()> closing)
{
    m_sessionStatements = statements;
    m_reopened = std::move(reopened);
    m_closing = std::move(closing);
    for (const QString &statement : statements)
        exec(statement);
}

bool ServerConnection::onlyReads(const QString &sql)
{
    const QString start = sql.trimmed().section(u' ', 0, 0).toUpper();
    return start == QLatin1String("SELECT") || start == QLatin1String("SHOW")
           || start == QLatin1String("SET");
}

ServerConnection::Control ServerConnection::controlOf(const QString &sql)
{
    const QStringList words = sql.simplified().toUpper().split(u' ');
    const QString first = words.value(0).remove(u';');
    const QString second = words.value(1);
    if (first == QLatin1String("BEGIN")
        || (first == QLatin1String("START") && second == QLatin1String("TRANSACTION")))
        return Control::Begin;
    if ((first == QLatin1String("COMMIT") || first == QLatin1String("END"))
        && second != QLatin1String("PREPARED"))
        return Control::Commit;
    // ROLLBACK TO a savepoint stays inside the transaction.
    if ((first == QLatin1String("ROLLBACK") || first == QLatin1String("ABORT"))
        && second != QLatin1String("TO") && second != QLatin1String("PREPARED"))
        return Control::Rollback;
    return Control::None;
}

void ServerConnection::run(const QString &sql, const std::function<void()> &work,
                           const std::function<bool()> &mayRunAgain)
{
    // A transaction begun and ended by statements is the caller's transaction as well.
    switch (controlOf(sql)) {
    case Control::Begin:
        return begin(sql);
    case Control::Commit:
        return commit();
    case Control::Rollback:
        return rollback();
    case Control::None:
        break;
    }
    if (m_inTransaction)
        return runInTransaction(work);
    if (!onlyReads(sql))
        return runChange(work);
    ensureConnected();
    try {
        work();
        return;
    } catch (const DbError &error) {
        if (error.number() != EngineError::ConnectionLost || (mayRunAgain && !mayRunAgain()))
            throw;
    }
    reconnect();
    work();
}

void ServerConnection::runInTransaction(const std::function<void()> &work)
{
    // Whatever runs after the loss must not run outside the transaction it belongs to.
    if (m_transactionLost)
        throwNotStored(QStringLiteral("it broke in the middle of the change"));
    try {
        work();
    } catch (const DbError &error) {
        if (error.number() != EngineError::ConnectionLost)
            throw;
        m_transactionLost = true;
        throwNotStored(QStringLiteral("it broke in the middle of the change"));
    }
}

void ServerConnection::runChange(const std::function<void()> &work)
{
    ensureConnected();
    for (int attempt = 1;; ++attempt) {
        const bool lastAttempt = attempt == 2;
        Transaction own;
        try {
            own = beginOwn();
            work();
        } catch (const DbError &error) {
            if (error.number() != EngineError::ConnectionLost) {
                // A statement that cannot run inside a transaction (VACUUM, say) runs as it
                // is, once.
                const bool runsAlone = m_lastCode == QLatin1String("25001");
                skipFailingStep([&] { exec(QStringLiteral("ROLLBACK")); });
                if (!runsAlone)
                    throw;
                return work();
            }
            // Cut before its COMMIT was sent: the server never commits it. Its server
            // process may not have seen the cut yet and still hold its locks.
            if (lastAttempt)
                throwNotStored(QStringLiteral("it broke again once it was made anew"));
            reconnect();
            endBackendOf(own);
            continue;
        }
        try {
            commitOwn();
            return;
        } catch (const DbError &error) {
            if (error.number() != EngineError::ConnectionLost)
                throw;  // refused by the server, which rolled it back
        }
        QString why;
        switch (outcomeOf(own, &why)) {
        case Outcome::Committed:
            return;
        case Outcome::Unknown:
            throwOutcomeUnknown(why);
        case Outcome::NotCommitted:
            if (lastAttempt)
                throwNotStored(QStringLiteral("it broke again once it was made anew"));
            break;  // run again on the connection outcomeOf made
        }
    }
}

void ServerConnection::begin(const QString &statement)
{
    ensureConnected();
    try {
        m_transaction = beginOwn(statement);
    } catch (const DbError &error) {
        if (error.number() != EngineError::ConnectionLost)
            throw;
        reconnect();  // nothing was done in the transaction yet
        m_transaction = beginOwn(statement);
    }
    m_inTransaction = true;
    m_transactionLost = false;
}

void ServerConnection::commit()
{
    const Transaction transaction = m_transaction;
    const bool lost = m_transactionLost;
    m_inTransaction = false;
    m_transactionLost = false;
    if (lost)
        throwNotStored(QStringLiteral("it broke in the middle of the change"));
    try {
        commitOwn();
        return;
    } catch (const DbError &error) {
        if (error.number() != EngineError::ConnectionLost)
            throw;
    }
    QString why;
    switch (outcomeOf(transaction, &why)) {
    case Outcome::Committed:
        return;
    case Outcome::NotCommitted:
        throwNotStored(QStringLiteral("the server did not commit it"));
    case Outcome::Unknown:
        throwOutcomeUnknown(why);
    }
}

void ServerConnection::rollback()
{
    const bool lost = m_transactionLost || isBroken(m_db);
    m_inTransaction = false;
    m_transactionLost = false;
    if (lost)
        return;  // the server dropped the transaction with the connection
    try {
        exec(QStringLiteral("ROLLBACK"));
    } catch (const DbError &error) {
        if (error.number() != EngineError::ConnectionLost)
            throw;
    }
}

DbError ServerConnection::errorOf(const QSqlError &error, const QString &statement) const
{
    const QString reason
        = (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
    EngineLog::write(m_displayName, statement, reason, error.nativeErrorCode());
    m_lastCode = error.nativeErrorCode();
    // The server names every failure of its own by a code; one without a code happened on
    // the way to it, and the connection is lost unless it still answers.
    const QString code = error.nativeErrorCode();
    const bool lost = PostgresErrors::isConnectionLost(code) || (code.isEmpty() && !stillAnswers());
    DbError failure
        = lost
              ? DbError(EngineError::ConnectionLost,
                        QStringLiteral("the connection to the database server \"%1\" was lost (%2)")
                            .arg(m_displayName, reason.isEmpty() ? QStringLiteral("it was closed")
                                                                 : firstLine(reason)))
              : DbError(PostgresErrors::engineNumber(error),
                        QStringLiteral("%1 (server \"%2\")").arg(reason, m_displayName));
    failure.setFile(m_file);
    return failure;
}

bool ServerConnection::stillAnswers() const
{
    if (isBroken(m_db))
        return false;
    QSqlQuery ping(m_db);
    return ping.exec(QStringLiteral("SELECT 1"));
}

void ServerConnection::ensureConnected()
{
    if (isBroken(m_db))
        reconnect();
}

void ServerConnection::reconnect()
{
    auto unreachable = [this] {
        DbError failure(EngineError::ConnectionLost, m_unreachable);
        failure.setFile(m_file);
        return failure;
    };
    if (!m_unreachable.isEmpty() && !m_noAttemptBefore.hasExpired())
        throw unreachable();
    if (m_closing)
        m_closing();
    m_db.close();
    QElapsedTimer attempt;
    attempt.start();
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        const QString reason = firstLine(error.databaseText());
        EngineLog::write(m_displayName, QStringLiteral("(connecting again)"), reason,
                         error.nativeErrorCode());
        m_unreachable
            = QStringLiteral("the connection to the database server \"%1\" was lost and "
                             "the server cannot be reached again (%2)")
                  .arg(m_displayName, reason.isEmpty() ? QStringLiteral("no answer") : reason);
        m_noAttemptBefore
            = QDeadlineTimer(attempt.elapsed() >= kSlowAttemptMs ? kPauseAfterSlowAttemptMs : 0);
        if (report()) {
            QString text = m_unreachable;
            text[0] = text[0].toUpper();
            report()(text);
        }
        throw unreachable();
    }
    m_unreachable.clear();
    for (const QString &statement : std::as_const(m_sessionStatements))
        exec(statement);
    if (m_reopened)
        m_reopened();
}

void ServerConnection::commitOwn()
{
    // A transaction in which a statement failed is rolled back by COMMIT without an error:
    // it must not be reported done.
    PGconn *connection = postgresHandle(m_db);
    if (connection && PQtransactionStatus(connection) == PQTRANS_INERROR) {
        skipFailingStep([&] { exec(QStringLiteral("ROLLBACK")); });
        DbError failed(EngineError::GeneralFailure,
                       QStringLiteral("a statement of the change failed, so nothing of it was "
                                      "stored (server \"%1\")")
                           .arg(m_displayName));
        failed.setFile(m_file);
        throw failed;
    }
    exec(QStringLiteral("COMMIT"));
}

ServerConnection::Transaction ServerConnection::beginOwn(const QString &statement)
{
    exec(statement);
    QVariantList row;
    exec(QStringLiteral("SELECT pg_current_xact_id()::text, pg_backend_pid(), "
                        "pg_postmaster_start_time()::text"),
         {}, &row);
    return {row.value(0).toString(), row.value(1).toInt(), row.value(2).toString()};
}

void ServerConnection::exec(const QString &sql, const QVariantList &params, QVariantList *firstRow)
{
    if (isBroken(m_db))
        throw errorOf(QSqlError(), sql);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    bool done = false;
    if (params.isEmpty()) {
        done = query.exec(sql);
    } else {
        done = query.prepare(sql);
        for (const QVariant &p : params)
            query.addBindValue(EngineValues::toBound(p));
        done = done && query.exec();
    }
    if (!done)
        throw errorOf(query.lastError(), sql);
    if (firstRow && query.next()) {
        for (int c = 0; c < query.record().count(); ++c)
            *firstRow << query.value(c);
    }
}

ServerConnection::Outcome ServerConnection::outcomeOf(const Transaction &transaction, QString *why)
{
    try {
        reconnect();
        for (int asked = 1;; ++asked) {
            // A number the server has not given out yet belongs to a transaction whose
            // records the server lost in a crash: it never committed.
            QVariantList row;
            exec(QStringLiteral(
                     "SELECT CASE WHEN ?::xid8 >= pg_snapshot_xmax(pg_current_snapshot()) "
                     "THEN 'not started' ELSE pg_xact_status(?::xid8) END, "
                     "pg_postmaster_start_time()::text"),
                 {transaction.id, transaction.id}, &row);
            const QString status = row.value(0).toString();
            if (row.value(1).toString() != transaction.serverStarted) {
                // The server restarted meanwhile. A crash loses the records of transactions
                // that had not committed, and their numbers are given out again; a
                // committed one keeps its number. So "committed" may be another's.
                if (status == QLatin1String("committed")) {
                    *why = QStringLiteral("the server restarted meanwhile, so its record of "
                                          "the change cannot be told from another's");
                    return Outcome::Unknown;
                }
                if (status.isEmpty()) {
                    *why = QStringLiteral("the server keeps no record of the change");
                    return Outcome::Unknown;
                }
                return Outcome::NotCommitted;
            }
            if (status == QLatin1String("committed"))
                return Outcome::Committed;
            if (status == QLatin1String("aborted") || status == QLatin1String("not started"))
                return Outcome::NotCommitted;
            if (status != QLatin1String("in progress") || asked == 2) {
                *why = status.isEmpty()
                           ? QStringLiteral("the server keeps no record of the change")
                           : QStringLiteral("the server reports the change as %1").arg(status);
                return Outcome::Unknown;
            }
            // Still open in the server process the cut left behind, which has not seen its
            // connection drop yet: once that process has ended, the change either was
            // committed or never will be.
            endBackendOf(transaction);
        }
    } catch (const DbError &error) {
        *why = error.message();
        return Outcome::Unknown;
    }
}

void ServerConnection::endBackendOf(const Transaction &transaction)
{
    if (transaction.id.isEmpty() || transaction.backend == 0)
        return;
    // The server's activity view shows a transaction by the low 32 bits of its number, and
    // the number is never given to another one: the process is ended only while it still
    // runs this transaction, never a process that took its place.
    const QString shortId = QString::number(transaction.id.toULongLong() & 0xffffffffULL);
    skipFailingStep([&] {
        exec(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                            "WHERE pid = ? AND backend_xid::text = ?"),
             {transaction.backend, shortId});
    });
}

void ServerConnection::throwNotStored(const QString &why) const
{
    DbError failure(EngineError::ConnectionLost,
                    QStringLiteral("the connection to the database server \"%1\" was lost and the "
                                   "change was not stored (%2)")
                        .arg(m_displayName, why));
    failure.setFile(m_file);
    throw failure;
}

void ServerConnection::throwOutcomeUnknown(const QString &why) const
{
    DbError failure(EngineError::CommitOutcomeUnknown,
                    QStringLiteral("the connection to the database server \"%1\" was lost while "
                                   "a change was being committed, and the server could not tell "
                                   "afterwards whether it was stored (%2)")
                        .arg(m_displayName, why));
    failure.setFile(m_file);
    throw failure;
}
