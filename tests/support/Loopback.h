#pragma once
#include <QString>
#include <unistd.h>

namespace kova::test {

// A loopback address of this test process alone. ctest runs tests in parallel processes and
// the server ports are fixed, so each process takes addresses derived from its pid. Slots
// 0..3 give distinct addresses of the same process (say, the simulator and the terminal's
// own discovery socket). Never an address outside 127.0.0.0/8.
inline QString uniqueLoopbackAddress(int slot = 0)
{
    const unsigned p = static_cast<unsigned>(::getpid());
    const unsigned c = 1 + p % 250;
    const unsigned b = 1 + (p / 250) % 250;
    const unsigned a = 1 + (p / 62500) % 60 + 60 * static_cast<unsigned>(slot & 3);
    return QStringLiteral("127.%1.%2.%3").arg(a).arg(b).arg(c);
}

} // namespace kova::test
