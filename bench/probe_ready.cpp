// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "probe_ready.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace probe {

void readyThenWait()
{
    const char byte = '!';
    while (::write(STDOUT_FILENO, &byte, 1) < 0 && errno == EINTR) {
    }
    char sink[64];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, sink, sizeof sink);
        if (n == 0 || (n < 0 && errno != EINTR))
            break;
    }
    std::_Exit(0);
}

void giveUp(const char* what)
{
    std::fprintf(stderr, "probe: %s\n", what);
    std::_Exit(3);
}

} // namespace probe
