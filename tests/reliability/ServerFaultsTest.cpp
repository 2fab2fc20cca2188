#include "ServerFaultsTest.h"
#include "common/TestRegistry.h"

#include "NetworkCut.h"
#include "OwnServer.h"
#include "app/Form1.h"
#include "common/TestWindow.h"
#include "data/Database.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "data/SchemaSql.h"
#include "form/FormHandlers.h"
#include "form/FormScreen.h"
#include "form/FormTestSupport.h"
#include "ui/ControlText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QUrl>
#include <QtTest>
#include <atomic>
#include <thread>

using namespace FormTest;

namespace {

// What the network or the server does at the cut.
enum class Then {
    NetworkBack,       // the connection is cut, the network works again at once
    NetworkStaysDown,  // until the test brings it back
    ServerCrashesAndComesBack,
    ServerStaysDown,  // stopped as if it crashed, until the test starts it again
};

const QString kNotSaved = QStringLiteral("The form was not saved: ");
const QString kNotKnown = QStringLiteral("It is not known whether the form was saved: ");

// The settings of a workstation whose forms are on the server at the address.
void installOn(TestWindow &t, const QString &address)
{
    Schema::createSettingsFile(t.folder + QStringLiteral("/setup337.mdb"));
    t.exec(QStringLiteral("setup337.mdb"), QStringLiteral("UPDATE Setup SET DataPath = ?"),
           {address});
}

QString databaseOf(const QString &address)
{
    return QUrl(address).path().mid(1);
}

QString socketOf(const OwnServer &server)
{
    return server.socketFolder() + QStringLiteral("/.s.PGSQL.5432");
}

QString changeCounter()
{
    return SchemaSql::quoted(QLatin1String(SchemaSql::kChangeCount));
}

int formsOwnedBy(Database &db, const QString &owner)
{
    return db.value(QStringLiteral("SELECT count(*) FROM Form WHERE OwnerName = ?"), {owner})
        .toInt();
}

}  // namespace

ServerFaultsTest::ServerFaultsTest() = default;
ServerFaultsTest::~ServerFaultsTest() = default;

void ServerFaultsTest::initTestCase()
{
    m_server = std::make_unique<OwnServer>();
    QVERIFY2(m_server->ok(), qPrintable(m_server->error()));
}

void ServerFaultsTest::init()
{
    // A test that failed while its server was down leaves it for the next one running.
    QVERIFY2(m_server->ensureRunning(), qPrintable(m_server->output()));
}

void ServerFaultsTest::cleanupTestCase()
{
    m_server.reset();
}

