#pragma once
#include "platform/TableView.h"
#include "platform/TextField.h"
#include <QPointer>
#include <QStringList>
#include <memory>

namespace Ui {
class ServerSettingCell;
}
namespace kova {
class ActivityIndicatorView;
}
class KOVASystem;
class QLabel;
class QLineEdit;
class QPushButton;

// The server address row of the common settings page. Every edit of the address is stored at
// once; a dotted IPv4 address is then asked for its server information ("info.xml" on port
// 9000), whose "port" becomes the stored port.
class ServerSettingCell : public kova::TableViewCell, public kova::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr const char* CellIdentifier = "ServerSettingCellldentifer";
    static constexpr int CheckTimeoutMs = 1000;

    explicit ServerSettingCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~ServerSettingCell() override;

    QLineEdit* texIP() const;
    QLabel* lblPort() const;
    kova::ActivityIndicatorView* acConnectioning() const;
    QPushButton* btnWebTest() const;
    kova::TableView* tableView() const { return m_tableView; }
    void setTableView(kova::TableView* tableView) { m_tableView = tableView; }

    void refreshView();
    // The address field's change action: store, then check.
    void TextFieldChangeing();
    // The server check of the stored address.
    void httpRequest();
    void btnTestConnInWeb();
    void testConn() {}

    bool shouldChangeCharactersInRange(QLineEdit* textField, int location, int length, const QString& replacementString) override;
    bool textFieldShouldReturn(QLineEdit* textField) override;

    // A dotted IPv4 address, each part 0 to 255.
    static bool isServerAddress(const QString& text);
    // Addresses whose check is still under way, oldest first.
    QStringList pendingChecks() const { return m_pending; }

private:
    void checkFinished(const QString& address, int status, const QByteArray& body, bool ok);
    void reloadKeepingFocus();

    std::unique_ptr<Ui::ServerSettingCell> ui;
    KOVASystem* m_kvSystem = nullptr;
    QPointer<kova::TableView> m_tableView; // the page's table; not owned
    QStringList m_pending;
};
