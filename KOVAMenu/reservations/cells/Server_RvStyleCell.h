/*
 * Declares a passive cell with two labels for the caller to fill; it reports nothing back and does
 * not store which channel it shows.
 */
#pragma once
#include "platform/TableView.h"
#include <memory>

class QLabel;
namespace Ui {
class Server_RvStyleCell;
}

// A channel row of the channel popover: icon and caption.
class Server_RvStyleCell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr int Height = 54;

    explicit Server_RvStyleCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~Server_RvStyleCell() override;

    QLabel* lblName() const;
    QLabel* imageLogo() const;
    void layoutSubviews() override;

private:
    std::unique_ptr<Ui::Server_RvStyleCell> ui;
    QWidget* m_form = nullptr;
};
