#include "data/PostgresLike.h"

#include "data/DbError.h"
#include "data/IndexFolding.h"
#include "data/SchemaSql.h"

#include <QChar>
#include <QList>
#include <algorithm>
#include <optional>
#include <vector>

namespace PostgresLike {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

struct Interval
{
    char32_t low;
    char32_t high;
};

// The characters whose case-folded, lower or upper form is another character. Every other
// character matches a literal or a set only as itself, so only these need looking at.
struct CaseVariant
{
    char32_t c;
    char32_t forms[3];  // folded, lower, upper
};

const std::vector<CaseVariant> &charactersWithOtherCases()
{
    static const std::vector<CaseVariant> table = [] {
        std::vector<CaseVariant> found;
        for (char32_t c = 0; c <= kLastCodePoint; ++c) {
            const CaseVariant v{c, {QChar::toCaseFolded(c), QChar::toLower(c), QChar::toUpper(c)}};
            if (v.forms[0] != c || v.forms[1] != c || v.forms[2] != c)
                found.push_back(v);
        }
        return found;
    }();
    return table;
}

// Sorted, merged, and without what a server text can never hold (NUL, lone surrogates).
std::vector<Interval> normalized(std::vector<Interval> intervals)
{
    std::vector<Interval> pieces;
    for (const Interval &i : intervals) {
        if (i.low > i.high)
            continue;
        // Cut out 0 and the surrogate block.
        const Interval parts[]
            = {{std::max<char32_t>(i.low, 1), std::min<char32_t>(i.high, 0xD7FF)},
               {std::max<char32_t>(i.low, 0xE000), i.high}};
        for (const Interval &p : parts) {
            if (p.low <= p.high)
                pieces.push_back(p);
        }
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Interval &a, const Interval &b) { return a.low < b.low; });
    std::vector<Interval> merged;
    for (const Interval &p : pieces) {
        if (!merged.empty() && p.low <= merged.back().high + 1)
            merged.back().high = std::max(merged.back().high, p.high);
        else
            merged.push_back(p);
    }
    return merged;
}

QString escaped(char32_t c)
{
    if (c <= 0xFFFF)
        return QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    return QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
}

// A bracket expression of the characters; one that matches nothing when there are none.
QString characterClass(const std::vector<Interval> &intervals, bool negated)
{
    const std::vector<Interval> chars = normalized(intervals);
    if (chars.empty())
        return negated ? QStringLiteral(".") : QStringLiteral("[^\\u0001-\\U0010ffff]");
    QString out = negated ? QStringLiteral("[^") : QStringLiteral("[");
    for (const Interval &i : chars) {
        out += escaped(i.low);
        if (i.high != i.low)
            out += QLatin1Char('-') + escaped(i.high);
    }
    return out + QLatin1Char(']');
}

// Every character that a literal pattern character matches: those with the same folded form.
QString literal(char32_t patternChar)
{
    const char32_t folded = QChar::toCaseFolded(patternChar);
    std::vector<Interval> chars;
    if (QChar::toCaseFolded(folded) == folded)
        chars.push_back({folded, folded});
    for (const CaseVariant &v : charactersWithOtherCases()) {
        if (v.forms[0] == folded)
            chars.push_back({v.c, v.c});
    }
    return characterClass(chars, false);
}

// A set matches a character when the character, or its folded, lower or upper form, lies
// in one of its ranges.
QString set(const std::vector<Interval> &ranges, bool negated)
{
    std::vector<Interval> chars = ranges;
    const auto inRanges = [&ranges](char32_t c) {
        return std::any_of(ranges.begin(), ranges.end(),
                           [c](const Interval &r) { return c >= r.low && c <= r.high; });
    };
    for (const CaseVariant &v : charactersWithOtherCases()) {
        if (std::any_of(std::begin(v.forms), std::end(v.forms), inRanges))
            chars.push_back({v.c, v.c});
    }
    return characterClass(chars, negated);
}

// The ASCII characters the index holds as a letter: all but letters, digits, the control
// characters and the backslash (which would need escaping in the statements' text).
bool heldAsLetter(char32_t c)
{
    return c >= 0x20 && c < 0x7f && c != U'\\' && !(c >= U'0' && c <= U'9')
           && !(c >= U'a' && c <= U'z') && !(c >= U'A' && c <= U'Z');
}

char32_t letterFor(char32_t c)
{
    return c == U' ' ? U'q' : U'x';
}

// The characters translate() replaces in indexedText, and what it puts in their place.
struct Replacements
{
    QString from;
    QString to;
};

const Replacements &replacements()
{
    static const Replacements all = [] {
        Replacements r;
        for (char32_t c = 0x20; c < 0x7f; ++c) {
            if (heldAsLetter(c)) {
                r.from += QChar(c);
                r.to += QChar(letterFor(c));
            }
        }
        r.from += QChar(0x017F);  // the long s
        r.to += u's';
        r.from += QChar(0x212A);  // the Kelvin sign
        r.to += u'k';
        return r;
    }();
    return all;
}

QString textLiteral(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''"))
           + QLatin1Char('\'');
}