void ServerFaultsTest::saveOrDeleteCutOff_data()
{
    QTest::addColumn<QString>("step");      // Save of a "new" form or an "edit", or "delete"
    QTest::addColumn<QByteArray>("cutAt");  // text of the statement whose connection is cut
    QTest::addColumn<int>("when");          // NetworkCut::When
    QTest::addColumn<int>("then");          // Then
    QTest::addColumn<QString>("message");   // how the one message starts; empty: none
    QTest::addColumn<bool>("stored");       // the form as typed is stored (once)
    const int before = int(NetworkCut::When::BeforeItArrives);
    const int after = int(NetworkCut::When::AfterTheAnswer);
    const int back = int(Then::NetworkBack);
    const int down = int(Then::NetworkStaysDown);
    const int crash = int(Then::ServerCrashesAndComesBack);
    const int stopped = int(Then::ServerStaysDown);
    const QByteArray commit("COMMIT");
    const QString isNew = QStringLiteral("new");
    const QString edit = QStringLiteral("edit");
    const QString erase = QStringLiteral("delete");
    QTest::newRow("reading the aircraft: read again")
        << isNew << QByteArray("aircraft") << before << back << QString() << true;
    QTest::newRow("statement cut: run again")
        << isNew << QByteArray("INSERT INTO") << before << back << QString() << true;
    QTest::newRow("COMMIT never arrived: run again")
        << isNew << commit << before << back << QString() << true;
    QTest::newRow("COMMIT done, answer lost: not run twice")
        << isNew << commit << after << back << QString() << true;
    QTest::newRow("statement cut, network stays down: not saved")
        << isNew << QByteArray("INSERT INTO") << before << down << kNotSaved << false;
    QTest::newRow("COMMIT never arrived, network stays down: not known")
        << isNew << commit << before << down << kNotKnown << false;
    QTest::newRow("COMMIT done, network stays down: not known")
        << isNew << commit << after << down << kNotKnown << true;
    QTest::newRow("server crashes before COMMIT arrives, comes back: run again")
        << isNew << commit << before << crash << QString() << true;
    // After a crash the server gives out again the numbers of transactions it lost, so its
    // "committed" may be another transaction's.
    QTest::newRow("server crashes after COMMIT, comes back: not known")
        << isNew << commit << after << crash << kNotKnown << true;
    QTest::newRow("server crashes before COMMIT arrives, stays down: not known")
        << isNew << commit << before << stopped << kNotKnown << false;
    QTest::newRow("edit: statement cut: run again")
        << edit << QByteArray("UPDATE") << before << back << QString() << true;
    QTest::newRow("edit: COMMIT done, answer lost: not run twice")
        << edit << commit << after << back << QString() << true;
    QTest::newRow("edit: server crashes after COMMIT, comes back: not known")
        << edit << commit << after << crash << kNotKnown << true;
    QTest::newRow("edit: statement cut, server stays down: not saved")
        << edit << QByteArray("UPDATE") << before << stopped << kNotSaved << false;
    // "stored": the form is still stored.
    QTest::newRow("delete: statement cut: run again")
        << erase << QByteArray("DELETE FROM") << before << back << QString() << false;
    QTest::newRow("delete: COMMIT done, network stays down: not known")
        << erase << commit << after << down
        << QStringLiteral("It is not known whether the form was deleted: ") << false;
    QTest::newRow("delete: statement cut, server stays down: not deleted")
        << erase << QByteArray("DELETE FROM") << before << stopped
        << QStringLiteral("The form was not deleted: ") << true;
}

void ServerFaultsTest::saveOrDeleteCutOff()
{
    QFETCH(QString, step);
    QFETCH(QByteArray, cutAt);
    QFETCH(int, when);
    QFETCH(int, then);
    QFETCH(QString, message);
    QFETCH(bool, stored);
    const bool isNew = step == QLatin1String("new");
    const bool deleting = step == QLatin1String("delete");
    const QString direct = m_server->newDatabase();
    QVERIFY2(!direct.isEmpty(), qPrintable(m_server->error()));
    NetworkCut network(socketOf(*m_server));
    QVERIFY(network.isListening());
    TestWindow t;
    installOn(t, network.address(databaseOf(direct)));
    Form1 &w = t.open();
    FormScreen &s = *w.Panel3D1;
    auto server = Database::open(direct);  // as another workstation sees the forms
    fillSavableForm(s);
    if (isNew) {
        // The make and model are known, so that the form's is the first change Save commits.
        server->execute(QStringLiteral("INSERT INTO aircraft (Make, Model) VALUES (?, ?)"),
                        {QStringLiteral("Cessna"), QStringLiteral("172")});
    } else {
        w.formHandlers().Command3D13_Click();
        QCOMPARE(w.NewFormFlag, 0);
    }
    QVERIFY2(t.messages.asked.isEmpty(), qPrintable(t.messages.lastText()));
    const QString counter = QStringLiteral("SELECT %1 FROM Form").arg(changeCounter());
    const int countBefore = isNew ? 0 : server->value(counter).toInt();

    const QString typed
        = deleting ? QStringLiteral("John Smith") : QStringLiteral("Typed before the cut");
    setControlText(s.Text2[0], typed);
    network.cutAt(cutAt, NetworkCut::When(when), [&] {
        if (Then(then) == Then::NetworkStaysDown)
            network.setDown(true);
        else if (Then(then) == Then::ServerCrashesAndComesBack)
            m_server->restart(QStringLiteral("immediate"));
        else if (Then(then) == Then::ServerStaysDown)
            m_server->halt(QStringLiteral("immediate"));
    });
    if (deleting) {
        w.formHandlers().Command3D15_Click();
        // Asked first whether to delete it (answered Yes).
        QVERIFY(!t.messages.asked.isEmpty());
        t.messages.asked.removeFirst();
    } else {
        w.formHandlers().Command3D13_Click();
    }
    QVERIFY2(network.hasCut(), "the statement was not seen on its way to the server");

    if (message.isEmpty()) {
        QVERIFY2(t.messages.asked.isEmpty(), qPrintable(t.messages.lastText()));
        if (!deleting)
            QCOMPARE(w.NewFormFlag, 0);
    } else {
        QCOMPARE(t.messages.asked.size(), 1);
        const QString text = t.messages.lastText();
        QVERIFY2(text.startsWith(message) && text.contains(QStringLiteral("127.0.0.1:")),
                 qPrintable(text));
        // The form stays on screen as typed.
        QCOMPARE(controlText(s.Text2[0]), typed);
        QCOMPARE(w.NewFormFlag, isNew ? 1 : 0);
    }
    network.setDown(false);
    if (Then(then) == Then::ServerStaysDown)
        QVERIFY2(m_server->resume(), qPrintable(m_server->output()));

    // Stored once, or not at all; a change never made twice.
    QCOMPARE(formsOwnedBy(*server, typed), stored ? 1 : 0);
    QCOMPARE(server->value(QStringLiteral("SELECT count(*) FROM Form")).toInt(),
             !isNew && !deleting ? 1 : int(stored));
    if (step == QLatin1String("edit"))
        QCOMPARE(server->value(counter).toInt(), countBefore + (stored ? 1 : 0));
    if (stored || deleting)
        return;
    // The next Save reaches the server again and stores the form kept on screen.
    t.messages.clear();
    w.formHandlers().Command3D13_Click();
    QVERIFY2(t.messages.asked.isEmpty(), qPrintable(t.messages.lastText()));
    QCOMPARE(formsOwnedBy(*server, typed), 1);
    QCOMPARE(server->value(QStringLiteral("SELECT count(*) FROM Form")).toInt(), 1);
}

