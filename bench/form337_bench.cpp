// Benchmarks of the program at archive size: start-up, pick-up, searches, walking,
// saving, counting and page layout, as medians of several runs, each database
// operation beside the same query run by the engine alone (its C interface) on the same
// file; each row has its goal and is marked where it falls short.
#include "BenchServer.h"
#include "DataGenerator.h"
#include "ProgramStart.h"

#include "app/Form1.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "form/FormHandlers.h"
#include "form/FormScreen.h"
#include "form/FormSnapshot.h"
#include "print/BackPage.h"
#include "print/FontCheck.h"
#include "print/FrontPage.h"
#include "print/RecordingSurface.h"
#include "reports/StatisticsHandlers.h"
#include "search/FindPanel.h"
#include "search/SearchBoxes.h"
#include "search/SearchHandlers.h"
#include "ui/Clock.h"
#include "ui/ControlText.h"
#include "ui/Dates.h"
#include "ui/MessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>

namespace {

class SilentMessages : public MessageService
{
public:
    Msg::Answer ask(const Msg::Request &r) override
    {
        return r.buttons == Msg::Buttons::YesNo ? Msg::Answer::Yes : Msg::Answer::Ok;
    }
};

// The median and the worst of several runs.
struct Timing
{
    Timing(double ms = 0, double worstMs = -1)
        : median(ms)
        , worst(worstMs < 0 ? ms : worstMs)
    { }
    double median;
    double worst;
};

Timing median(QList<double> values)
{
    if (values.isEmpty())
        return {};
    std::sort(values.begin(), values.end());
    return {values.at(values.size() / 2), values.last()};
}

template<typename F>
double timeMs(F &&f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return timer.nsecsElapsed() / 1e6;
}

template<typename F>
Timing medianMs(int runs, F &&f)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times << timeMs(f);
    return median(times);
}

// The statements' run time through the engine's C interface on its own connection, every
// row stepped through: each run repeats them until 50 ms have passed, so that times far
// below a millisecond still mean something; the median of runs of the time of one
// repetition. -1 when the file cannot be read.
double engineMs(const QString &file, const QStringList &statements, int runs)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    QList<double> times;
    bool ok = true;
    for (int i = 0; i < runs && ok; ++i) {
        QElapsedTimer timer;
        timer.start();
        int repetitions = 0;
        do {
            for (const QString &sql : statements) {
                sqlite3_stmt *statement = nullptr;
                ok = ok
                     && sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr)
                            == SQLITE_OK;
                while (ok && sqlite3_step(statement) == SQLITE_ROW) { }
                sqlite3_finalize(statement);
            }
            ++repetitions;
        } while (ok && timer.nsecsElapsed() < 50'000'000);
        times << timer.nsecsElapsed() / 1e6 / repetitions;
    }
    sqlite3_close(db);
    return ok ? median(times).median : -1;
}

double engineMs(const QString &file, const QString &sql, int runs)
{
    return engineMs(file, QStringList{sql}, runs);
}

// The four counts of Calculate: repairs and alterations, approved and rejected.
QStringList fourCounts()
{
    QStringList counts;
    for (const char *suffix : {"1", "2"}) {
        for (int approved : {-1, 0}) {
            counts << QStringLiteral("SELECT count(RegNum) FROM Form WHERE (AirType%1=-1 OR "
                                     "PowType%1=-1 OR ProType%1=-1 OR AppType%1=-1) AND FormDate "
                                     ">= '2010-01-01' AND FormDate <= '2019-12-31' AND Approved=%2")
                          .arg(QLatin1String(suffix))
                          .arg(approved);
        }
    }
    return counts;
}

long peakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

struct Row
{
    QString what;
    Timing ms;
    double sqliteMs = -1;
    QString target;
    double goalMs = -1;  // the goal a user feels; -1: none
};

// Text for a LIKE literal of the engine: quotes doubled.
QString literal(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''"))
           + QLatin1Char('\'');
}

template<typename T>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QString::fromLatin1(name));
}

QString longDescription(int pages)
{
    QString text;
    const QString sentence = QStringLiteral(
        "Removed and replaced left wing rear spar cap per drawing 0523-100 rev C; ");
    while (text.size() < pages * 60 * 110)
        text += sentence;
    return text;
}

