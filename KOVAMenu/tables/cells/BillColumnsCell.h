#pragma once
#include "tables/cells/BillLineCell.h"

class QLabel;

// A bill line row showing the columns as the server sent them (see BillLineColumns.h).
class BillColumnsCell : public BillLineCell {
    Q_OBJECT
public:
    QLabel* lblName() const;
    QLabel* lblUnitName() const;
    QLabel* lblPrice() const;
    QLabel* lblCount() const;
    QLabel* lblCSQty() const;
    QLabel* lblAlMoney() const;
    QLabel* lblProfMode() const;

protected:
    using BillLineCell::BillLineCell;
    // Takes the column labels of the form, once it is set up.
    template <class Form>
    void takeColumns(const Form& f)
    {
        m_lblName = f.lblName;
        m_lblUnitName = f.lblUnitName;
        m_lblPrice = f.lblPrice;
        m_lblCount = f.lblCount;
        m_lblCSQty = f.lblCSQty;
        m_lblAlMoney = f.lblAlMoney;
        m_lblProfMode = f.lblProfMode;
    }

private:
    QLabel* m_lblName = nullptr;
    QLabel* m_lblUnitName = nullptr;
    QLabel* m_lblPrice = nullptr;
    QLabel* m_lblCount = nullptr;
    QLabel* m_lblCSQty = nullptr;
    QLabel* m_lblAlMoney = nullptr;
    QLabel* m_lblProfMode = nullptr;
};
