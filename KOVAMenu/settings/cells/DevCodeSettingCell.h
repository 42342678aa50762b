#pragma once
#include "platform/TableView.h"
#include "platform/TextField.h"
#include <QPointer>
#include <memory>

namespace Ui {
class DevCodeSettingCell;
}
class KOVASystem;
class QLineEdit;
class QPlainTextEdit;

// The device row of the common settings page: the device code (from the server or the waiter
// settings) and the device identifier. Shows them; stores nothing. While one of its fields is
// being edited the page's table moves up, clear of the keyboard.
class DevCodeSettingCell : public kova::TableViewCell, public kova::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr const char* CellIdentifier = "DevCodeSettingCellldentifier";
    static constexpr int EditingOffset = 230;

    explicit DevCodeSettingCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~DevCodeSettingCell() override;

    QLineEdit* texDevCode() const;
    QPlainTextEdit* txtDevID() const;
    kova::TableView* tableView() const { return m_tableView; }
    void setTableView(kova::TableView* tableView) { m_tableView = tableView; }

    void refreshView();

    void textFieldDidBeginEditing(QLineEdit* textField) override;
    void textFieldDidEndEditing(QLineEdit* textField) override;
    bool textFieldShouldReturn(QLineEdit* textField) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void beginEditing();
    void endEditing();

    std::unique_ptr<Ui::DevCodeSettingCell> ui;
    KOVASystem* m_kvSystem = nullptr;
    QPointer<kova::TableView> m_tableView; // not owned
};
