#pragma once

#include "data/PostgresSchemaSql.h"

#include <QList>

class QSqlDatabase;

// The program's tables in a server database: making them in a new database, telling
// whether an existing one holds the tables this program reads, and bringing one of an
// earlier version forward. Failures throw DbError with the engine numbers of
// PostgresErrors.
namespace PostgresSchema {

// Makes every table, its indexes and the version record, then runs every migration, in
// one transaction, so a failure leaves the database as it was and a new database ends
// as one brought forward does. A database that already holds one of the tables gives
// ObjectExists (3012); one whose text is not stored as UTF-8 gives UnrecognizedFormat
// (3343), since it could not hold every character a form may contain.
void initialize(const QSqlDatabase &db);

// The schema version the database records; 0 when it records none.
int version(const QSqlDatabase &db);

// Checks the database before the program uses it: one of this program's version passes;
// one of an earlier version is brought forward (bringForward); one without the program's
// tables, or of a later version, gives UnrecognizedFormat (3343) with a message that says
// what to do.
void checkVersion(const QSqlDatabase &db);

// Runs the migrations the database has not had, in order, in one transaction that first
// takes the schema's advisory lock (so two workstations starting at once bring it forward
// once); the version record follows each step. Returns the version found before. A step
// that fails rolls everything back and gives UnrecognizedFormat (3343) naming the reason
// and how to bring the database forward as its owner.
int bringForward(const QSqlDatabase &db,
                 const QList<PostgresSchemaSql::Migration> &steps = PostgresSchemaSql::migrations());

}  // namespace PostgresSchema