void ServerFaultsTest::transactionCutOff_data()
{
    QTest::addColumn<QByteArray>("cutAt");
    QTest::addColumn<int>("when");
    QTest::addColumn<int>("then");
    QTest::addColumn<int>("error");  // the error of the statement or the commit; 0: none
    QTest::addColumn<bool>("stored");
    const int before = int(NetworkCut::When::BeforeItArrives);
    const int after = int(NetworkCut::When::AfterTheAnswer);
    const int back = int(Then::NetworkBack);
    const int down = int(Then::NetworkStaysDown);
    const int crash = int(Then::ServerCrashesAndComesBack);
    const int lost = EngineError::ConnectionLost;
    const int unknown = EngineError::CommitOutcomeUnknown;
    const QByteArray commit("COMMIT");
    // The second statement of the transaction holds "Piper".
    QTest::newRow("second statement cut") << QByteArray("Piper") << before << back << lost << false;
    QTest::newRow("server restarts between the statements")
        << QByteArray("Piper") << before << crash << lost << false;
    QTest::newRow("COMMIT never arrived") << commit << before << back << lost << false;
    QTest::newRow("COMMIT done, answer lost") << commit << after << back << 0 << true;
    QTest::newRow("COMMIT never arrived, network stays down")
        << commit << before << down << unknown << false;
    QTest::newRow("COMMIT done, network stays down") << commit << after << down << unknown << true;
    QTest::newRow("server crashes before COMMIT arrives")
        << commit << before << crash << lost << false;
    QTest::newRow("server crashes after COMMIT") << commit << after << crash << unknown << true;
}

