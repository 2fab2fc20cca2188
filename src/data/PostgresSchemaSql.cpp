#include "data/PostgresSchemaSql.h"

#include "data/PostgresLike.h"
#include "data/PostgresListTriggers.h"
#include "data/Schema.h"
#include "data/SchemaSql.h"
#include "data/SearchIndex.h"

namespace PostgresSchemaSql {

namespace {

QString columnDefinition(const FieldSpec &field)
{
    const QString name = SchemaSql::quoted(field.name);
    switch (field.kind) {
    case FieldKind::Text:
    case FieldKind::LongText:
        return QStringLiteral("%1 VARCHAR(%2) COLLATE %3")
            .arg(name)
            .arg(field.maxLength)
            .arg(QLatin1String(kTextCollation));
    case FieldKind::YesNo:
        return QStringLiteral("%1 SMALLINT CHECK (%1 IN (-1, 0))").arg(name);
    case FieldKind::Date:
        return name + QStringLiteral(" DATE");
    case FieldKind::Number:
        return name + QStringLiteral(" DOUBLE PRECISION");
    }
    return name + QStringLiteral(" TEXT");
}

}  // namespace

QList<const TableSpec *> serverTables()
{
    return Schema::formsFileTables() + Schema::agentsFileTables();
}

QStringList createStatements(const TableSpec &definition)
{
    QStringList columns{QStringLiteral("%1 BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY")
                            .arg(SchemaSql::quoted(QLatin1String(SchemaSql::kRecordId)))};
    for (const FieldSpec &field : definition.fields)
        columns << columnDefinition(field);
    if (SchemaSql::countsChanges(definition))
        columns << QStringLiteral("%1 INTEGER NOT NULL DEFAULT 0")
                       .arg(SchemaSql::quoted(QLatin1String(SchemaSql::kChangeCount)));

    QStringList statements{
        QStringLiteral("CREATE TABLE %1 (%2)")
            .arg(SchemaSql::quoted(definition.name), columns.join(QStringLiteral(", ")))};
    // The index statements of the data files are plain SQL that the server reads alike.
    statements << SchemaSql::indexStatements(definition);
    return statements;
}

QStringList firstRecordStatements()
{
    return {QStringLiteral("INSERT INTO \"Defaults\" (\"Organ1\") VALUES ('1')")};
}

QStringList newDatabaseStatements()
{
    // The collation first, and the comparison the data files' connections add to their
    // engine, for statements that compare text in any alphabet without regard to case.
    QStringList statements{
        QStringLiteral("CREATE COLLATION %1 (provider = icu, locale = 'und-u-ks-level2', "
                       "deterministic = false)")
            .arg(QLatin1String(kTextCollation)),
        QStringLiteral("CREATE FUNCTION jet_same_text(a TEXT, b TEXT) RETURNS BOOLEAN LANGUAGE sql "
                       "IMMUTABLE AS 'SELECT a COLLATE %1 = b'")
            .arg(QLatin1String(kTextCollation))};
    for (const TableSpec *definition : serverTables())
        statements << createStatements(*definition);
    statements << firstRecordStatements();
    const QString versionTable = SchemaSql::quoted(QLatin1String(kVersionTable));
    const QString versionField = SchemaSql::quoted(QLatin1String(kVersionField));
    statements
        << QStringLiteral("CREATE TABLE %1 (%2 INTEGER NOT NULL)").arg(versionTable, versionField)
        << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(versionTable, versionField)
               .arg(kFirstVersion);
    return statements;
}

QString trigramIndexName(const QString &column)
{
    return QStringLiteral("%1_%2_trigrams").arg(QLatin1String(SearchIndex::kIndexedTable), column);
}

QList<Migration> migrations()
{
    // 2: trigram indexes that narrow the find panel's searches, one per searched column,
    // over the text as PostgresLike::indexedText holds it. pg_trgm is a trusted extension:
    // the database's owner may add it. Each save changes the indexes at once (no "fast
    // update" list of pending entries): a save costs a little more, but no search reads a
    // growing list, nor does one save now and then pay for emptying it.
    QStringList trigrams{QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm")};
    const QString table = SchemaSql::quoted(QLatin1String(SearchIndex::kIndexedTable));
    for (const QString &column : SearchIndex::columns())
        trigrams
            << QStringLiteral(
                   "CREATE INDEX %1 ON %2 USING gin ((%3) gin_trgm_ops) WITH (fastupdate = off)")
                   .arg(SchemaSql::quoted(trigramIndexName(column)), table,
                        PostgresLike::indexedText(SchemaSql::quoted(column)));
    return {
        {2, trigrams},
        // 3: the server tells the workstations of new marks, aircraft, inspectors and agency.
        {3, PostgresListTriggers::createStatements()},
    };
}

int schemaVersion()
{
    const QList<Migration> all = migrations();
    return all.isEmpty() ? kFirstVersion : all.constLast().version;
}

}  // namespace PostgresSchemaSql
