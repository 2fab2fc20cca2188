#include "access/AccessHandlers.h"
#include "access/AdminPanel.h"
#include "access/SignInPanel.h"
#include "common/TestRegistry.h"
#include "common/TestWindow.h"
#include "form/FormHandlers.h"
#include "form/FormScreen.h"
#include "form/FormSnapshot.h"
#include "setup/SetupPanel.h"
#include "ui/ControlText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Another workstation stores on the server while this window is in use: its lists follow
// within a second or two, what is being typed is not disturbed and the form on screen is
// not changed. With the data files nothing changes until the files are bound again.
class LiveListsTest : public QObject
{
    Q_OBJECT
public:
    explicit LiveListsTest(TestEngine engine = TestEngine::File)
        : m_engine(engine)
    { }

private slots:
    void listsFollowOtherWorkstations_data();
    void listsFollowOtherWorkstations();

private:
    TestEngine m_engine;
};

namespace {

QStringList items(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QString picked(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->itemText(combo->currentIndex());
}

// Everything the window lists of the stored data, as words.
QStringList allLists(Form1 &w)
{
    QStringList out;
    for (const char *name :
         {"Combo1(0)", "Combo1(1)", "Combo1(2)", "Combo3", "Combo5", "Combo4", "Combo6"})
        out << QString::fromLatin1(name) + ": " + items(w.findChild<QComboBox *>(name)).join('|');
    out << "passwords: " + w.AgentPasswords.join('|')
        << "approval numbers: " + w.AgentApprovalNumbers.join('|')
        << "agency: " + w.Data10.field("AgencyName").toString();
    return out;
}

// One check of the window, in words:
//   "<box> has <text>", "<box> lacks <text>"  its list holds the entry, or not
//   "<box> picks <text>"                      the entry picked in it
//   "<box> shows <text>"                      the text of a box
//   "password of <name> is <password>"        the password list is parallel to the names
//   "agency is <name>"                        the agency record the window holds
//   "New fills item 6 with <name>"            the agency New puts into item 6
bool holds(Form1 &w, const QString &check, QString *why)
{
    const QRegularExpression word(
        QStringLiteral("^(\\S+) (has|lacks|picks|shows) (.*)$|^password of (.*) is (.*)$|"
                       "^agency is (.*)$|^New fills item 6 with (.*)$"));
    const QRegularExpressionMatch m = word.match(check);
    if (!m.hasMatch()) {
        *why = "no such check: " + check;
        return false;
    }
    QString seen;
    bool ok = false;
    if (!m.captured(2).isEmpty()) {
        QWidget *box = w.findChild<QWidget *>(m.captured(1));
        auto *combo = qobject_cast<QComboBox *>(box);
        const QString verb = m.captured(2), text = m.captured(3);
        if (verb == "shows") {
            seen = controlText(box);
            ok = seen == text;
        } else if (verb == "picks") {
            seen = picked(combo);
            ok = seen == text;
        } else {
            seen = items(combo).join('|');
            ok = items(combo).contains(text) == (verb == "has");
        }
    } else if (!m.captured(4).isEmpty()) {
        const int position = w.SSPanel1->Combo4->findText(m.captured(4));
        seen = w.AgentPasswords.join('|');
        ok = w.AgentPasswords.size() == w.SSPanel1->Combo4->count()
             && w.AgentPasswords.value(position, "?") == m.captured(5);
    } else if (!m.captured(6).isEmpty()) {
        seen = w.Data10.field("AgencyName").toString();
        ok = seen == m.captured(6);
    } else {
        w.formHandlers().Command3D19_Click();
        seen = controlText(w.Panel3D1->Text7[0]);
        ok = seen == m.captured(7);
    }
    *why = check + ", but: " + seen;
    return ok;
}

}  // namespace

void LiveListsTest::listsFollowOtherWorkstations_data()
{
    QTest::addColumn<bool>("stored");       // N100 Cessna 172, Jane Doe and Al Smith, the agency
    QTest::addColumn<QString>("panel");     // open while the other workstation stores
    QTest::addColumn<QString>("pick");      // "<box>=<entry>" picked before
    QTest::addColumn<QString>("typeInto");  // the box being typed in
    QTest::addColumn<QString>("typed");     // typed there, then...
    QTest::addColumn<int>("selectFrom");    // ...the cursor put here
    QTest::addColumn<int>("selectLength");  // ...and so many characters selected
    QTest::addColumn<QStringList>("otherStores");
    QTest::addColumn<QString>("waitFor");           // a check that holds once it has come
    QTest::addColumn<QStringList>("whileOpen");     // checks then
    QTest::addColumn<QStringList>("afterClosing");  // checks once the panel closed

    const QString newMark = "INSERT INTO Form (RegNum) VALUES ('N500')";
    const QString newInspector
        = "INSERT INTO Agents (Name, Password, ApprovalNumber) VALUES ('Bob Roe', 'br', 'B-1')";
    const QString newAgency = "UPDATE Agency SET AgencyName = 'New Agency'";
    QTest::newRow("a new mark while a mark is typed")
        << true << ""
        << ""
        << "Combo1(0)"
        << "N12" << 1 << 1 << QStringList{newMark} << "Combo1(0) has N500"
        << QStringList{"Combo1(0) has N100", "Combo1(0) lacks N12"} << QStringList{};
    QTest::newRow("the first mark while a mark is typed")
        << false << ""
        << ""
        << "Combo1(0)"
        << "N9" << 2 << 0 << QStringList{"INSERT INTO Form (RegNum) VALUES ('N1')"}
        << "Combo1(0) has N1" << QStringList{} << QStringList{};
    QTest::newRow("a new aircraft of the make typed")
        << true << ""
        << ""
        << "Combo1(1)"
        << "Piper" << 5 << 0
        << QStringList{"INSERT INTO aircraft (Make, Model) VALUES ('Piper', 'PA-28')"}
        << "Combo1(2) has PA-28" << QStringList{"Combo1(1) has Piper", "Combo1(1) has Cessna"}
        << QStringList{};
    QTest::newRow("a new aircraft of another make")
        << true << ""
        << ""
        << "Combo1(1)"
        << "Cessna" << 0 << 3
        << QStringList{"INSERT INTO aircraft (Make, Model) VALUES ('Mooney', 'M20')"}
        << "Combo1(1) has Mooney" << QStringList{"Combo1(2) lacks M20"} << QStringList{};
    // An import: past the values told one by one, the lists are read again.
    QStringList marks{"BEGIN"}, makes{"BEGIN"};
    for (int i = 1; i <= 150; ++i) {
        marks << QStringLiteral("INSERT INTO Form (RegNum) VALUES ('N%1X')").arg(i);
        makes << QStringLiteral("INSERT INTO aircraft (Make, Model) VALUES ('Make%1', 'M')").arg(i);
    }
    marks << "COMMIT";
    makes << "COMMIT";
    QTest::newRow("many marks at once while a mark is typed")
        << true << ""
        << ""
        << "Combo1(0)"
        << "N1" << 1 << 0 << marks << "Combo1(0) has N150X"
        << QStringList{"Combo1(0) has N1X", "Combo1(0) has N100"} << QStringList{};
    QTest::newRow("many aircraft at once while a make is typed")
        << true << ""
        << ""
        << "Combo1(1)"
        << "Ces" << 0 << 2 << makes << "Combo1(1) has Make150"
        << QStringList{"Combo1(1) has Make1", "Combo1(1) has Cessna"} << QStringList{};
    QTest::newRow("an inspector added while one is picked to sign in")
        << true << ""
        << "Combo4=Al Smith"
        << ""
        << "" << 0 << 0 << QStringList{newInspector} << "Combo4 has Bob Roe"
        << QStringList{"Combo4 picks Al Smith",     "Combo3 has Bob Roe",
                       "Combo5 has Bob Roe",        "Combo6 has Bob Roe",
                       "password of Bob Roe is br", "password of Al Smith is as"}
        << QStringList{};
    QTest::newRow("an inspector renamed while the signer is typed")
        << true << ""
        << ""
        << "Combo3"
        << "Jane D" << 5 << -3
        << QStringList{"UPDATE Agents SET Name = 'Jane Roe' WHERE Name = 'Jane Doe'"}
        << "Combo3 has Jane Roe"
        << QStringList{"Combo3 lacks Jane Doe", "Combo5 has Jane Roe", "Combo4 has Jane Roe",
                       "password of Jane Roe is jd"}
        << QStringList{};
    QTest::newRow("an inspector deleted")
        << true << ""
        << ""
        << ""
        << "" << 0 << 0 << QStringList{"DELETE FROM Agents WHERE Name = 'Jane Doe'"}
        << "Combo4 lacks Jane Doe"
        << QStringList{"Combo5 lacks Jane Doe", "Combo6 lacks Jane Doe",
                       "password of Al Smith is as"}
        << QStringList{};
    QTest::newRow("the agency changed")
        << true << ""
        << ""
        << ""
        << "" << 0 << 0 << QStringList{newAgency} << "agency is New Agency"
        << QStringList{"New fills item 6 with New Agency"} << QStringList{};
    QTest::newRow("the agency stored as it was")
        << true << ""
        << ""
        << ""
        << "" << 0 << 0 << QStringList{"UPDATE Agency SET AgencyName = AgencyName", newMark}
        << "Combo1(0) has N500" << QStringList{"New fills item 6 with Form Agency"}
        << QStringList{};
    // A Save in a panel that edits them would store into another record than it shows.
    QTest::newRow("inspectors changed under the administration panel")
        << true << "SSPanel3"
        << ""
        << ""
        << "" << 0 << 0 << QStringList{newInspector, newMark} << "Combo1(0) has N500"
        << QStringList{"Combo6 lacks Bob Roe", "Combo4 lacks Bob Roe"}
        << QStringList{"Combo6 has Bob Roe", "Combo4 has Bob Roe", "password of Bob Roe is br"};
    QTest::newRow("the agency changed under the set-up panel")
        << true << "Panel3D7"
        << ""
        << "Text8(0)"
        << "Typed" << 2 << 0 << QStringList{newAgency, newMark} << "Combo1(0) has N500"
        << QStringList{"agency is Old Agency", "Text8(0) shows Old AgencyTyped"}
        << QStringList{"agency is New Agency", "New fills item 6 with New Agency"};
}

void LiveListsTest::listsFollowOtherWorkstations()
{
    QFETCH(bool, stored);
    QFETCH(QString, panel);
    QFETCH(QString, pick);
    QFETCH(QString, typeInto);
    QFETCH(QString, typed);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QStringList, otherStores);
    QFETCH(QString, waitFor);
    QFETCH(QStringList, whileOpen);
    QFETCH(QStringList, afterClosing);
    const bool onServer = m_engine == TestEngine::Server;

