#pragma once
#include "ui/base/BaseViewController.h"
#include "platform/AlertView.h"
#include "platform/TableView.h"
#include <QList>
#include <QMap>

class QAbstractButton;
class QLabel;

// What the cancel, rush and serve screens share: the current table's bill lines (form 0) in
// their list under the table's title, the demo refusal, the answer alert and the button tap
// that leaves the selected state to the screen. BusType tells which command the next reply
// answers.
class BillLinesScreen : public BaseViewController,
                        public kova::TableViewDataSource,
                        public kova::TableViewDelegate,
                        public kova::AlertViewDelegate {
    Q_OBJECT
public:
    using Line = QMap<QString, QString>;
    enum { BusBill = 0, BusCommand = 1 };

    using BaseViewController::BaseViewController;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    int BusType() const { return m_busType; }
    // The current table's bill, or the demo refusal.
    void refreshBillView();

    const QList<Line>& foodList() const { return m_foodList; }
    kova::TableView* tvfoodList() const { return m_list; }
    QLabel* naItemTitle() const { return m_title; }

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;

protected:
    // From viewDidLoad: no lines yet, the list on this screen, the title "<what> <code-name>"
    // of the current table, and the bill asked for.
    void loadLines(kova::TableView* list, int rowHeight, QLabel* title, const QString& what);
    // A successful answer replaces the lines; a failed one has already been shown.
    virtual void billArrived(const QList<Line>& lines) = 0;
    void reloadLines();
    // The command's own answer: "提示" with the message, tag 1 on success, -1 otherwise.
    void showCommandAnswer(BusinessRequest& reply);
    void setBusType(int type) { m_busType = type; }
    QString tableCode() const;
    QString tableName() const;
    // A checkable button whose selected state the screen sets itself: the tap's own toggle
    // is undone before the action runs.
    static void onTap(QAbstractButton* button, QObject* context, const std::function<void()>& action);

    // The lines as the list shows them.
    QList<Line> m_foodList;

private:
    int m_busType = BusBill;
    kova::TableView* m_list = nullptr;
    QLabel* m_title = nullptr;
};
