#pragma once
#include "platform/TableView.h"
#include <QList>

class DBResultSet;
class DTableStateView;
class DTableStateViewDelegate;
class KOVASystem;

// A row of the waiter main screen's grid: nine tiles side by side (the screen fills at most
// six). refresh() fills them from KVB_Point rows (cCode, cName, iCurrStateFlg) and hides the
// rest; the current table is highlighted.
class DTableStateCell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "DTableStateCell";
    static constexpr int columnCount = 9;

    DTableStateCell(CellStyle style, const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~DTableStateCell() override;

    void refresh(DBResultSet& rs);

    DTableStateViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(DTableStateViewDelegate* delegate) { m_delegate = delegate; }
    // Shows each table's code in its tile's corner.
    void setShowCode(bool on) { m_showCode = on; }
    const QList<DTableStateView*>& views() const { return m_views; }

private:
    KOVASystem* m_kvSystem = nullptr;
    QList<DTableStateView*> m_views;
    DTableStateViewDelegate* m_delegate = nullptr;
    bool m_showCode = false;
};
