#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class Server_MyOrder_Cell;
}
class KOVASystem;
class MyOrderCellDelegate;
class QLabel;
class QPushButton;

// A line of the my-order list: position, picture, name, price per unit, quantity, the line's
// details, and the button that opens the line's dish settings. The picture is set on a later
// turn of the run loop, from the picture cache's file of the dish code.
class Server_MyOrder_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "MyOrderCell";
    static constexpr int RowHeight = 96;
    static constexpr int PictureRadius = 8;
    explicit Server_MyOrder_Cell(const QString& reuseIdentifier = QString::fromLatin1(Identifier), QWidget* parent = nullptr);
    ~Server_MyOrder_Cell() override;

    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int iSOLDID() const { return m_iSOLDID; }
    void setISOLDID(int id) { m_iSOLDID = id; }
    QString cItemID() const { return m_cItemID; }
    void setCItemID(const QString& id) { m_cItemID = id; }
    // Dish code: names the picture file.
    QString cCode() const { return m_cCode; }
    void setCCode(const QString& code) { m_cCode = code; }
    KOVASystem* kvSystem() const { return m_kvSystem; }
    MyOrderCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(MyOrderCellDelegate* delegate) { m_delegate = delegate; }

    // Schedules loadItemImageInThead() after the current call returns.
    void loadItemImage();
    // Shows the small picture of cCode(), the default picture without a file.
    void loadItemImageInThead();
    // The line's details under the name; without any the name sits in the middle of the row.
    void setInfo(const QString& text);

    void btnSettingClicked();
    void btnDeleteClicked();

    QLabel* lblRow() const;
    QLabel* imgItem() const;
    QLabel* lblName() const;
    QLabel* lblPrice() const;
    QLabel* lblCount() const;
    QLabel* lblInfo() const;
    QPushButton* btnSetting() const;

private:
    std::unique_ptr<Ui::Server_MyOrder_Cell> ui;
    int m_row = 0;
    int m_iSOLDID = 0;
    QString m_cItemID;
    QString m_cCode;
    KOVASystem* m_kvSystem = nullptr;
    MyOrderCellDelegate* m_delegate = nullptr;
};
