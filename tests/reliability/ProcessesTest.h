#pragma once

#include <QObject>

// The program as separate processes on one data folder or one server database: killed at
// random moments while saving and editing, and two of them working on the same forms at
// once (10 s on a data folder, 60 s on a server). FORM337_KILLS and FORM337_SOAK_SECONDS
// set the kills and the seconds of both engines (scripts/crash-test); FORM337_EARLY_KILLS
// makes every kill fall while the program starts.
class ProcessesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedAtRandomMomentsLosesNothing_data();
    void killedAtRandomMomentsLosesNothing();
    void twoProgramsOnOneFolder_data();
    void twoProgramsOnOneFolder();
    void lockThatClearsIsWaitedOut();
    void countsWaitForAnotherWriter();
};
