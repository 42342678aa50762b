#pragma once
#include "tables/screens/TwoTableDialog.h"
#include <memory>

namespace Ui {
class Server_TransAccounts;
}

// Transfers a table's bill onto another open table ("BT"). Equal tables are left to the
// server. Reports result code 0 whatever the outcome. Landscape only.
class Server_TransAccounts : public TwoTableDialog {
    Q_OBJECT
public:
    explicit Server_TransAccounts(QObject* parent = nullptr);
    Server_TransAccounts(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_TransAccounts() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

protected:
    void setupLayout(QWidget* view) override;
    QString checkFields() override;
    void send(BusinessRequest& request, const QString& table, const QString& second) override;

private:
    std::unique_ptr<Ui::Server_TransAccounts> ui;
};
