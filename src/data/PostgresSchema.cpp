#include "data/PostgresSchema.h"

#include "data/DbError.h"
#include "data/PostgresErrors.h"
#include "data/PostgresSchemaSql.h"
#include "data/SchemaSql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace PostgresSchema {

namespace {

// Runs a statement without bound values (the server prepares no CREATE statements).
void run(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        throw DbError(PostgresErrors::engineNumber(query.lastError()),
                      query.lastError().databaseText().isEmpty()
                          ? query.lastError().text()
                          : query.lastError().databaseText());
}

QVariant firstValue(QSqlQuery &query, const QString &sql)
{
    run(query, sql);
    return query.next() ? query.value(0) : QVariant();
}

}  // namespace

namespace {

// Serializes every change of the tables between workstations; a number of the program's
// own among the server's advisory locks.
constexpr qint64 kSchemaLock = 3370337;

void setVersion(QSqlQuery &query, int version)
{
    run(query, QStringLiteral("UPDATE %1 SET %2 = %3")
                   .arg(SchemaSql::quoted(QLatin1String(PostgresSchemaSql::kVersionTable)),
                        SchemaSql::quoted(QLatin1String(PostgresSchemaSql::kVersionField)))
                   .arg(version));
}

// The steps after `from`, their statements run and the version record moved on.
void runSteps(QSqlQuery &query, int from, const QList<PostgresSchemaSql::Migration> &steps)
{
    for (const PostgresSchemaSql::Migration &step : steps) {
        if (step.version <= from)
            continue;
        for (const QString &statement : step.statements)
            run(query, statement);
        setVersion(query, step.version);
    }
}

QString withoutFullStop(QString text)
{
    while (text.endsWith(u'.') || text.endsWith(u' '))
        text.chop(1);
    return text;
}

int lastVersion(const QList<PostgresSchemaSql::Migration> &steps)
{
    return steps.isEmpty() ? PostgresSchemaSql::kFirstVersion : steps.constLast().version;
}

}  // namespace

void initialize(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    const QString encoding = firstValue(query, QStringLiteral("SHOW server_encoding")).toString();
    if (encoding != QLatin1String("UTF8"))
        throw DbError(EngineError::UnrecognizedFormat,
                      QStringLiteral("The server database \"%1\" stores text as %2; the "
                                     "program needs a database created with ENCODING 'UTF8'.")
                          .arg(db.databaseName(), encoding));
    run(query, QStringLiteral("BEGIN"));
    try {
        for (const QString &statement : PostgresSchemaSql::newDatabaseStatements())
            run(query, statement);
        runSteps(query, PostgresSchemaSql::kFirstVersion, PostgresSchemaSql::migrations());
        run(query, QStringLiteral("COMMIT"));
    } catch (const DbError &) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

int version(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    const QString table = SchemaSql::quoted(QLatin1String(PostgresSchemaSql::kVersionTable));
    // to_regclass gives Null, not an error, for a table that is not there.
    const bool recorded
        = firstValue(query, QStringLiteral("SELECT to_regclass('%1') IS NOT NULL").arg(table))
              .toBool();
    if (!recorded)
        return 0;
    const QString field = SchemaSql::quoted(QLatin1String(PostgresSchemaSql::kVersionField));
    return firstValue(query, QStringLiteral("SELECT max(%1) FROM %2").arg(field, table)).toInt();
}

void checkVersion(const QSqlDatabase &db)
{
    const int found = version(db);
    const int reads = PostgresSchemaSql::schemaVersion();
    if (found == reads)
        return;
    if (found == 0)
        throw DbError(EngineError::UnrecognizedFormat,
                      QStringLiteral("The server database \"%1\" holds no tables of this "
                                     "program (made with --init-server).")
                          .arg(db.databaseName()));
    if (found > reads)
        throw DbError(EngineError::UnrecognizedFormat,
                      QStringLiteral("The server database \"%1\" holds the tables of version %2, "
                                     "made by a newer version of the program; this program "
                                     "reads version %3. Install the program's newer version.")
                          .arg(db.databaseName())
                          .arg(found)
                          .arg(reads));
    bringForward(db);
}

int bringForward(const QSqlDatabase &db, const QList<PostgresSchemaSql::Migration> &steps)
{
    QSqlQuery query(db);
    int found = 0;
    run(query, QStringLiteral("BEGIN"));
    try {
        run(query, QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaLock));
        // Read again under the lock: another workstation may have brought it forward.
        found = version(db);
        runSteps(query, found, steps);
        run(query, QStringLiteral("COMMIT"));
    } catch (const DbError &error) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        throw DbError(EngineError::UnrecognizedFormat,
                      QStringLiteral("The server database \"%1\" holds the tables of version %2 "
                                     "and could not be brought to version %3: %4. The database's "
                                     "owner can bring it forward with form337 --init-server "
                                     "and the database's address.")
                          .arg(db.databaseName())
                          .arg(found)
                          .arg(lastVersion(steps))
                          .arg(withoutFullStop(error.message())));
    }
    return found;
}

}  // namespace PostgresSchema