void ServerFaultsTest::transactionCutOff()
{
    QFETCH(QByteArray, cutAt);
    QFETCH(int, when);
    QFETCH(int, then);
    QFETCH(int, error);
    QFETCH(bool, stored);
    const QString direct = m_server->newDatabase();
    QVERIFY2(!direct.isEmpty(), qPrintable(m_server->error()));
    NetworkCut network(socketOf(*m_server));
    QVERIFY(network.isListening());
    auto db = Database::open(network.address(databaseOf(direct)));
    const QString insert = QStringLiteral("INSERT INTO aircraft (Make, Model) VALUES (?, ?)");
    network.cutAt(cutAt, NetworkCut::When(when), [&] {
        if (Then(then) == Then::NetworkStaysDown)
            network.setDown(true);
        else if (Then(then) == Then::ServerCrashesAndComesBack)
            m_server->restart(QStringLiteral("immediate"));
    });
    int failedWith = 0;
    QString failure;
    db->beginTransaction();
    try {
        db->execute(insert, {QStringLiteral("Cessna"), QStringLiteral("150")});
        db->execute(insert, {QStringLiteral("Piper"), QStringLiteral("Cub")});
    } catch (const DbError &e) {
        failedWith = e.number();
        failure = e.message();
        // Nothing more runs in a transaction whose connection broke, not even on a new one.
        bool ranOutside = true;
        try {
            db->execute(insert, {QStringLiteral("Beech"), QStringLiteral("Bonanza")});
        } catch (const DbError &again) {
            ranOutside = again.number() != EngineError::ConnectionLost;
        }
        QVERIFY2(!ranOutside, "a statement of a lost transaction ran on its own");
        db->rollback();  // the server dropped the transaction: nothing to undo
    }
    if (failedWith == 0) {
        try {
            db->commit();
        } catch (const DbError &e) {
            failedWith = e.number();
            failure = e.message();
        }
    }
    QVERIFY(network.hasCut());
    QCOMPARE(failedWith, error);
    if (error != 0)
        QVERIFY2(failure.contains(QStringLiteral("127.0.0.1:")), qPrintable(failure));
    network.setDown(false);
    // Both records or neither; the next statement makes the connection again.
    const QString count = QStringLiteral("SELECT count(*) FROM aircraft");
    QCOMPARE(Database::open(direct)->value(count).toInt(), stored ? 2 : 0);
    QCOMPARE(db->value(count).toInt(), stored ? 2 : 0);
}

void ServerFaultsTest::serverRestartsUnderTheWindow()
{
    const QString address = m_server->newDatabase();
    QVERIFY2(!address.isEmpty(), qPrintable(m_server->error()));
    TestWindow t;
    installOn(t, address);
    Form1 &w = t.open();
    FormScreen &s = *w.Panel3D1;
    auto server = Database::open(address);
    fillSavableForm(s);
    w.formHandlers().Command3D13_Click();
    QCOMPARE(w.NewFormFlag, 0);

    // Restarted as an administrator restarts it: the next Save makes the connection again.
    QVERIFY2(m_server->restart(), qPrintable(m_server->output()));
    setControlText(s.Text2[0], QStringLiteral("After a restart"));
    w.formHandlers().Command3D13_Click();
    QVERIFY2(t.messages.asked.isEmpty(), qPrintable(t.messages.lastText()));
    QCOMPARE(formsOwnedBy(*server, QStringLiteral("After a restart")), 1);

    // After a crash: a new form, then a step back to the first.
    QVERIFY2(m_server->restart(QStringLiteral("immediate")), qPrintable(m_server->output()));
    w.formHandlers().Command3D19_Click();
    fillSavableForm(s);
    setControlText(s.Combo1[0], QStringLiteral("N2"));
    w.formHandlers().Command3D13_Click();
    QVERIFY2(t.messages.asked.isEmpty(), qPrintable(t.messages.lastText()));
    QCOMPARE(server->value(QStringLiteral("SELECT count(*) FROM Form")).toInt(), 2);
    QVERIFY2(m_server->restart(QStringLiteral("immediate")), qPrintable(m_server->output()));
    w.formHandlers().Command3D17_Click();
    QVERIFY2(t.messages.asked.isEmpty(), qPrintable(t.messages.lastText()));
    QCOMPARE(controlText(s.Text2[0]), QStringLiteral("After a restart"));

    // Down: a step leaves the form on screen and the status line names the server; Save
    // says so in a box, and the form stays as typed.
    QVERIFY2(m_server->halt(), qPrintable(m_server->output()));
    w.formHandlers().Command3D16_Click();
    QVERIFY2(t.messages.asked.isEmpty(), qPrintable(t.messages.lastText()));
    QCOMPARE(controlText(s.Text2[0]), QStringLiteral("After a restart"));
    const QString serverName
        = QStringLiteral("%1:5432/%2").arg(m_server->socketFolder(), databaseOf(address));
    QVERIFY2(w.statusLine->currentMessage().contains(serverName),
             qPrintable(w.statusLine->currentMessage()));
    setControlText(s.Text2[0], QStringLiteral("Typed while down"));
    w.formHandlers().Command3D13_Click();
    QCOMPARE(t.messages.asked.size(), 1);
    const QString text = t.messages.lastText();
    QVERIFY2(text.startsWith(kNotSaved) && text.contains(serverName)
                 && text.contains(QStringLiteral("cannot be reached again")),
             qPrintable(text));
    QCOMPARE(controlText(s.Text2[0]), QStringLiteral("Typed while down"));

    // Back: the same Save stores it.
    QVERIFY2(m_server->resume(), qPrintable(m_server->output()));
    t.messages.clear();
    w.formHandlers().Command3D13_Click();
    QVERIFY2(t.messages.asked.isEmpty(), qPrintable(t.messages.lastText()));
    QCOMPARE(formsOwnedBy(*server, QStringLiteral("Typed while down")), 1);
    QCOMPARE(server->value(QStringLiteral("SELECT count(*) FROM Form")).toInt(), 2);
}

