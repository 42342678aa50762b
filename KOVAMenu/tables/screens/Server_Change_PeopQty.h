/*
 * Declares a dialog for one table command, built on TableCommandDialog. The overrides hand the
 * base class the two input fields, the check, the request and the result of a success, while the
 * form itself stays private behind a pointer.
 */
#pragma once
#include "tables/screens/TableCommandDialog.h"
#include <memory>

class QPushButton;
namespace Ui {
class Server_Change_PeopQty;
}

// Changes a table's people count ("XGTT"); the count is sent as typed. Reports result
// code 1 after a success and 0 when it is left otherwise.
class Server_Change_PeopQty : public TableCommandDialog {
    Q_OBJECT
public:
    static constexpr QSize SheetSize{350, 260};
    static constexpr QSize PanelSheetSize{400, 260};

    explicit Server_Change_PeopQty(QObject* parent = nullptr);
    Server_Change_PeopQty(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    // Defined in the source file, because the unique_ptr can delete the form only where its
    // generated class is complete.
    ~Server_Change_PeopQty() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { Q_UNUSED(orientation); return true; }

    QLineEdit* edtTableCode() const override;
    // The same field as edtPeopQty(), offered under the name the base class uses.
    QLineEdit* secondField() const override;
    QLineEdit* edtPeopQty() const;
    QPushButton* btnTableSelector() const;
    QPushButton* btnOk() const;

protected:
    void setupLayout(QWidget* view) override;
    QString checkFields() override;
    void send(BusinessRequest& request, const QString& table, const QString& second) override;
    bool picksEitherField() const override { return false; }
    void succeeded() override { set_returnCode(1); }

private:
    std::unique_ptr<Ui::Server_Change_PeopQty> ui;
};
