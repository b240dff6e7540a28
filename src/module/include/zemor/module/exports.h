#pragma once

// The module's three entry points, as the host calls them (C linkage).
// Calling order: load the library, DBSync, Ex_F_RRendimentoDesossa as often as
// asked, LibExit once after the last report form has closed, unload.
//
// Errors of DBSync and of reading the server clock reach the caller as C++
// exceptions derived from std::exception.

#include <cstdint>

extern "C" {

// 1st and 3rd arguments are ignored; the 2nd is the host's database handle
// (Session::defaultSession().openConnection).
void DBSync(std::int32_t, std::uint32_t handle, std::int32_t);
// 1st argument ignored; Modal non-zero: modal, the call returns when the form closes.
void Ex_F_RRendimentoDesossa(std::int32_t, std::uint8_t Modal);
void LibExit();
}

namespace zemor::module {
using DBSyncFn = void (*)(std::int32_t, std::uint32_t, std::int32_t);
using ExFRRendimentoDesossaFn = void (*)(std::int32_t, std::uint8_t);
using LibExitFn = void (*)();
}  // namespace zemor::module
