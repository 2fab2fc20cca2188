#pragma once

#include <QSqlDatabase>
#include <functional>

// A statement on a server that the user may stop: its blocking call runs on a worker thread
// while the calling thread asks keepGoing about every 10 ms (which lets the window paint and
// Cancel be clicked). Once keepGoing answers false, the server is asked to cancel the
// statement (libpq's cancel request, sent on a connection of its own), and the call then
// fails. Only the worker touches the connection meanwhile.
namespace ServerWait {

// The call's own answer (false once the statement was stopped).
bool run(const QSqlDatabase &db, const std::function<bool()> &call,
         const std::function<bool()> &keepGoing);

}  // namespace ServerWait
