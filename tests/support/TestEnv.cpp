#include "support/TestEnv.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"

namespace kova::test {

TempHome::TempHome()
{
    Paths::setHome(m_dir.path());
    UserDefaults::standard().reset();
}

TempHome::~TempHome() { UserDefaults::standard().reset(); }

} // namespace kova::test
