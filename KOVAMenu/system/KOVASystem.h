#pragma once
#include "system/DBHelper.h"
#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>

// The one system object of the process: file paths, the five database connections with
// the demo switch, keychain values, identity of terminal and user, menu checks, and the
// rows of the Settings table of UserData.db. Reach it through KOVASystem::shared(); the
// application sets it when it makes or is given the system object.
class KOVASystem {
public:
    // The process's system object, or nullptr before the application made one. Main thread.
    static KOVASystem* shared();
    static void setShared(KOVASystem* system);

    // Login modes.
    enum { LoginDemo = 1, LoginAdmin = 2, LoginWaiter = 3 };

    KOVASystem();
    ~KOVASystem();
    KOVASystem(const KOVASystem&) = delete;
    KOVASystem& operator=(const KOVASystem&) = delete;

    // Paths.
    QString docPath() const { return m_docPath; }
    void setDocPath(const QString& path) { m_docPath = path; }
    QString MenuDB() const { return m_MenuDB; }
    QString MenuDB_Tmp() const { return m_MenuDB_Tmp; }
    QString MenuDB_Update() const { return m_MenuDB_Update; }
    QString DataDB() const { return m_DataDB; }
    QString DataDB_Tmp() const { return m_DataDB_Tmp; }
    QString DataDB_Update() const { return m_DataDB_Update; }
    QString DemoDataDB() const { return m_DemoDataDB; }
    QString DemoMenuDB() const { return m_DemoMenuDB; }
    // The demo copies in the documents folder.
    QString DemoDataDBCopy() const { return m_DemoDataDBCopy; }
    QString DemoMenuDBCopy() const { return m_DemoMenuDBCopy; }
    QString InitDataDB() const { return m_InitDataDB; }
    void setInitDataDB(const QString& path) { m_InitDataDB = path; }
    QString InitMenuDB() const { return m_InitMenuDB; }
    void setInitMenuDB(const QString& path) { m_InitMenuDB = path; }
    QString SettingDB() const { return m_SettingDB; }

    // Connections. The getters follow the login mode (demo copies while it is 1).
    DBHelper* getDataHelper() const;
    DBHelper* getMenuHelper() const;
    DBHelper* DataDBHelper() const { return m_dataHelper.get(); }
    DBHelper* MenuDBHelper() const { return m_menuHelper.get(); }
    DBHelper* DemoDataDBHelper() const { return m_demoDataHelper.get(); }
    DBHelper* DemoMenuDBHelper() const { return m_demoMenuHelper.get(); }
    // Reopens the data and menu connections of the current mode.
    void refreshDB();
    // Moves the waiting "KOVAMenu.up" / "KOVAData.up" over the live files, both or neither
    // (a failure puts back what was swapped; the waiting files stay), and reopens. True when
    // every waiting file was moved in (also when none was waiting).
    bool UpdateDB();
    // SQLite reads the file as no database or as corrupt (not: busy, locked, missing).
    static bool isDamagedDatabase(const QString& path);
    // The last UpdateDB changed a live file (its pictures need rebuilding), even if it failed.
    bool lastUpdateSwapped() const { return m_lastUpdateSwapped; }

    // Keychain values (service "KOVAService").
    QString r_ServerIP();
    void w_ServerIP(const QString& value);
    QString r_ServerPort();
    void w_ServerPort(const QString& value);
    QString r_DBVersion();
    void w_DBVersion(const QString& value);

    // Identity.
    QString DevID() const { return m_DevID; }
    QString deviceIPAdress() const;
    int LoginMode() const { return m_LoginMode.load(); }
    void setLoginMode(int mode) { m_LoginMode.store(mode); }
    QString userName() const { return m_userName; }
    void setUserName(const QString& name) { m_userName = name; }
    QString userCode() const { return m_userCode; }
    void setUserCode(const QString& code) { m_userCode = code; }
    QStringList& arrayServerList() { return m_arrayServerList; }
    const QStringList& arrayServerList() const { return m_arrayServerList; }
    void setArrayServerList(const QStringList& list) { m_arrayServerList = list; }

