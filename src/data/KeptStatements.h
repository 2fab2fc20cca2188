#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <map>
#include <memory>

// The statements a server connection keeps prepared, by their text: the program runs a few
// dozen statements again and again, and a statement kept prepared sends only its values
// on each run, where a new one would take three round trips (prepare, run, let go). The
// server may then plan it once for any values; the searches plan each run with its values
// (Database::PlannedEachRun). A statement in use (a query run while the rows of the same
// statement are read) gets a new one of its own.
class KeptStatements
{
public:
    // A statement ready to run: kept, or new when the kept one is in use. Its rows are let
    // go of when it goes.
    class Lease
    {
    public:
        Lease(Lease &&other) noexcept;
        Lease(const Lease &) = delete;
        Lease &operator=(const Lease &) = delete;
        ~Lease();
        QSqlQuery &query() { return *m_query; }
        // True when the statement still has to be prepared.
        bool needsPreparing() const { return m_needsPreparing; }
        // The statement could not be prepared: it is not kept.
        void forget();

    private:
        friend class KeptStatements;
        Lease(KeptStatements *owner, QSqlQuery *query, const QString &sql, bool needsPreparing,
              std::unique_ptr<QSqlQuery> own);
        KeptStatements *m_owner;
        QSqlQuery *m_query;
        QString m_sql;
        bool m_needsPreparing;
        std::unique_ptr<QSqlQuery> m_own;  // a statement of its own, not kept
    };

    Lease lease(const QSqlDatabase &db, const QString &sql);
    // A statement of its own, to prepare and run once.
    static Lease single(const QSqlDatabase &db);
    // Lets go of every kept statement (before the connection closes); one in use goes when
    // its lease ends.
    void clear();

private:
    struct Kept
    {
        std::unique_ptr<QSqlQuery> query;
        bool inUse = false;
        bool letGo = false;  // cleared while in use: not kept once its lease ends
    };
    std::map<QString, Kept> m_kept;
};