// Where one column of the table runs: the program's data folder, or a server database
// named by the settings of a program folder of its own.
struct Place
{
    QString programFolder;  // the program's folder: its settings name the data
    QString dataPath;       // what the settings name: empty for the program folder itself
    QString engineFile;     // the forms file the engine alone reads; empty: none
    QString coldFolder;     // evicted from the page cache for the cold start
};

// Values of stored forms in the middle of the table, read once from the data folder so
// that every column searches for the same.
struct StoredValues
{
    QString mark;
    QHash<QByteArray, QString> byField;
};

StoredValues storedValues(const QString &formsFile, int n)
{
    StoredValues values;
    auto db = Database::open(formsFile);
    auto read = [&](const char *field) {
        return db
            ->value(QStringLiteral("SELECT \"%1\" FROM Form WHERE RecordId >= ? AND \"%1\" "
                                   "IS NOT NULL AND length(\"%1\") >= 5 ORDER BY RecordId "
                                   "LIMIT 1")
                        .arg(QLatin1String(field)),
                    {n / 2})
            .toString();
    };
    values.mark = read("RegNum");
    for (const SearchBox &box : kSearchBoxes)
        values.byField.insert(box.fields[0], read(box.fields[0]));
    values.byField.insert("Serial", read("Serial"));
    return values;
}

