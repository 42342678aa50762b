#pragma once
#include <QString>
#include <memory>
#include <sqlite3.h>

namespace possim {

// The simulated restaurant: waiters, devices, areas and tables, open tables, bills and their
// lines, cancelled/rushed/served lines, members, reservations, temporary dishes, the database
// version and its pending-update flag. Kept in SQLite: a file under the state folder, or in memory.
class PosState {
public:
    // stateDir empty: in memory. dataDir: where the served database files are (the bundle's
    // possim folder by default).
    static std::unique_ptr<PosState> open(const QString& stateDir, const QString& dataDir = QString());
    ~PosState();

    sqlite3* db() const { return m_db; }
    QString dataDir() const { return m_dataDir; }
    // Path of a served database file ("KOVAData.db", "KOVAMenu.db"), empty when unknown.
    QString servedFile(const QString& name) const;

    // Database update: while pending, "CXGX" reports the changed files; "GXZT" clears it.
    void setPendingUpdate(bool pending);
    bool pendingUpdate() const;
    int dbVersion() const;

private:
    PosState() = default;
    sqlite3* m_db = nullptr;
    QString m_dataDir;
};

} // namespace possim