    TestWindow t(m_engine);
    t.install();
    const QString forms = QStringLiteral("Form337.mdb"), agents = QStringLiteral("FAAForm337A.mdb");
    if (stored) {
        t.exec(forms, "INSERT INTO Form (RegNum, Make, Model, AgencyName) VALUES ('N100', "
                      "'Cessna', '172', 'Form Agency')");
        t.exec(forms, "INSERT INTO aircraft (Make, Model) VALUES ('Cessna', '172')");
        t.exec(forms, "INSERT INTO Agency (AgencyName) VALUES ('Old Agency')");
        t.exec(agents, "INSERT INTO Agents (Name, Password, ApprovalNumber) VALUES "
                       "('Jane Doe', 'jd', 'A-1')");
        t.exec(agents, "INSERT INTO Agents (Name, Password, ApprovalNumber) VALUES "
                       "('Al Smith', 'as', 'A-2')");
    }
    Form1 &w = t.open();
    w.show();
    if (panel == "SSPanel3") {
        w.SSPanel1->Combo4->setCurrentIndex(0);
        w.SSPanel1->Text44->setText("jd");
        w.accessHandlers().AgentSecurity();
    }
    if (!panel.isEmpty()) {
        w.Command3D18->click();
        if (panel == "SSPanel3")
            w.Panel3D7->SSCommand9->click();
        QVERIFY(!w.findChild<QWidget *>(panel)->isHidden());
    }
    if (!pick.isEmpty()) {
        auto *combo = w.findChild<QComboBox *>(pick.section('=', 0, 0));
        combo->setCurrentIndex(combo->findText(pick.section('=', 1)));
        QVERIFY(combo->currentIndex() >= 0);
    }
    QLineEdit *edit = nullptr;
    if (!typeInto.isEmpty()) {
        QWidget *box = w.findChild<QWidget *>(typeInto);
        auto *combo = qobject_cast<QComboBox *>(box);
        edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
        QVERIFY(edit);
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, typed);
        edit->setCursorPosition(selectFrom);
        if (selectLength != 0)
            edit->setSelection(selectFrom, selectLength);
    }
    const QString text = edit ? edit->text() : QString();
    const int cursor = edit ? edit->cursorPosition() : 0;
    const QString selected = edit ? edit->selectedText() : QString();
    QStringList pickedBefore;
    for (QComboBox *combo : w.findChildren<QComboBox *>())
        pickedBefore << picked(combo);
    const FormSnapshot screen = FormSnapshot::read(*w.Panel3D1);
    const bool unsaved = w.formHandlers().hasUnsavedChanges();
    const QStringList listsBefore = allLists(w);

    // The other workstation: its own connection to the server; the same files otherwise.
    const std::shared_ptr<Database> otherForms = Database::open(t.server.elsewhere(t.place(forms)));
    const std::shared_ptr<Database> otherAgents
        = Database::open(t.server.elsewhere(t.place(agents)));
    for (const QString &statement : otherStores)
        (statement.contains("Agents") ? otherAgents : otherForms)->execute(statement);
    QString why;
    if (onServer)
        QTRY_VERIFY2_WITH_TIMEOUT(holds(w, waitFor, &why), qPrintable(why), 2000);
    else
        QTest::qWait(300);

    // Nothing typed, picked or on the form changed.
    if (edit) {
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->cursorPosition(), cursor);
        QCOMPARE(edit->selectedText(), selected);
    }
    QStringList pickedAfter;
    for (QComboBox *combo : w.findChildren<QComboBox *>())
        pickedAfter << picked(combo);
    QCOMPARE(pickedAfter, pickedBefore);
    QVERIFY(FormSnapshot::read(*w.Panel3D1) == screen);
    QCOMPARE(w.formHandlers().hasUnsavedChanges(), unsaved);
    QVERIFY2(t.messages.asked.isEmpty(), qPrintable(t.messages.lastText()));

    if (onServer) {
        for (const QString &check : whileOpen)
            QVERIFY2(holds(w, check, &why), qPrintable(why));
    } else {
        QCOMPARE(allLists(w), listsBefore);
    }
    if (panel == "SSPanel3")
        w.SSPanel3->SSCommand13->click();
    else if (!panel.isEmpty())
        w.Panel3D7->hide();
    if (onServer) {
        for (const QString &check : afterClosing)
            QTRY_VERIFY2_WITH_TIMEOUT(holds(w, check, &why), qPrintable(why), 2000);
    } else {
        QTest::qWait(50);
        QCOMPARE(allLists(w), listsBefore);
    }
}

class LiveListsOnServerTest : public LiveListsTest
{
    Q_OBJECT
public:
    LiveListsOnServerTest()
        : LiveListsTest(TestEngine::Server)
    { }
};

REGISTER_TEST(LiveListsTest)
REGISTER_TEST(LiveListsOnServerTest)
#include "LiveListsTest.moc"
