#include "BenchServer.h"

#include "data/DbError.h"
#include "data/PostgresSchema.h"
#include "data/PostgresSchemaSql.h"
#include "data/Schema.h"
#include "data/SchemaSql.h"
#include "data/ServerAddress.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUrl>
#include <libpq-fe.h>
#include <memory>
#include <sqlite3.h>

namespace {

struct PgConnectionDeleter
{
    void operator()(PGconn *c) const { PQfinish(c); }
};
using PgConnection = std::unique_ptr<PGconn, PgConnectionDeleter>;

struct PgResultDeleter
{
    void operator()(PGresult *r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

PgConnection connectTo(const QString &socketFolder, const QString &database)
{
    const QByteArray info
        = QStringLiteral("host='%1' user=form337 dbname=%2").arg(socketFolder, database).toUtf8();
    return PgConnection(PQconnectdb(info.constData()));
}

// Runs a statement; false with the server's reason in error when it failed.
bool run(PGconn *pg, const QString &sql, QString *error, PgResult *rows = nullptr)
{
    PgResult result(PQexec(pg, sql.toUtf8().constData()));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        *error = QString::fromUtf8(PQerrorMessage(pg)).trimmed() + QStringLiteral(" (")
                 + sql.left(80) + QLatin1Char(')');
        return false;
    }
    if (rows)
        *rows = std::move(result);
    return true;
}

// A value in COPY's text format.
void appendCopyValue(QByteArray &line, sqlite3_stmt *statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        line += "\\N";
        return;
    }
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    for (int i = 0; i < size; ++i) {
        switch (text[i]) {
        case '\\':
            line += "\\\\";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            line += text[i];
        }
    }
}

// The columns of the table in the file, by their lower-case names.
QHash<QString, QString> fileColumns(sqlite3 *file, const QString &table)
{
    QHash<QString, QString> columns;
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql
        = QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table).toUtf8();
    if (sqlite3_prepare_v2(file, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            columns.insert(name.toLower(), name);
        }
    }
    sqlite3_finalize(statement);
    return columns;
}

// Copies every record of one table from the file by COPY, keys and change counters kept.
bool copyTable(PGconn *pg, sqlite3 *file, const TableSpec &definition, QString *error)
{
    QStringList wanted{QLatin1String(SchemaSql::kRecordId)};
    for (const FieldSpec &field : definition.fields)
        wanted << field.name;
    if (SchemaSql::countsChanges(definition))
        wanted << QLatin1String(SchemaSql::kChangeCount);
    const QHash<QString, QString> held = fileColumns(file, definition.name);
    QStringList source, target;
    for (const QString &column : std::as_const(wanted)) {
        if (held.contains(column.toLower())) {
            source << SchemaSql::quoted(held.value(column.toLower()));
            target << SchemaSql::quoted(column);
        }
    }
    if (target.isEmpty())
        return true;  // the file holds no such table
    const QString table = SchemaSql::quoted(definition.name);
    if (!run(pg, QStringLiteral("DELETE FROM %1").arg(table), error))
        return false;
    PgResult started(PQexec(pg, QStringLiteral("COPY %1 (%2) FROM STDIN")
                                    .arg(table, target.join(QStringLiteral(", ")))
                                    .toUtf8()
                                    .constData()));
    if (PQresultStatus(started.get()) != PGRES_COPY_IN) {
        *error = QString::fromUtf8(PQerrorMessage(pg)).trimmed();
        return false;
    }
    sqlite3_stmt *statement = nullptr;
    const QByteArray select
        = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
              .arg(source.join(QStringLiteral(", ")), table, QLatin1String(SchemaSql::kRecordId))
              .toUtf8();
    bool ok = sqlite3_prepare_v2(file, select.constData(), -1, &statement, nullptr) == SQLITE_OK;
    QByteArray batch;
    while (ok && sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < source.size(); ++c) {
            if (c > 0)
                batch += '\t';
            appendCopyValue(batch, statement, c);
        }
        batch += '\n';
        if (batch.size() > (1 << 20)) {
            ok = PQputCopyData(pg, batch.constData(), int(batch.size())) == 1;
            batch.clear();
        }
    }
    sqlite3_finalize(statement);
    if (ok && !batch.isEmpty())
        ok = PQputCopyData(pg, batch.constData(), int(batch.size())) == 1;
    const bool ended = PQputCopyEnd(pg, ok ? nullptr : "the data file could not be read") == 1;
    PgResult finished(PQgetResult(pg));
    if (!ok || !ended || PQresultStatus(finished.get()) != PGRES_COMMAND_OK) {
        *error = QStringLiteral("COPY %1: %2")
                     .arg(definition.name, QString::fromUtf8(PQerrorMessage(pg)).trimmed());
        return false;
    }
    while (PGresult *rest = PQgetResult(pg))
        PQclear(rest);
    // The next key the server gives follows the copied ones.
    return run(pg,
               QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), max(\"%2\")) "
                              "FROM %1 HAVING max(\"%2\") IS NOT NULL")
                   .arg(table, QLatin1String(SchemaSql::kRecordId)),
               error);
}

}  // namespace

BenchServer::BenchServer(const QString &folder)
    : m_folder(QDir(folder).absolutePath())
{
    m_started = runScript(QStringLiteral("serve"));
}

