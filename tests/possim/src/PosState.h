#pragma once
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <sqlite3.h>

namespace possim {

// The simulated restaurant: waiters, devices, areas and tables, open tables, bills and their
// lines, cancelled/rushed/served lines, members, reservations, temporary dishes, the database
// version and its pending-update flag. Kept in SQLite: a file under the state folder, or in memory.
class PosState {
public:
    // stateDir empty: in memory. dataDir: where the served database files are (the bundle's
    // possim folder by default). The catalogue (areas, tables, dishes, dictionaries) is read from
    // the served "KOVAData.db" when it is there, else from the built-in fixture.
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
    // A new generation of one or both files: every device is offered them by "CXGX".
    void publish(bool dataFile, bool menuFile);
    int generation(bool dataFile) const;
    // As publish, with new file copies that carry the current state: table states, dish prices
    // and flags, temporary dishes; order and reservation tables empty. servedFile then names the
    // copies. False when a file cannot be written.
    bool publishSnapshot(bool dataFile, bool menuFile);

    // Clock: the real local time unless fixed (an invalid time returns to the real clock).
    QDateTime now() const;
    void setNow(const QDateTime& fixed);

    // Settings of the simulator, texts; flags "1"/"0". Defaults: auto_register 1, strict_device 0,
    // new_device_pending both (data, menu, none), min_dev_version "", open_cleaning_table 0,
    // cleaning_seconds 0, close_policy lenient (strict), bt_keep_source_open 0, print_sets_paying 1,
    // render_remark_codes 0, replay_window_seconds 120, order_dedupe_hours 11, strict_details 0,
    // limit_sellout 1, rv_ignore_sgquantity 0, cancel_reason_required 1, cancel_auth_required 0,
    // rvcount_clear_on_report 0, temp_id_prefix TMP, temp_code_prefix 9.
    QString setting(const QString& key) const;
    void setSetting(const QString& key, const QString& value);
    bool flag(const QString& key) const { return setting(key) == QLatin1String("1"); }

    // Reloads the fixture: every bill, order, log and device back to the start.
    bool reset();
    // The front desk settles a table's bill: the bill is closed and the table freed.
    bool settleBill(const QString& tableCode);
    // An online reservation withdrawn by its channel.
    bool cancelReservation(const QString& id);
    // End of the business day: closes open bills, ends temporary dishes, restores sale limits,
    // forgets order indexes and the replay cache.
    void dayClose();

    // Devices: registers (or re-codes) a device; the code of a device, empty when unknown.
    void registerDevice(const QString& devId, const QString& code);
    QString deviceCode(const QString& devId) const;

    // Test helpers.
    int tableState(const QString& tableCode) const;     // -1: no such table
    QString openBillNo(const QString& tableCode) const;  // empty: none
    void setTableState(const QString& tableCode, int state); // keeps bills/bookings consistent
    // Adds a pending online reservation; returns its id.
    QString addReservation(int channel, const QString& tableCode, int people, const QString& person,
                           const QList<QPair<QString, double>>& items);
    void setDish(const QString& code, double price, bool soldOut, bool stopped, bool saleLimit, double remaining);
    // First column of the first row of a read-only query, for tests ("SELECT count(*) FROM service_calls").
    QVariant scalar(const QString& sql) const;

    // Internal to the command processor.
    QString newBillNo();
    bool checkPassword(const QString& userCode, const QString& password) const;
    void setPassword(const QString& userCode, const QString& password);

private:
    PosState() = default;
    bool createSchema();
    bool seed(bool fromDataFile);
    void normalizeTables();
    sqlite3* m_db = nullptr;
    QString m_dataDir;
    QString m_stateDir;
    std::unique_ptr<QTemporaryDir> m_snapshotTemp; // snapshots of an in-memory state
    QDateTime m_fixedNow;
};

QString formatMoney(double v);
QString formatQty(double v);
QString formatTime(const QDateTime& t);

} // namespace possim
