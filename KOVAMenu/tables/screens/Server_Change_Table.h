#pragma once
#include "tables/screens/TwoTableDialog.h"
#include <memory>

namespace Ui {
class Server_Change_Table;
}

// Moves a table's guests and bill to another table ("HT"). Reports result code 0 whatever
// the outcome; the current table stays on the source.
class Server_Change_Table : public TwoTableDialog {
    Q_OBJECT
public:
    explicit Server_Change_Table(QObject* parent = nullptr);
    Server_Change_Table(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_Change_Table() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { Q_UNUSED(orientation); return true; }

protected:
    void setupLayout(QWidget* view) override;
    QString checkFields() override;
    void send(BusinessRequest& request, const QString& table, const QString& second) override;

private:
    std::unique_ptr<Ui::Server_Change_Table> ui;
};
