#pragma once
#include "ordering/cells/Server_AddOrder_SelMeal_Cell_View.h"

namespace Ui {
class Server_AddOrder_NewCell_View;
}

// The component tile of the four-to-a-row layout (display style 4): picture on top, texts
// below; the same fields and actions as the two-to-a-row view, its replacement list in a
// narrow popover that always opens to its right.
class Server_AddOrder_NewCell_View : public Server_AddOrder_SelMeal_Cell_View {
    Q_OBJECT
public:
    explicit Server_AddOrder_NewCell_View(QWidget* parent = nullptr);
    ~Server_AddOrder_NewCell_View() override;

    int countLabelX(bool withButtons) const override { return withButtons ? 100 : 48; }

protected:
    void presentReplacement(kova::PopoverController* popover) override;

private:
    std::unique_ptr<Ui::Server_AddOrder_NewCell_View> ui;
};