void ServerFaultsTest::restartsAtRandomWhileSaving()
{
    // The server restarts (as stopped by an administrator or crashed) at random moments
    // while the window saves new forms: each Save reported done is stored once; each
    // reported not saved is not stored; one whose outcome is not known is stored once or
    // not at all.
    const QString address = m_server->newDatabase();
    QVERIFY2(!address.isEmpty(), qPrintable(m_server->error()));
    TestWindow t;
    installOn(t, address);
    Form1 &w = t.open();
    FormScreen &s = *w.Panel3D1;
    constexpr int kRestarts = 6;
    std::atomic<int> restarted{0};
    std::atomic<bool> restartFailed{false};
    std::thread restarter([&] {
        QRandomGenerator random(20010305);
        for (int i = 0; i < kRestarts; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150 + random.bounded(450)));
            if (!m_server->restart(i % 2 ? QStringLiteral("immediate") : QStringLiteral("fast")))
                restartFailed = true;
            ++restarted;
        }
    });
    QStringList done, notSaved, notKnown;
    QStringList otherMessages;
    int afterRestart = 0;  // saves done on a connection made again after a restart
    int restartsBefore = 0;
    auto saveNew = [&](const QString &owner) {
        w.formHandlers().Command3D19_Click();  // unsaved work is discarded
        fillSavableForm(s);
        setControlText(s.Text2[0], owner);
        t.messages.clear();
        const int restartsNow = restarted;
        w.formHandlers().Command3D13_Click();
        if (t.messages.asked.isEmpty() && w.NewFormFlag == 0) {
            done << owner;
            afterRestart += restartsNow > restartsBefore;
            restartsBefore = restartsNow;
        } else if (t.messages.lastText().startsWith(kNotSaved)) {
            notSaved << owner;
        } else if (t.messages.lastText().startsWith(kNotKnown)) {
            notKnown << owner;
        } else {
            otherMessages << t.messages.texts().join(QStringLiteral(" | "));
        }
    };
    for (int n = 0; restarted < kRestarts; ++n)
        saveNew(QStringLiteral("Owner %1").arg(n));
    restarter.join();
    // The server is up again: the next Save is done.
    saveNew(QStringLiteral("Owner last"));
    QVERIFY2(!done.isEmpty() && done.last() == QStringLiteral("Owner last"),
             qPrintable(t.messages.lastText()));
    QVERIFY(!restartFailed);
    QVERIFY2(otherMessages.isEmpty(), qPrintable(otherMessages.join(QStringLiteral("; "))));
    auto server = Database::open(address);
    for (const QString &owner : std::as_const(done))
        QCOMPARE(formsOwnedBy(*server, owner), 1);
    for (const QString &owner : std::as_const(notSaved))
        QCOMPARE(formsOwnedBy(*server, owner), 0);
    for (const QString &owner : std::as_const(notKnown))
        QVERIFY(formsOwnedBy(*server, owner) <= 1);
    QVERIFY(afterRestart > 0);
    qInfo("%d server restarts: %lld saves done (%d on a connection made again), %lld reported "
          "not saved, %lld not known",
          kRestarts, qint64(done.size()), afterRestart, qint64(notSaved.size()),
          qint64(notKnown.size()));
}

REGISTER_TEST(ServerFaultsTest)
