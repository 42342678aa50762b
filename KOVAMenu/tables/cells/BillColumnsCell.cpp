/*
 * Hands out the column labels that takeColumns() copied from a derived cell's form; until that
 * call each getter gives back null.
 */
#include "tables/cells/BillColumnsCell.h"

QLabel* BillColumnsCell::lblName() const { return m_lblName; }
QLabel* BillColumnsCell::lblUnitName() const { return m_lblUnitName; }
QLabel* BillColumnsCell::lblPrice() const { return m_lblPrice; }
QLabel* BillColumnsCell::lblCount() const { return m_lblCount; }
QLabel* BillColumnsCell::lblCSQty() const { return m_lblCSQty; }
QLabel* BillColumnsCell::lblAlMoney() const { return m_lblAlMoney; }
QLabel* BillColumnsCell::lblProfMode() const { return m_lblProfMode; }
