#pragma once
#include "tables/screens/TableCommandDialog.h"
#include <memory>

class QPushButton;
namespace Ui {
class Server_Change_Table;
}

// Moves a table's guests and bill to another table ("HT"). Reports result code 0 whatever
// the outcome; the current table stays on the source.
class Server_Change_Table : public TableCommandDialog {
    Q_OBJECT
public:
    static constexpr QSize SheetSize{400, 270};

    explicit Server_Change_Table(QObject* parent = nullptr);
    Server_Change_Table(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_Change_Table() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { Q_UNUSED(orientation); return true; }

    QLineEdit* edtTableCode() const override;
    QLineEdit* secondField() const override;
    QLineEdit* edtDestPointCode() const;
    QPushButton* btnTableSelector() const;
    QPushButton* btnDestTableSelector() const;
    QPushButton* btnOk() const;

protected:
    void setupLayout(QWidget* view) override;
    QString checkFields() override;
    void send(BusinessRequest& request, const QString& table, const QString& second) override;

private:
    std::unique_ptr<Ui::Server_Change_Table> ui;
};
