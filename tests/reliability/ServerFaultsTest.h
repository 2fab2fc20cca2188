#pragma once

#include <QObject>
#include <memory>

class OwnServer;

// The program on a server that restarts, crashes or stays down, and on a network that
// drops the connection at a chosen statement (before it arrives, or after the server
// answered it): the next action makes the connection again and goes on, a change is never
// stored twice nor half, and where a change may be lost the message says whether the form
// was stored. The server is the test's own (the run's shared server serves other suites).
class ServerFaultsTest : public QObject
{
    Q_OBJECT
public:
    ServerFaultsTest();
    ~ServerFaultsTest() override;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void saveOrDeleteCutOff_data();
    void saveOrDeleteCutOff();
    void transactionCutOff_data();
    void transactionCutOff();
    void serverRestartsUnderTheWindow();
    void restartsAtRandomWhileSaving();

private:
    std::unique_ptr<OwnServer> m_server;
};
