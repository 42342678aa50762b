#pragma once
#include "ordering/panes/AddOrder_Info_Base.h"
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class AddOrder_Serveway;
}
class QPushButton;

// Serve-way pane: every serve way, one of them chosen for the line, and a switch that applies
// the choice to every line of the order. It writes nothing: the settings screen reads cCode and
// bInAllOrder when confirmed.
class AddOrder_Serveway : public AddOrder_Info_Base, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    explicit AddOrder_Serveway(QWidget* parent = nullptr);
    ~AddOrder_Serveway() override;

    void refreshView() override;
    void btnAllClicked();

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    // Empty until one is stored or chosen.
    QString cCode() const { return m_cCode; }
    void setCCode(const QString& code) { m_cCode = code; }
    bool bInAllOrder() const { return m_bInAllOrder; }
    void setBInAllOrder(bool on) { m_bInAllOrder = on; }
    kova::TableView* tabView() const;
    QPushButton* btnAll() const;

protected:
    void setupLayout() override;

private:
    std::unique_ptr<Ui::AddOrder_Serveway> ui;
    QString m_cCode;
    bool m_bInAllOrder = false;
};
