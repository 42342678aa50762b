#pragma once
#include "customer/screens/InfoPages.h"
#include <memory>

class QPushButton;
namespace Ui {
class CorpInfo;
}

// The corporation pages (designed pages of type 0); left and right wrap around at the ends.
class CorpInfo : public InfoPages {
    Q_OBJECT
public:
    explicit CorpInfo(QObject* parent = nullptr);
    ~CorpInfo() override;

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
    std::unique_ptr<Ui::CorpInfo> ui;
};
