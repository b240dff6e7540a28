#pragma once

#include <QString>

#include "zemor/module/exports.h"

namespace zemor::host {

// The module library as the host sees it: loaded with dlopen, its three
// exports resolved by name. Throws when the file cannot be loaded or an
// export is missing.
class LoadedModule {
public:
    explicit LoadedModule(const QString& path);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    module::DBSyncFn DBSync = nullptr;
    module::ExFRRendimentoDesossaFn Ex_F_RRendimentoDesossa = nullptr;
    module::LibExitFn LibExit = nullptr;

    static QString defaultPath();

private:
    void* handle_ = nullptr;
};

}  // namespace zemor::host
