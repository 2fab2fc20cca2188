#pragma once

#include <QStringList>

// The server tells every connected workstation when the stored values its lists show
// change: triggers that notify one channel per list when another workstation's statement
// commits (PostgreSQL NOTIFY). A data file has no such thing; ListChanges listens.
namespace PostgresListTriggers {

// A form stored with a registration mark no other stored form holds; the payload is the mark.
inline const char *const kMarksChannel = "form337_marks";
// A make and model pair stored in the aircraft table; the payload is the JSON array
// [make, model].
inline const char *const kAircraftChannel = "form337_aircraft";
// Inspectors added, changed or deleted; no payload.
inline const char *const kInspectorsChannel = "form337_inspectors";
// The agency changed; no payload.
inline const char *const kAgencyChannel = "form337_agency";

// One transaction tells at most this many values of one list (an import of thousands of
// forms would otherwise flood every workstation); past it, one empty payload says that
// the list is to be read again whole.
inline constexpr int kMostValuesTold = 100;

// The functions and triggers, for the schema migration that brings them.
QStringList createStatements();

}  // namespace PostgresListTriggers
