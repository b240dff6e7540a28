#pragma once

#include <QDateTime>

#include <cstdint>

// The module's lifecycle behind the three exports. The shared library is a
// thin shell over these; tests call them directly.
//
// When the load-time block runs: on the host's first event-loop turn after
// dlopen, or at the first export call if that comes earlier (not inside dlopen
// itself, where the library's static objects may not all exist yet). A host
// without a QCoreApplication gets one from the application object before the
// block creates anything, so no widget ever exists before an application.
// LibExit frees what the block created; a later call (a new load of the
// library) runs the block again.
namespace zemor::module {

// The load-time block. Runs once until LibExit; later calls do nothing.
void CarregaModulo();
bool ModuloCarregado();

void DBSync(std::uint32_t handle);
void Ex_F_RRendimentoDesossa(bool modal);
void LibExit();

// True when the two clocks differ by at most 0.125 day (three hours).
bool RelogiosCompativeis(const QDateTime& servidor, const QDateTime& local);

}  // namespace zemor::module