// A literal pattern character as indexedText holds every character the matcher takes for
// it; nullopt when the index holds some of those otherwise (they are not folded alike).
std::optional<char32_t> indexedCharacter(char32_t patternChar)
{
    const char32_t folded = QChar::toCaseFolded(patternChar);
    if (folded == 0 || folded == 0xFFFD || !IndexFolding::foldsAlike(folded))
        return std::nullopt;
    return heldAsLetter(folded) ? letterFor(folded) : folded;
}

}  // namespace

QString regularExpression(const QString &pattern)
{
    // The tokens are read exactly as JetMatcher reads them.
    const QList<uint> p = pattern.toUcs4();
    const qsizetype n = p.size();
    QString out = QStringLiteral("^");
    bool afterStar = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            if (!afterStar)
                out += QLatin1String(".*");  // "**" means the same as "*"
            afterStar = true;
            continue;
        }
        afterStar = false;
        if (c == U'?') {
            out += QLatin1Char('.');
        } else if (c == U'#') {
            out += QLatin1String("[0-9]");
        } else if (c == U'[') {
            qsizetype close = i + 1;
            while (close < n && p[close] != U']')
                ++close;
            if (close == n) {
                out += literal(c);  // an unbalanced "[" is an ordinary character
                continue;
            }
            qsizetype k = i + 1;
            i = close;
            if (k == close)
                continue;  // "[]" stands for the empty text
            bool negated = false;
            if (p[k] == U'!') {
                negated = true;
                ++k;
            }
            std::vector<Interval> ranges;
            while (k < close) {
                if (k + 2 < close && p[k + 1] == U'-') {
                    ranges.push_back({char32_t(p[k]), char32_t(p[k + 2])});
                    k += 3;
                } else {
                    ranges.push_back({char32_t(p[k]), char32_t(p[k])});
                    ++k;
                }
            }
            out += set(ranges, negated);
        } else {
            out += literal(c);
        }
    }
    return out + QLatin1Char('$');
}

Criterion like(const QString &field, const QString &pattern, FieldKind kind)
{
    if (!SchemaSql::isPlainIdentifier(field))
        throw DbError(EngineError::QuerySyntax,
                      QStringLiteral("Syntax error in query expression: '%1' is not a field name.")
                          .arg(field));
    QString subject = SchemaSql::quoted(field);
    // The text the data files hold for such fields, whatever the server's date style.
    if (kind == FieldKind::Date)
        subject = QStringLiteral("to_char(%1, 'YYYY-MM-DD')").arg(subject);
    else if (kind != FieldKind::Text && kind != FieldKind::LongText)
        subject = QStringLiteral("CAST(%1 AS TEXT)").arg(subject);
    else  // "~" takes no collation that ignores case: the expression itself does that
        subject = QStringLiteral("(%1 COLLATE \"C\")").arg(subject);
    return {QStringLiteral("COALESCE(%1 ~ ?, FALSE)").arg(subject), {regularExpression(pattern)}};
}

QString indexedText(const QString &field)
{
    return QStringLiteral("translate(lower(%1 COLLATE \"C\"), %2, %3)")
        .arg(field, textLiteral(replacements().from), textLiteral(replacements().to));
}

QString indexPattern(const QString &pattern)
{
    // The tokens are read exactly as JetMatcher reads them; each stands for one character
    // but "*" (any number) and "[]" (none).
    const QList<uint> p = pattern.toUcs4();
    const qsizetype n = p.size();
    QString out;
    int run = 0;
    int longestRun = 0;
    const auto anyOne = [&] {
        out += QLatin1Char('_');
        run = 0;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            if (!out.endsWith(QLatin1Char('%')))
                out += QLatin1Char('%');
            run = 0;
            continue;
        }
        if (c == U'?' || c == U'#') {
            anyOne();
            continue;
        }
        if (c == U'[') {
            qsizetype close = i + 1;
            while (close < n && p[close] != U']')
                ++close;
            if (close < n) {  // else an unbalanced "[", an ordinary character
                if (close > i + 1)
                    anyOne();
                i = close;  // "[]" stands for the empty text
                continue;
            }
        }
        const std::optional<char32_t> held = indexedCharacter(c);
        if (!held) {
            anyOne();
            continue;
        }
        // Only the backslash, the pattern's escape, can still be special for LIKE: "%"
        // and "_" are held as letters.
        if (*held == U'\\')
            out += QLatin1Char('\\');
        out += QString::fromUcs4(&*held, 1);
        longestRun = std::max(longestRun, ++run);
    }
    return longestRun >= IndexFolding::kShortestRun ? out : QString();
}

Criterion narrowedLike(const QString &field, const QString &pattern)
{
    const QString indexed = indexPattern(pattern);
    if (indexed.isEmpty())
        return {};
    const Criterion exact = like(field, pattern);
    return {
        QStringLiteral("%1 LIKE ? AND %2").arg(indexedText(SchemaSql::quoted(field)), exact.sql),
        QVariantList{indexed} + exact.params};
}

}  // namespace PostgresLike
