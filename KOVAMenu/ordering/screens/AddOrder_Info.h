#pragma once
#include "ordering/screens/DishSettingsSheet.h"

class AddOrder_Count;
class AddOrder_MakeMeth;
class AddOrder_Request;
class AddOrder_Serveway;
class ItemOrder;
class QWidget;

// Dish settings sheet: count, making methods, serve way, tastes and requests of one order line
// (or of a dish about to become one), each in a pane under a segmented control. "完成" writes
// them all back and closes with result code 1; the close button leaves with 0, writing nothing.
class AddOrder_Info : public DishSettingsSheet {
    Q_OBJECT
public:
    explicit AddOrder_Info(QObject* parent = nullptr);
    AddOrder_Info(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~AddOrder_Info() override;

    QString cItemID() const { return m_cItemID; }
    void setCItemID(const QString& id) { m_cItemID = id; }
    // The line, or -1 for a dish not yet in the order.
    int iSOLDID() const { return m_iSOLDID; }
    void setISOLDID(int id) { m_iSOLDID = id; }
    // The order book the line belongs to (not owned).
    ItemOrder* itemOrder() const { return m_itemOrder; }
    void setItemOrder(ItemOrder* order) { m_itemOrder = order; }

    void initViews() override;
    void saveSerWay();
    void saveMakeMeth();
    void saveTaste();
    void saveRequest();
    // Writes the panes back; false (after telling the waiter) when the line is not there to
    // write to, in which case no detail is written.
    bool save();
    void back() override;
    void complete() override;
    void btnOKClicked();

    AddOrder_Count* countView() const { return m_countView; }
    AddOrder_MakeMeth* makeMethView() const { return m_makeMethView; }
    AddOrder_Serveway* servewayView() const { return m_servewayView; }
    AddOrder_Request* tasteView() const { return m_tasteView; }
    AddOrder_Request* requestView() const { return m_requestView; }

private:
    bool lineExists(int soldID) const;
    void saveRequests(AddOrder_Request* pane, int trType);

    QString m_cItemID;
    int m_iSOLDID = -1;
    ItemOrder* m_itemOrder = nullptr;
    AddOrder_Count* m_countView = nullptr;   // child of the container
    AddOrder_MakeMeth* m_makeMethView = nullptr;   // child of the container
    AddOrder_Serveway* m_servewayView = nullptr;   // child of the container
    AddOrder_Request* m_tasteView = nullptr;   // child of the container
    AddOrder_Request* m_requestView = nullptr;   // child of the container
};
