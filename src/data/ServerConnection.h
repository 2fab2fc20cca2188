#pragma once

#include "data/DbError.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class QSqlError;

// The connection of one server database, kept through a server restart or a network drop.
// A statement that finds the connection gone makes it again once and runs once more:
//  - a statement that only reads, as it is;
//  - a change, which runs in a transaction of its own whose number is noted: cut before
//    its COMMIT was sent, the server never commits it and it runs again; cut during its
//    COMMIT, the server is asked what became of that transaction, and it runs again only
//    when the server says it was not committed.
// Inside the caller's own transaction nothing runs again: the work done in it is gone with
// the connection, and the caller gets the error until it ends the transaction.
// Its own errors: ConnectionLost (3151) when the change was not stored or the server cannot
// be reached again, CommitOutcomeUnknown (3152) when the server cannot tell whether a
// commit cut off was made. Every message names the server.
class ServerConnection
{
public:
    // db is open; file is what the errors name as their file (the server's address).
    ServerConnection(QSqlDatabase db, const QString &displayName, const QString &file);

    // Statements that set up each connection (session settings), run now and again
    // whenever the connection is made anew; then `reopened` is called, for what else
    // belongs to the connection (the notifications listened to, settings of the moment).
    // `closing` is called before a broken connection is closed, to let go of what was made
    // on it (statements kept prepared).
    void setUpSession(const QStringList &statements, std::function<void()> reopened = {},
                      std::function<void()> closing = {});

    // Runs work, which runs sql on the connection and throws DbError. mayRunAgain answers
    // false once the work has handed out rows that a second run would hand out again. A
    // statement that begins or ends a transaction does what begin, commit and rollback do.
    void run(const QString &sql, const std::function<void()> &work,
             const std::function<bool()> &mayRunAgain = {});

    // The caller's transaction; begun by the statement given (with its options).
    void begin(const QString &statement = QStringLiteral("BEGIN"));
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // The DbError of a failed statement: ConnectionLost when the connection broke.
    DbError errorOf(const QSqlError &error, const QString &statement) const;

    // True when running the statement a second time does no harm: it only reads or sets up
    // the session.
    static bool onlyReads(const QString &sql);

    // Told, in words naming the server, whenever a lost connection cannot be made again.
    static void setReport(std::function<void(const QString &text)> report);

private:
    struct Transaction
    {
        QString id;             // pg_current_xact_id(), empty until known
        int backend = 0;        // the server process that runs it
        QString serverStarted;  // when the server running it started
    };
    enum class Outcome { Committed, NotCommitted, Unknown };
    // Statements that begin or end a transaction.
    enum class Control { None, Begin, Commit, Rollback };
    static Control controlOf(const QString &sql);

    void runChange(const std::function<void()> &work);
    void runInTransaction(const std::function<void()> &work);
    bool stillAnswers() const;
    void ensureConnected();
    void reconnect();
    Transaction beginOwn(const QString &statement = QStringLiteral("BEGIN"));
    void commitOwn();
    void exec(const QString &sql, const QVariantList &params = {},
              QVariantList *firstRow = nullptr);
    Outcome outcomeOf(const Transaction &transaction, QString *why);
    void endBackendOf(const Transaction &transaction);
    [[noreturn]] void throwNotStored(const QString &why) const;
    [[noreturn]] void throwOutcomeUnknown(const QString &why) const;

    QSqlDatabase m_db;
    QString m_displayName;
    QString m_file;
    QStringList m_sessionStatements;
    std::function<void()> m_reopened;
    std::function<void()> m_closing;
    bool m_inTransaction = false;
    bool m_transactionLost = false;
    Transaction m_transaction;  // the caller's
    // A server that took long to be found unreachable is not tried again until then, so
    // that one action running several statements waits for it once.
    QDeadlineTimer m_noAttemptBefore;
    QString m_unreachable;
    mutable QString m_lastCode;  // the SQLSTATE of the last failure
};
