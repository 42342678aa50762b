#pragma once
#include "ui/base/BaseViewController.h"
#include "platform/AlertView.h"
#include "platform/TableView.h"
#include <QList>
#include <QMap>

class QAbstractButton;

// What the cancel, rush and serve screens share: the current table's bill lines (form 0),
// the demo refusal, the answer alert and the button tap that leaves the selected state to
// the screen. BusType tells which command the next reply answers.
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

protected:
    // A successful answer replaces the lines; a failed one has already been shown.
    virtual void billArrived(const QList<Line>& lines) = 0;
    virtual void reloadLines() = 0;
    // The command's own answer: "提示" with the message, tag 1 on success, -1 otherwise.
    void showCommandAnswer(BusinessRequest& reply);
    void setBusType(int type) { m_busType = type; }
    QString tableCode() const;
    QString tableName() const;
    // A checkable button whose selected state the screen sets itself: the tap's own toggle
    // is undone before the action runs.
    static void onTap(QAbstractButton* button, QObject* context, const std::function<void()>& action);

private:
    int m_busType = BusBill;
};
