// The shared library's only public face: three C entry points over the
// module's static library.
#include <QCoreApplication>

#include "zemor/module/exports.h"
#include "zemor/module/modulo.h"

#define ZEMOR_EXPORT __attribute__((visibility("default")))

namespace {
bool exportChamada = false;  // true once the host has called into the module
}

extern "C" {

ZEMOR_EXPORT void DBSync(std::int32_t, std::uint32_t handle, std::int32_t)
{
    exportChamada = true;
    zemor::module::DBSync(handle);
}

ZEMOR_EXPORT void Ex_F_RRendimentoDesossa(std::int32_t, std::uint8_t Modal)
{
    exportChamada = true;
    zemor::module::Ex_F_RRendimentoDesossa(Modal != 0);
}

ZEMOR_EXPORT void LibExit()
{
    exportChamada = true;
    zemor::module::LibExit();
}
}

namespace {

// At dlopen the library's own static objects are not all constructed yet, so
// the load-time block waits for the host's next event-loop turn or for the
// first export, whichever comes first. A host without a QCoreApplication gets
// it at the first export, which makes the application first.
__attribute__((constructor)) void aoCarregarBiblioteca()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    QMetaObject::invokeMethod(
        app,
        [] {
            if (exportChamada) return;
            try {
                zemor::module::CarregaModulo();
            } catch (...) {
                // Not the host's call: the first export runs the block again and reports it.
            }
        },
        Qt::QueuedConnection);
}

}  // namespace
