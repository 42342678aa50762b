#pragma once
#include "tables/screens/OpenTableDialog.h"
#include <memory>

class QLabel;
namespace Ui {
class Server_Open_Table_Booked;
}

// Opens a table booked in advance ("YDKT"): table, guests, waiter code, optional marketer.
// Made with request code 1 by the function list and the waiter panel; its close button
// reports request code 1 with result code 0.
class Server_Open_Table_Booked : public OpenTableDialog {
    Q_OBJECT
public:
    static constexpr QSize SheetSize{500, 420};

    explicit Server_Open_Table_Booked(QObject* parent = nullptr);
    Server_Open_Table_Booked(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_Open_Table_Booked() override;

    void viewDidLoad() override;
    // Shown in every orientation.
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override
    {
        Q_UNUSED(orientation);
        return true;
    }

    void sendRequest() override;

    QLabel* lblTableName() const;

protected:
    void setupLayout(QWidget* view) override;
    QString shownTableName() const override;
    void showTableName(const QString& name) override;

private:
    std::unique_ptr<Ui::Server_Open_Table_Booked> ui;
};
