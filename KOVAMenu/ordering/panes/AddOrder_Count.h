#pragma once
#include "ordering/panes/AddOrder_Info_Base.h"
#include "platform/PickerView.h"
#include "platform/TextField.h"
#include <QStringList>
#include <memory>

namespace Ui {
class AddOrder_Count;
}
class QLineEdit;

// Count pane: quantity and given quantity with minus and plus, and the dish's units with their
// prices. Stored values show as placeholders until the waiter types or steps. save() writes the
// line itself (a set-meal head carries the quantity to every line of its set).
class AddOrder_Count : public AddOrder_Info_Base,
                       public kova::PickerViewDataSource,
                       public kova::PickerViewDelegate,
                       public kova::TextFieldDelegate {
    Q_OBJECT
public:
    explicit AddOrder_Count(QWidget* parent = nullptr);
    ~AddOrder_Count() override;

    void awakeFromNib() override;
    void refreshView() override;
    void save() override;

    void unitInit();
    void btnCountDecClicked();
    void btnCountIncClicked();
    void btnZSDecClicked();
    void btnZSIncClicked();

    // "2", "2.5", "2.25": no decimals for whole values, else one or two as needed.
    static QString numberText(double value);
    // Whether a number field takes the edit: the text that would result may hold only the
    // digits 0-9 and at most one ".", with at most two digits after it. Return and deletions
    // are always taken.
    static bool acceptsEdit(const QString& text, int location, int length, const QString& replacement);

    // Picker.
    int numberOfComponentsInPickerView(kova::PickerView* pickerView) override;
    int numberOfRowsInComponent(kova::PickerView* pickerView, int component) override;
    QString titleForRow(kova::PickerView* pickerView, int row, int component) override;
    void didSelectRow(kova::PickerView* pickerView, int row, int component) override;
    // Fields.
    bool shouldChangeCharactersInRange(QLineEdit* textField, int location, int length, const QString& replacementString) override;

    QString cItemID() const { return m_cItemID; }
    void setCItemID(const QString& id) { m_cItemID = id; }
    double mQty() const { return m_mQty; }
    void setMQty(double v) { m_mQty = v; }
    double msQty() const { return m_msQty; }
    void setMsQty(double v) { m_msQty = v; }
    QString cUnitName() const { return m_cUnitName; }
    QString cPrice() const { return m_cPrice; }
    QStringList unitArray() const { return m_unitArray; }
    int iSetMealFlg() const { return m_iSetMealFlg; }
    QLineEdit* edtItemCount() const;
    QLineEdit* edtItemZS() const;
    kova::PickerView* unitPickerView() const;

protected:
    void setupLayout() override;

protected: // the reservation count pane reads and writes its own row
    // A field's value: its text, else its placeholder.
    static double fieldValue(const QLineEdit* field);
    void readFields();
    // The unit group of the dish, main unit first; row `offset` only when offset >= 0.
    QString unitQuery(bool oneRow) const;

    std::unique_ptr<Ui::AddOrder_Count> ui;
    QString m_cItemID;
    double m_mQty = 1;
    double m_msQty = 0;
    QString m_cUnitName;
    QString m_cPrice;
    QStringList m_unitArray;
    int m_iSetMealFlg = 0;
};
