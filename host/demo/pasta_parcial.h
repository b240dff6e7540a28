#pragma once

#include <QString>

#include <optional>

#include <sys/types.h>

namespace zemor::host::demo {

// Where a folder this program made lives: device and inode.
struct IdentidadePasta {
    dev_t device = 0;
    ino_t inode = 0;
};

// Creates the folder `name` under `parent` (it must not exist) and returns
// what it is, so that only that folder is ever removed.
IdentidadePasta criaPastaParcial(const QString& parent, const QString& name);

// Removes the folder `name` under `parent` if it is one this program could
// have made: a folder (never a link) of the running user and, when given,
// the very folder `esperada`. Its files are unlinked, never followed; a folder
// inside it (the program never makes one) stays, and so does it.
void removePastaParcial(const QString& parent, const QString& name,
                        std::optional<IdentidadePasta> esperada = std::nullopt);

}  // namespace zemor::host::demo