    // Checks over the menu databases (through the mode's connections).
    int checkMenuDataVersion();
    int checkOrderStyle();
    bool isCustomClass();
    bool haveCorpInfo();
    bool haveDiscountInfo();
    void checkDataVersion();
    QString corpName();

    // Image operations (safe on any thread).
    static QColor colorWithHexString(const QString& text);
    static QImage scaleFromImage(const QImage& image, const QSizeF& toSize);
    static QImage grayscaleImage(const QImage& image);

    // Settings rows of UserData.db: each read inserts its default when the row is missing,
    // each write inserts the row when it is missing. Writes answer whether the value was stored.
    void initSettingFile();
    QString r_DevCode();
    bool w_DevCode(const QString& value);
    int r_ColCount();
    bool w_ColCount(int value);
    bool r_AutuRefreshPoint();
    bool w_AutuRefreshPoint(bool value);
    bool r_AutuPointCode();
    bool w_AutuPointCode(bool value);
    QString r_PointCode();
    bool w_PointCode(const QString& value);
    QString r_PointName();
    bool w_PointName(const QString& value);
    bool r_ShowTitleBar();
    bool w_ShowTitleBar(bool value);
    int r_Col3FontSize();
    bool w_Col3FontSize(int value);
    int r_Col4FontSize();
    bool w_Col4FontSize(int value);
    bool r_ShowPointCode();
    bool w_ShowPointCode(bool value);
    int r_OrderStyle();
    bool w_OrderStyle(int value);
    bool r_FastAddOrder();
    bool w_FastAddOrder(bool value);
    bool r_ItemMoreSelect();
    bool w_ItemMoreSelect(bool value);
    bool r_ItemRing();
    bool w_ItemRing(bool value);
    bool r_ShowUnitInMenu();
    bool w_ShowUnitInMenu(bool value);
    bool r_ClassSelectType();
    bool w_ClassSelectType(bool value);
    bool r_OnlineOrderVoice();
    bool w_OnlineOrderVoice(bool value);
    bool r_SetMealRequest();
    bool w_SetMealRequest(bool value);
    bool r_ShowAddOrderCount();
    bool w_ShowAddOrderCount(bool value);
    bool r_ShowCustomerMode();
    bool w_ShowCustomerMode(bool value);
    bool r_AddOrderMode();
    bool w_ShowAddOrderMode(bool value);
    bool r_OpenDemo();
    bool w_OpenDemo(bool value);

private:
    QString getDeviceID();
    void copyDemoFile(const QString& from, const QString& to);
    bool tableExists(DBHelper* helper, const QString& name);
    QVariant readSetting(int id, const char* column, const QVariant& defaultValue);
    bool writeSetting(int id, const char* column, const QVariant& value);

    std::atomic<int> m_LoginMode{LoginWaiter};
    QString m_docPath;
    QString m_MenuDB, m_MenuDB_Tmp, m_MenuDB_Update;
    QString m_DataDB, m_DataDB_Tmp, m_DataDB_Update;
    QString m_DemoDataDB, m_DemoMenuDB;
    QString m_DemoDataDBCopy, m_DemoMenuDBCopy;
    QString m_InitDataDB, m_InitMenuDB;
    QString m_SettingDB;
    std::unique_ptr<DBHelper> m_settingHelper;
    std::unique_ptr<DBHelper> m_demoDataHelper;
    std::unique_ptr<DBHelper> m_demoMenuHelper;
    std::unique_ptr<DBHelper> m_dataHelper;
    bool m_lastUpdateSwapped = false;
    std::unique_ptr<DBHelper> m_menuHelper;
    QString m_DevID;
    QString m_userName;
    QString m_userCode;
    QStringList m_arrayServerList;
};
