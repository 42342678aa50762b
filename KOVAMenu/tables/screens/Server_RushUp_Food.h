#pragma once
#include "tables/screens/BillLinesScreen.h"
#include <QStringList>
#include <memory>

class QPushButton;
namespace Ui {
class Server_RushUp_Food;
}

// The twin kitchen screens of the current table: "Server_Rush_Food" rushes the marked dishes
// ("CC"), "Server_Up_Food" calls them up to be served ("QC"). A mark belongs to a dish code,
// so every line of a dish shows it; a line without a code cannot be marked. The screen closes
// once the waiter has read a success.
class Server_RushUp_Food : public BillLinesScreen {
    Q_OBJECT
public:
    enum Kind { RushFood, UpFood };

    explicit Server_RushUp_Food(Kind kind, QObject* parent = nullptr);
    ~Server_RushUp_Food() override;

    Kind kind() const { return m_kind; }
    // "Server_Rush_Food" or "Server_Up_Food".
    static QString screenName(Kind kind);

    void viewDidLoad() override;

    void btnOkClick();
    void btnSelectClicked(QPushButton* sender);
    void btnCellSelectClicked(QPushButton* sender);
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    const QStringList& arrayList() const { return m_arrayList; }
    int tmpCount() const { return m_tmpCount; }

    QPushButton* btnSelected() const;

    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;
    void billArrived(const QList<Line>& lines) override;

private:
    std::unique_ptr<Ui::Server_RushUp_Food> ui;
    Kind m_kind;
    QStringList m_arrayList;
    int m_tmpCount = 0;
};
