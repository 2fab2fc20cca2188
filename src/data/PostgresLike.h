#pragma once

#include "data/Criterion.h"
#include "data/Schema.h"

#include <QString>

// The Jet Like operator on a PostgreSQL server, with exactly the matches of JetMatcher.
// The pattern becomes an anchored regular expression for the server's case-sensitive "~"
// in which every pattern character is written as an escaped code point, never as itself:
//   a letter     a class of every character that folds to the same letter ("k" gives
//                k, K and the Kelvin sign), the case rule of the program, not the server's
//   [a-z], [!a-z] the ranges, and every character whose other case falls in them
//   *  ?  #      .*  .  [0-9]
// So "%", "_", "\", quotes and the server's own regular expression characters are plain
// text, whatever the server's locale. The expression is a bound value, never SQL text.
namespace PostgresLike {

// The regular expression (PostgreSQL advanced syntax) that matches what the pattern does.
QString regularExpression(const QString &pattern);

// The field matches the pattern; a Null field never matches. Fields that are not text
// are matched as their text (ISO dates, plain numbers), as the data files store them.
Criterion like(const QString &field, const QString &pattern, FieldKind kind = FieldKind::Text);

// The trigram indexes of the find panel's columns hold each text field as
// indexedText(field) gives it: ASCII letters in lower case, the long s and the Kelvin
// sign as "s" and "k" (onto which the matcher folds them), a blank as "q" and every
// other ASCII character but letters, digits and the backslash as "x". The trigram index
// reads only letters and digits, so "9-30" is held as one word, "9x30", instead of two
// too short to narrow by. The text is read in collation "C" so that LIKE may run on it
// and lower() folds ASCII only, whatever the database's locale: the index and the
// statements write this very expression, or the server would not use the index (so a
// change of it needs a migration that makes the indexes again).
QString indexedText(const QString &field);

// A LIKE pattern for indexedText that every text the Jet pattern matches meets, or an
// empty text when it would not narrow (no run of kShortestRun literal characters that
// fold alike for the index and for the matcher). Characters that do not fold alike,
// "?", "#" and sets become "_", "*" becomes "%". It only narrows: like() decides.
QString indexPattern(const QString &pattern);

// The field matches the pattern, narrowed first by the field's trigram index (which the
// caller knows to exist): "indexedText LIKE indexPattern AND like()". An empty criterion
// when the pattern cannot be narrowed.
Criterion narrowedLike(const QString &field, const QString &pattern);

}  // namespace PostgresLike
