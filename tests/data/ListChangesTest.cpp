#include "data/ListChanges.h"
#include "common/TestEngine.h"
#include "common/TestRegistry.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/PostgresListTriggers.h"
#include "data/PostgresSchema.h"
#include "data/PostgresSchemaSql.h"
#include "data/Schema.h"
#include "data/ServerAddress.h"

#include <QFile>
#include <QtTest>

// What another workstation stores reaches this one's ListChanges as it commits, on the
// server; a data file never tells anything.
class ListChangesTest : public QObject
{
    Q_OBJECT
public:
    explicit ListChangesTest(TestEngine engine = TestEngine::File)
        : m_tables(engine)
    { }

private slots:
    void toldWhatOthersStore_data();
    void toldWhatOthersStore();

private:
    TestTables m_tables;
};

namespace {

// The notices of a ListChanges as words, in the order they came.
class Notices : public QObject
{
public:
    explicit Notices(ListChanges &changes)
    {
        connect(&changes, &ListChanges::markStored, this,
                [this](const QString &mark) { words << "mark " + mark; });
        connect(&changes, &ListChanges::marksChanged, this, [this] { words << "marks"; });
        connect(&changes, &ListChanges::aircraftStored, this,
                [this](const QString &make, const QString &model) {
                    words << "aircraft " + make + "/" + model;
                });
        connect(&changes, &ListChanges::aircraftChanged, this, [this] { words << "aircraft"; });
        connect(&changes, &ListChanges::inspectorsChanged, this, [this] { words << "inspectors"; });
        connect(&changes, &ListChanges::agencyChanged, this, [this] { words << "agency"; });
    }
    QStringList words;
};

// Runs statements on the server as its owner would, outside the program.
bool runOnServer(const QString &address, const QStringList &statements, QString *error)
{
    const QString name = QStringLiteral("form337-test-owner");
    bool ran = true;
    {
        QSqlDatabase db = ServerAddress::fromUri(address, nullptr)->open(name);
        QSqlQuery query(db);
        for (const QString &statement : statements) {
            if (!query.exec(statement)) {
                *error = query.lastError().text();
                ran = false;
                break;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ran;
}

}  // namespace

void ListChangesTest::toldWhatOthersStore_data()
{
    QTest::addColumn<bool>("fromVersion2");  // the database had the tables of version 2
    QTest::addColumn<QStringList>("otherStores");
    QTest::addColumn<QStringList>("told");  // on the server; a data file tells nothing

    // Stored before: the form of N100, the aircraft Cessna 172, one inspector, the agency.
    QTest::newRow("a new mark") << false << QStringList{"INSERT INTO Form (RegNum) VALUES ('N200')"}
                                << QStringList{"mark N200"};
    QTest::newRow("a mark stored already, in another case")
        << false << QStringList{"INSERT INTO Form (RegNum) VALUES ('n100')"} << QStringList{};
    QTest::newRow("a form without a mark")
        << false << QStringList{"INSERT INTO Form (OwnerName) VALUES ('Nobody')"} << QStringList{};
    QTest::newRow("a mark changed to a new one")
        << false << QStringList{"UPDATE Form SET RegNum = 'N300' WHERE RegNum = 'N100'"}
        << QStringList{"mark N300"};
    QTest::newRow("other fields changed")
        << false << QStringList{"UPDATE Form SET OwnerName = 'Someone'"} << QStringList{};
    QTest::newRow("quotes and other scripts")
        << false
        << QStringList{"INSERT INTO Form (RegNum) VALUES ('N''7\"é')",
                       "INSERT INTO aircraft (Make, Model) VALUES ('Bölkow \"B\"', 'Bo''105')"}
        << QStringList{"mark N'7\"é", "aircraft Bölkow \"B\"/Bo'105"};
    QTest::newRow("a new aircraft")
        << false << QStringList{"INSERT INTO aircraft (Make, Model) VALUES ('Piper', 'PA-28')"}
        << QStringList{"aircraft Piper/PA-28"};
    QTest::newRow("inspectors added, changed and deleted in one transaction")
        << false
        << QStringList{"BEGIN", "INSERT INTO Agents (Name) VALUES ('Bob Roe')",
                       "UPDATE Agents SET Password = 'new' WHERE Name = 'Jane Doe'",
                       "DELETE FROM Agents WHERE Name = 'Jane Doe'", "COMMIT"}
        << QStringList{"inspectors"};
    QTest::newRow("an inspector deleted")
        << false << QStringList{"DELETE FROM Agents"} << QStringList{"inspectors"};
    QTest::newRow("the agency changed")
        << false << QStringList{"UPDATE Agency SET AgencyName = 'New Agency'"}
        << QStringList{"agency"};
    QTest::newRow("rolled back") << false
                                 << QStringList{"BEGIN", "INSERT INTO Form (RegNum) VALUES ('N9')",
                                                "DELETE FROM Agency", "ROLLBACK"}
                                 << QStringList{};
    // An import: past the most marks told, one notice says to read the list again.
    QStringList import{"BEGIN"};
    QStringList many;
    for (int i = 1; i <= PostgresListTriggers::kMostValuesTold + 50; ++i) {
        import << QStringLiteral("INSERT INTO Form (RegNum) VALUES ('N%1X')").arg(i);
        if (i <= PostgresListTriggers::kMostValuesTold)
            many << QStringLiteral("mark N%1X").arg(i);
    }
    import << "COMMIT";
    QTest::newRow("many marks in one transaction") << false << import << (many << "marks");
    // Opened by a workstation of this version, a database of version 2 is brought forward.
    QTest::newRow("a database of version 2")
        << true << QStringList{"INSERT INTO Form (RegNum) VALUES ('N200')"}
        << QStringList{"mark N200"};
}

void ListChangesTest::toldWhatOthersStore()
{
    QFETCH(bool, fromVersion2);
    QFETCH(QStringList, otherStores);
    QFETCH(QStringList, told);
    if (fromVersion2 && !m_tables.onServer())
        return;  // a data file has no schema version of the server's
    QVERIFY2(m_tables.fresh(), qPrintable(m_tables.error()));
    if (!m_tables.onServer())
        Schema::createAgentsFile(m_tables.agents());
    if (fromVersion2) {
        QString error;
        QVERIFY2(runOnServer(m_tables.forms(),
                             {"SET client_min_messages = warning",
                              "DROP FUNCTION form337_tell_new_mark, form337_tell_aircraft, "
                              "form337_tell_table, form337_tell CASCADE",
                              "UPDATE \"SchemaVersion\" SET \"Version\" = 2"},
                             &error),
                 qPrintable(error));
    }

    try {
        const std::shared_ptr<Database> here = Database::open(m_tables.forms());
        if (m_tables.onServer())
            QCOMPARE(PostgresSchema::version(here->connection()),
                     PostgresSchemaSql::schemaVersion());
        const std::shared_ptr<Database> other
            = Database::open(m_tables.elsewhere(m_tables.forms()));
        const std::shared_ptr<Database> otherAgents
            = Database::open(m_tables.elsewhere(m_tables.agents()));
        other->execute("INSERT INTO Form (RegNum) VALUES ('N100')");
        other->execute("INSERT INTO aircraft (Make, Model) VALUES ('Cessna', '172')");
        otherAgents->execute("INSERT INTO Agents (Name, Password) VALUES ('Jane Doe', 'jd')");
        other->execute("INSERT INTO Agency (AgencyName) VALUES ('Old Agency')");

        ListChanges changes;
        Notices notices(changes);
        changes.listenTo(here);
        for (const QString &statement : otherStores)
            (statement.contains("Agents") ? otherAgents : other)->execute(statement);
        // The agency changed last: what came before it has come when it comes.
        other->execute("UPDATE Agency SET AgencyName = 'Last'");
        const QStringList expected = m_tables.onServer() ? told << "agency" : QStringList{};
        if (m_tables.onServer())
            QTRY_COMPARE_WITH_TIMEOUT(notices.words, expected, 2000);
        else
            QTest::qWait(200);
        QCOMPARE(notices.words, expected);
        // What this workstation stores itself is not told back to it.
        here->execute("INSERT INTO Form (RegNum) VALUES ('N777')");
        other->execute("UPDATE Agency SET AgencyName = 'Last again'");
        const QStringList then = m_tables.onServer() ? expected + QStringList{"agency"} : expected;
        QTRY_COMPARE_WITH_TIMEOUT(notices.words, then, 2000);
    } catch (const DbError &error) {
        QFAIL(qPrintable(error.message()));
    }
}

class ListChangesOnServerTest : public ListChangesTest
{
    Q_OBJECT
public:
    ListChangesOnServerTest()
        : ListChangesTest(TestEngine::Server)
    { }
};

REGISTER_TEST(ListChangesTest)
REGISTER_TEST(ListChangesOnServerTest)
#include "ListChangesTest.moc"
