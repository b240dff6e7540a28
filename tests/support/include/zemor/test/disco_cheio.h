#pragma once

#include <csignal>
#include <sys/resource.h>

namespace zemor::test {

// A full disk within this process: files beyond `bytes` fail to grow, the
// write is cut short and the next one fails (EFBIG where a full disk gives
// ENOSPC). SQLite's own files are held to the limit too.
class DiscoCheio {
public:
    explicit DiscoCheio(rlim_t bytes)
    {
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &antes_);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DiscoCheio()
    {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, sinal_);
    }
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

private:
    rlimit antes_{};
    void (*sinal_)(int) = nullptr;
};

}  // namespace zemor::test
