#pragma once
#include "customer/screens/InfoPages.h"
#include <memory>

class QPushButton;
namespace Ui {
class DiscountInfo;
}

// The discount pages (designed pages of type 1); left and right stop at the ends.
class DiscountInfo : public InfoPages {
    Q_OBJECT
public:
    explicit DiscountInfo(QObject* parent = nullptr);
    ~DiscountInfo() override;

    QWidget* bgView() const;
    QPushButton* btnLeft() const;
    QPushButton* btnRight() const;
    QPushButton* btnClose() const;

    void btnLeftClicked() override;
    void btnRightClicked() override;

protected:
    void setupLayout(QWidget* view) override;
    QString pageTitle(int number, int count) const override;

private:
    std::unique_ptr<Ui::DiscountInfo> ui;
};
