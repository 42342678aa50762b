#pragma once
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
namespace Ui {
class Server_RushUp_Food_Header;
}

// A dish heading for the rush and serve lists: the dish name, its check button and its code.
// The screens list plain rows; nothing shows this heading yet.
class Server_RushUp_Food_Header : public QWidget {
    Q_OBJECT
public:
    explicit Server_RushUp_Food_Header(QWidget* parent = nullptr);
    ~Server_RushUp_Food_Header() override;

    QString cCode;
    QLabel* lblName() const;
    QPushButton* btnChecked() const;

private:
    std::unique_ptr<Ui::Server_RushUp_Food_Header> ui;
};
