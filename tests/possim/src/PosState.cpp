#include "PosState.h"
#include <QDir>
#include <QFileInfo>

namespace possim {

std::unique_ptr<PosState> PosState::open(const QString& stateDir, const QString& dataDir)
{
    std::unique_ptr<PosState> s(new PosState());
    s->m_dataDir = dataDir.isEmpty() ? QStringLiteral(POSSIM_DATA_DEFAULT) : dataDir;
    QString path = QStringLiteral(":memory:");
    if (!stateDir.isEmpty()) {
        QDir().mkpath(stateDir);
        path = QDir(stateDir).filePath(QStringLiteral("possim-state.sqlite"));
    }
    if (sqlite3_open(path.toUtf8().constData(), &s->m_db) != SQLITE_OK)
        return nullptr;
    return s;
}

PosState::~PosState()
{
    if (m_db)
        sqlite3_close(m_db);
}

QString PosState::servedFile(const QString& name) const
{
    if (name != QLatin1String("KOVAData.db") && name != QLatin1String("KOVAMenu.db"))
        return QString();
    const QString path = QDir(m_dataDir).filePath(name);
    return QFileInfo::exists(path) ? path : QString();
}

void PosState::setPendingUpdate(bool) {}
bool PosState::pendingUpdate() const { return false; }
int PosState::dbVersion() const { return 1; }

} // namespace possim