// The goals on a server, where they differ from the data files'.
double serverGoal(const QString &what, double fileGoal)
{
    if (what.startsWith(QLatin1String("start")))
        return 1000;
    if (what.startsWith(QLatin1String("search")))
        return 50;
    if (what.startsWith(QLatin1String("next click")))
        return 2;
    if (what.startsWith(QLatin1String("save")))
        return 10;
    if (what.startsWith(QLatin1String("Calculate")))
        return 100;
    return fileGoal;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption(
        {"sizes", "Numbers of stored forms, comma separated.", "list", "10000,100000,1000000"});
    parser.addOption({"runs", "Runs per median.", "n", "5"});
    parser.addOption(
        {"data", "Folder that keeps the generated data between runs.", "dir", "bench-data"});
    parser.addOption({"walk", "Next clicks walked after Show All Records.", "n", "1000"});
    parser.addOption({"engine",
                      "sqlite: the data files; postgresql: a server column beside them (the "
                      "benchmark's own server in DIR/server, filled from the data files).",
                      "name", "sqlite"});
    parser.addOption({"server-only", "With --engine postgresql: the server column alone."});
    parser.process(app);
    const int runs = parser.value("runs").toInt();
    const int walk = parser.value("walk").toInt();
    const bool withServer = parser.value("engine") == QLatin1String("postgresql");
    if (!withServer && parser.value("engine") != QLatin1String("sqlite")) {
        QTextStream(stderr) << "--engine is sqlite or postgresql\n";
        return 2;
    }
    const bool withFiles = !(withServer && parser.isSet("server-only"));
    QTextStream out(stdout);

    SilentMessages messages;
    FixedClock clock(QDate(2026, 12, 9));
    // The rows of each size: the data files' column and the server's, row by row.
    struct SizeRows
    {
        int n = 0;
        QList<Row> files;
        QList<Row> server;
    };
    QList<SizeRows> results;
    QStringList programPeaks;
    std::unique_ptr<BenchServer> server;
    if (withServer) {
        server = std::make_unique<BenchServer>(QDir(parser.value("data")).filePath("server"));
        if (!server->ok()) {
            QTextStream(stderr) << server->error() << "\n";
            return 1;
        }
    }

    // Every operation on one place: the rows of one column.
    auto measure = [&](const Place &place, int n, const StoredValues &values) {
        QList<Row> rows;
        const QString formsFile = place.engineFile;
        auto engine = [&](const auto &statements) {
            return formsFile.isEmpty() ? -1.0 : engineMs(formsFile, statements, runs);
        };

        // The real program from exec to its first painted window: with the page cache warm
        // (after one start that fills it), and with the data files evicted from it.
        const QString home = ProgramStart::prepare(place.programFolder, place.dataPath);
        long programPeakMb = 0;
        auto programStarts = [&](bool cold) {
            QList<double> times;
            for (int i = 0; i < runs; ++i) {
                if (cold)
                    ProgramStart::evictFromPageCache(place.coldFolder);
                const ProgramStart::Result r
                    = ProgramStart::run(QStringLiteral(FORM337_PROGRAM), home);
                if (r.ms < 0)
                    return Timing(-1);
                times << r.ms;
                programPeakMb = std::max(programPeakMb, r.peakMb);
            }
            return median(times);
        };
        ProgramStart::run(QStringLiteral(FORM337_PROGRAM), home);
        rows << Row{"start of the program to its first painted window, warm", programStarts(false),
                    -1, "", 500};
        rows << Row{"start of the program to its first painted window, data files not cached",
                    programStarts(true), -1, "", 500};
        programPeaks << QStringLiteral("%1 forms%2: %3 MB")
                            .arg(n)
                            .arg(formsFile.isEmpty() ? QStringLiteral(" (server)") : QString())
                            .arg(programPeakMb);

        AppContext context;
        context.programFolder = place.programFolder;
        context.messages = &messages;
        context.clock = &clock;
        context.endProgram = [] {
        };

        std::unique_ptr<Form1> window;
        rows << Row{"start-up of the window in the benchmark's process",
                    medianMs(runs,
                             [&] {
                                 window.reset();
                                 window = std::make_unique<Form1>(context);
                                 window->activate();
                             }),
                    -1, "", 500};
        Form1 &w = *window;
        w.show();  // painted offscreen
        FormScreen &f = *w.Panel3D1;

        const QString mark = values.mark;
        rows << Row{
            "registration-mark pick-up",
            medianMs(runs * 10,
                     [&] {
                         f.Combo1[0]->setEditText(mark);
                         w.Combo1_Click(0);
                     }),
            engine(QStringLiteral(
                       "SELECT * FROM Form WHERE RegNum = %1 ORDER BY RecordId DESC LIMIT 1")
                       .arg(literal(mark))),
            "", 5};

        auto search = [&](const char *box, const QString &text) {
            w.searchHandlers().Command3D27_Click();
            w.Panel3D3->clearBoxes();  // the boxes keep their text between searches
            QLineEdit *edit = child<QLineEdit>(w, box);
            if (!edit)
                return -1.0;
            edit->setText(text);
            w.FindFromFirst = 1;
            return timeMs([&] { w.searchHandlers().SearchForms(); });
        };
        auto searchMedian = [&](const char *box, const QString &text) {
            QList<double> t;
            for (int i = 0; i < runs; ++i)
                t << search(box, text);
            return median(t);
        };
        // A prefix and a substring on every box of the find panel.
        for (const SearchBox &box : kSearchBoxes) {
            const QString value = values.byField.value(box.fields[0]);
            if (value.isEmpty())
                continue;  // no stored form fills it (the series holds a blank)
            const bool state = QByteArray(box.patternPrefix) == "*,";
            const QString field = QString::fromLatin1(box.fields[0]);
            if (state) {
                const QString typed = value.mid(value.lastIndexOf(QLatin1Char(',')) + 1);
                rows << Row{QStringLiteral("search: %1 \"%2\"").arg(box.label, typed),
                            searchMedian(box.name, typed),
                            engine(QStringLiteral("SELECT RecordId FROM Form WHERE %1 LIKE %2 "
                                                  "ORDER BY RecordId LIMIT 1")
                                       .arg(field, literal(QStringLiteral("%,") + typed + "%"))),
                            "", 20};
                continue;
            }
            const QString prefix = value.left(3);
            const QString inside = value.mid(1, 4);
            const bool firstBoxes
                = box.name == QByteArray("Text36") || box.name == QByteArray("Text28");
            rows << Row{QStringLiteral("search: %1 prefix \"%2\"").arg(box.label, prefix),
                        searchMedian(box.name, prefix),
                        engine(QStringLiteral("SELECT RecordId FROM Form WHERE %1 LIKE %2 ORDER "
                                              "BY RecordId LIMIT 1")
                                   .arg(field, literal(prefix + "%"))),
                        "", firstBoxes ? 10.0 : 20.0};
            rows << Row{QStringLiteral("search: %1 substring \"*%2\"").arg(box.label, inside),
                        searchMedian(box.name, QLatin1Char('*') + inside),
                        engine(QStringLiteral("SELECT RecordId FROM Form WHERE %1 LIKE %2 ORDER "
                                              "BY RecordId LIMIT 1")
                                   .arg(field, literal("%" + inside + "%"))),
                        "", 20};
        }
        rows << Row{
            "search: owner *Nobody (no match)", searchMedian("Text32", "*Nobody"),
            engine(QStringLiteral("SELECT count(*) FROM Form WHERE OwnerName LIKE '%Nobody%'")), "",
            20};

        // Next clicks inside a sparse result: the forms of one aircraft, and a substring.
        // Next clicks that move to another form: at the end of a result Next says so and
        // stays on the last form, which is not a step through the result.
        auto currentKey = [&] {
            qint64 key = -1;
            skipFailingStep([&] { key = w.Data1.recordId(); });
            return key;
        };
        auto walkOn = [&] {
            w.Data1.moveFirst();
            QList<double> t;
            for (int i = 0; i < walk && !w.Data1.eof(); ++i) {
                const qint64 before = currentKey();
                const double ms = timeMs([&] {
                    w.formHandlers().Command3D16_Click();
                    QCoreApplication::processEvents();  // painted
                });
                if (currentKey() == before)
                    break;
                t << ms;
            }
            return t;
        };
        // A result of a few forms is walked once per run, so that its median means something.
        auto walkResult = [&](const char *box, const QString &text) {
            QList<double> t;
            int clicks = 0;
            for (int i = 0; i < runs; ++i) {
                search(box, text);
                const QList<double> pass = walkOn();
                t += pass;
                clicks = int(pass.size());
            }
            return qMakePair(median(t), clicks);
        };
        for (const auto &[box, text] :
             {qMakePair("Text36", values.mark),
              qMakePair("Text35",
                        QStringLiteral("*") + values.byField.value("Serial").mid(1, 5))}) {
            const auto [ms, clicks] = walkResult(box, text);
            rows << Row{
                QStringLiteral("next click with painting in the result of \"%1\" (%2 clicks, "
                               "%3 walks)")
                    .arg(text)
                    .arg(clicks)
                    .arg(runs),
                ms, -1, "", 2};
        }
        w.searchHandlers().Command3D27_Click();
        if (QPushButton *showAll = child<QPushButton>(w, "Command3D10"))
            showAll->click();
        const QList<double> steps = walkOn();
        rows << Row{
            QStringLiteral("next click with painting, whole table (%1 clicks)").arg(steps.size()),
            median(steps), -1, "", 3};

        // Saving: a new form on the screen as it stands after walking, then an edit of it.
        QList<double> adds, edits;
        for (int i = 0; i < runs; ++i) {
            w.NewFormFlag = 1;
            f.Option6[4]->setChecked(true);
            adds << timeMs([&] { w.formHandlers().Command3D13_Click(); });
            edits << timeMs([&] { w.formHandlers().Command3D13_Click(); });
        }
        rows << Row{"save a new form (durable)", median(adds), -1, "", 20};
        rows << Row{"save an edit (durable)", median(edits), -1, "", 20};

        QLineEdit *from = child<QLineEdit>(w, "Text47(11)");
        QLineEdit *to = child<QLineEdit>(w, "Text47(13)");
        if (from && to) {
            from->setText(Dates::shortForm(QDate(2010, 1, 1)));
            to->setText(Dates::shortForm(QDate(2019, 12, 31)));
        }
        rows << Row{"Calculate over 10 years",
                    !(from && to)
                        ? -1.0
                        : medianMs(runs, [&] { w.statisticsHandlers().SSCommand14_Click(); }),
                    engine(fourCounts()), "", 50};
        window.reset();
        return rows;
    };

    for (const QString &sizeText : parser.value("sizes").split(',')) {
        const int n = sizeText.toInt();
        const QString folder = QDir(parser.value("data")).absoluteFilePath(QString::number(n));
        SizeRows size;
        size.n = n;
        if (!QFileInfo::exists(folder + "/Form337.mdb")) {
            DataGenerator::Summary summary;
            const double ms = timeMs([&] { summary = DataGenerator::generate(folder, n); });
            size.files << Row{QStringLiteral("generate (%1 chars of descriptions)")
                                  .arg(summary.descriptionCharacters),
                              ms};
            size.server << Row{size.files.last().what, -1};
        }
        const QString formsFile = folder + "/Form337.mdb";
        const StoredValues values = storedValues(formsFile, n);
        if (withServer) {
            // The server's database is filled from the data files before they change.
            bool filled = false;
            QString address;
            const double ms = timeMs([&] { address = server->databaseFor(folder, n, &filled); });
            if (address.isEmpty()) {
                QTextStream(stderr) << server->error() << "\n";
                return 1;
            }
            if (filled) {
                size.files << Row{"fill the server's database (COPY, indexes)", -1};
                size.server << Row{size.files.last().what, ms};
            }
            const QString programFolder = folder + QStringLiteral("-server");
            QDir().mkpath(programFolder);
            const QString settings = programFolder + QStringLiteral("/setup337.mdb");
            if (!QFileInfo::exists(settings))
                Schema::createSettingsFile(settings);
            const QList<Row> serverRows
                = measure(Place{programFolder, address, {}, server->folder()}, n, values);
            size.server << serverRows;
            if (!withFiles) {
                for (const Row &r : serverRows)
                    size.files << Row{r.what, -1, -1, r.target, r.goalMs};
            }
        }
        if (withFiles)
            size.files << measure(Place{folder, {}, formsFile, folder}, n, values);
        results << size;
    }

    // Page layout on the recording surface.
    const SystemFontCheck fonts;
    QList<Row> layout;
    FormSnapshot form;
    form.registrationMark = "N12345";
    form.make = "Cessna";
    form.model = "172N";
    form.ownerName = "John Q. Public and Mary Public-Smith, joint owners of record";
    form.unitKind = 1;
    form.typeOfWork = FormSnapshot::Repair;
    layout << Row{"front page layout",
                  medianMs(runs,
                           [&] {
                               RecordingSurface s(fonts);
                               FrontPage::draw(s, form);
                           }),
                  -1, ""};
    for (int pages : {10, 100}) {
        form.description = longDescription(pages);
        layout << Row{QStringLiteral("back page layout, %1-page description").arg(pages),
                      medianMs(runs,
                               [&] {
                                   RecordingSurface s(fonts);
                                   BackPage::draw(s, form);
                               }),
                      -1, pages == 100 ? "<= 12 x the 10-page time" : ""};
    }
    results << SizeRows{0, layout, {}};

    const auto number = [](double ms) {
        return ms < 0 ? QStringLiteral("n/a") : QString::number(ms, 'f', 2);
    };
    const auto goal = [](double ms, double goalMs, const QString &target) {
        return goalMs >= 0 ? QStringLiteral("<= %1%2").arg(goalMs).arg(
                   ms > goalMs ? QStringLiteral(" **short**") : QString())
                           : target;
    };
    out << "| forms | operation | program ms (median) | worst | engine ms | ratio | goal |";
    if (withServer)
        out << " server ms (median) | worst | server goal |";
    out << "\n|---|---|---|---|---|---|---|" << (withServer ? "---|---|---|" : "") << "\n";
    bool complete = true;  // a benchmark that could not run its operation fails the run
    for (const SizeRows &size : std::as_const(results)) {
        for (qsizetype i = 0; i < size.files.size(); ++i) {
            const Row &r = size.files[i];
            const double ms = r.ms.median;
            out << "| " << (size.n ? QString::number(size.n) : QStringLiteral("-")) << " | "
                << r.what << " | " << number(ms) << " | " << number(r.ms.worst) << " | "
                << (r.sqliteMs >= 0 ? number(r.sqliteMs) : QStringLiteral("-")) << " | "
                << (r.sqliteMs > 0 && ms >= 0 ? QString::number(ms / r.sqliteMs, 'f', 2)
                                              : QStringLiteral("-"))
                << " | " << goal(ms, r.goalMs, r.target) << " |";
            if (withServer) {
                if (i < size.server.size()) {
                    const Row &s = size.server[i];
                    if (s.what != r.what && withFiles)  // the columns walked otherwise
                        out << " server: " << s.what << " |";
                    out << " " << number(s.ms.median) << " | " << number(s.ms.worst) << " | "
                        << goal(s.ms.median, serverGoal(s.what, s.goalMs), s.target) << " |";
                    complete = complete && (s.ms.median >= 0 || s.what.startsWith("generate"));
                } else {
                    out << " - | - | |";
                }
            }
            out << "\n";
            complete = complete && (r.ms.median >= 0 || !withFiles || r.what.startsWith("fill"));
        }
    }
    out << "\npeak memory: " << peakMemoryMb() << " MB (target <= 250)\n";
    out << "peak memory of the started program: " << programPeaks.join(QStringLiteral(", "))
        << " (target <= 250 MB)\n";
    return complete ? 0 : 1;
}
