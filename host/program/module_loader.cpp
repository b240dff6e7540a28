/*
 * Loads the module's shared library and binds its three entry points to typed function pointers.
 * An object that finishes construction has all three set, and they are valid only while it lives,
 * since its destructor unloads the library.
 */
#include "module_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

#include <stdexcept>

namespace zemor::host {

namespace {

void* resolve(void* handle, const char* name)
{
    dlerror();
    void* symbol = dlsym(handle, name);
    // A null result is enough to tell failure, as the exports are functions.
    if (symbol == nullptr)
        throw std::runtime_error(std::string("a exportação ") + name + " não foi encontrada no módulo");
    return symbol;
}

}  // namespace

LoadedModule::LoadedModule(const QString& path)
{
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a call; RTLD_LOCAL
    // keeps the module's symbols out of libraries loaded later.
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error(why != nullptr ? why : "dlopen falhou");
    }
    // The destructor does not run when the constructor throws, so a missing export unloads the
    // library here.
    try {
        DBSync = reinterpret_cast<module::DBSyncFn>(resolve(handle_, "DBSync"));
        Ex_F_RRendimentoDesossa =
            reinterpret_cast<module::ExFRRendimentoDesossaFn>(resolve(handle_, "Ex_F_RRendimentoDesossa"));
        LibExit = reinterpret_cast<module::LibExitFn>(resolve(handle_, "LibExit"));
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

LoadedModule::~LoadedModule()
{
    if (handle_ != nullptr) dlclose(handle_);
}

QString LoadedModule::defaultPath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/librendimento_desossa.so"));
}

}  // namespace zemor::host