BenchServer::~BenchServer()
{
    if (m_started)
        runScript(QStringLiteral("halt"));
}

bool BenchServer::runScript(const QString &action)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral(FORM337_PG_TEST_SERVER), {action, m_folder});
    if (!script.waitForFinished(600'000) || script.exitStatus() != QProcess::NormalExit
        || script.exitCode() != 0) {
        m_error = QStringLiteral("scripts/pg-test-server %1 %2 failed: %3")
                      .arg(action, m_folder, QString::fromUtf8(script.readAll()).trimmed());
        return false;
    }
    return true;
}

QString BenchServer::databaseFor(const QString &dataFolder, int forms, bool *filled)
{
    if (filled)
        *filled = false;
    if (!ok())
        return {};
    const QString database = QStringLiteral("forms_%1").arg(forms);
    const QString address
        = QStringLiteral("postgresql://form337@/%1?host=%2")
              .arg(database, QString::fromUtf8(QUrl::toPercentEncoding(m_folder)));
    PgConnection admin = connectTo(m_folder, QStringLiteral("postgres"));
    if (PQstatus(admin.get()) != CONNECTION_OK) {
        m_error = QString::fromUtf8(PQerrorMessage(admin.get())).trimmed();
        return {};
    }
    // A database filled before is used again; one whose filling did not end is made anew.
    PgResult found;
    if (!run(admin.get(),
             QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(database),
             &m_error, &found))
        return {};
    if (PQntuples(found.get()) > 0) {
        PgConnection existing = connectTo(m_folder, database);
        PgResult count;
        QString ignored;
        if (run(existing.get(), QStringLiteral("SELECT count(*) FROM \"Form\""), &ignored, &count)
            && QByteArray(PQgetvalue(count.get(), 0, 0)).toLongLong() >= forms)
            return address;
        existing.reset();
        if (!run(admin.get(), QStringLiteral("DROP DATABASE %1").arg(database), &m_error))
            return {};
    }
    if (!run(admin.get(),
             QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE "
                            "'C.UTF-8' LC_CTYPE 'C.UTF-8'")
                 .arg(database),
             &m_error))
        return {};
    if (!fill(database, dataFolder))
        return {};
    if (filled)
        *filled = true;
    return address;
}

bool BenchServer::fill(const QString &database, const QString &dataFolder)
{
    // The program's tables, as --init-server makes them.
    {
        const QString name = QStringLiteral("form337-bench-init");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(m_folder);
            db.setUserName(QStringLiteral("form337"));
            db.setDatabaseName(database);
            try {
                if (!db.open())
                    throw DbError(EngineError::CannotOpenFile, db.lastError().text());
                PostgresSchema::initialize(db);
            } catch (const DbError &failure) {
                m_error = failure.message();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (!ok())
            return false;
    }

    PgConnection pg = connectTo(m_folder, database);
    if (PQstatus(pg.get()) != CONNECTION_OK) {
        m_error = QString::fromUtf8(PQerrorMessage(pg.get())).trimmed();
        return false;
    }
    // The records go in without the indexes, which are made again afterwards from their
    // own definitions: much faster than keeping them in step record by record.
    // The records go in as a copy of the data folder's: the triggers that tell connected
    // workstations of new marks and inspectors stay silent (each would look for the mark
    // in a table without its indexes yet).
    PgResult indexes;
    if (!run(pg.get(), QStringLiteral("SET session_replication_role = replica"), &m_error)
        || !run(pg.get(), QStringLiteral("BEGIN"), &m_error)
        || !run(pg.get(),
                QStringLiteral("SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = "
                               "current_schema() AND indexname NOT LIKE '%_pkey'"),
                &m_error, &indexes))
        return false;
    QStringList definitions;
    for (int i = 0; i < PQntuples(indexes.get()); ++i) {
        if (!run(pg.get(),
                 QStringLiteral("DROP INDEX \"%1\"")
                     .arg(QString::fromUtf8(PQgetvalue(indexes.get(), i, 0))),
                 &m_error))
            return false;
        definitions << QString::fromUtf8(PQgetvalue(indexes.get(), i, 1));
    }
    const QList<QPair<QString, QList<const TableSpec *>>> files{
        {QString::fromLatin1(Schema::kFormsFile), Schema::formsFileTables()},
        {QString::fromLatin1(Schema::kAgentsFile), Schema::agentsFileTables()}};
    for (const auto &[fileName, tables] : files) {
        sqlite3 *file = nullptr;
        const QByteArray path = QDir(dataFolder).filePath(fileName).toUtf8();
        if (sqlite3_open_v2(path.constData(), &file, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            m_error = QStringLiteral("cannot read %1").arg(QString::fromUtf8(path));
            sqlite3_close(file);
            return false;
        }
        bool copied = true;
        for (const TableSpec *definition : tables)
            copied = copied && copyTable(pg.get(), file, *definition, &m_error);
        sqlite3_close(file);
        if (!copied)
            return false;
    }
    for (const QString &definition : std::as_const(definitions)) {
        if (!run(pg.get(), definition, &m_error))
            return false;
    }
    return run(pg.get(), QStringLiteral("COMMIT"), &m_error)
           && run(pg.get(), QStringLiteral("VACUUM (ANALYZE)"), &m_error);
}
