#pragma once
#include <QTemporaryDir>

namespace kova::test {

// Gives the running test its own home folder; restored when it goes away.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const { return m_dir.path(); }
private:
    QTemporaryDir m_dir;
};

} // namespace kova::test
