/*
 * Lets the user choose the order style and the column count and writes each choice to KOVASystem
 * as it is made. The constructor fills both controls from the layout's properties, lays the stored
 * values over them and only then connects the signals. The column choice is visible only while
 * style index 0 is selected.
 */
#include "settings/cells/DOrderStyleCell.h"
#include "system/KOVASystem.h"
#include "platform/Controls.h"
#include "ui_DOrderStyleCell.h"

namespace {
// The segment titles come from the layout (the property "segmentTitles" of each control).
void takeTitles(kova::SegmentedControl* control)
{
    const QStringList titles = control->property("segmentTitles").toStringList();
    control->removeAllSegments();
    for (int i = 0; i < titles.size(); ++i)
        control->insertSegmentWithTitle(titles.at(i), i);
    // toInt gives 0 on failure, which would pick the first segment; ok tells a real 0 from a
    // missing or non-numeric property, which becomes -1.
    bool ok = false;
    const int selected = control->property("selectedSegment").toInt(&ok);
    control->setSelectedSegmentIndex(ok ? selected : -1);
}
} // namespace

DOrderStyleCell::DOrderStyleCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::DOrderStyleCell>())
{
    ui->setupUi(contentView());
    takeTitles(ui->segOrderStyle);
    takeTitles(ui->segColCount);
    m_kvSystem = KOVASystem::shared();
    if (m_kvSystem) {
        ui->segOrderStyle->setSelectedSegmentIndex(m_kvSystem->r_OrderStyle());
        const int cols = m_kvSystem->r_ColCount();
        // Another count leaves the choice as the layout has it.
        if (cols == 3)
            ui->segColCount->setSelectedSegmentIndex(0);
        else if (cols == 4)
            ui->segColCount->setSelectedSegmentIndex(1);
    }
    // The signals are connected below, after the stored values are in, so filling the controls
    // can't write back to the settings. The visibility therefore has to be set here by hand.
    ui->view->setVisible(ui->segOrderStyle->selectedSegmentIndex() == 0);
    connect(ui->segOrderStyle, &kova::SegmentedControl::valueChanged, this, [this] { segOrderStyleAction(); });
    connect(ui->segColCount, &kova::SegmentedControl::valueChanged, this, [this] { segColCountAction(); });
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
DOrderStyleCell::~DOrderStyleCell() = default;

kova::SegmentedControl* DOrderStyleCell::segOrderStyle() const { return ui->segOrderStyle; }
kova::SegmentedControl* DOrderStyleCell::segColCount() const { return ui->segColCount; }
QWidget* DOrderStyleCell::view() const { return ui->view; }

void DOrderStyleCell::segOrderStyleAction()
{
    const int index = ui->segOrderStyle->selectedSegmentIndex();
    ui->view->setVisible(index == 0);
    if (m_kvSystem)
        m_kvSystem->w_OrderStyle(index);
}

void DOrderStyleCell::segColCountAction()
{
    if (!m_kvSystem)
        return;
    // Inverse of the mapping in the constructor: index 0 stands for 3 columns, index 1 for 4. Any
    // other index, such as -1, leaves the stored count alone.
    switch (ui->segColCount->selectedSegmentIndex()) {
    case 0:
        m_kvSystem->w_ColCount(3);
        break;
    case 1:
        m_kvSystem->w_ColCount(4);
        break;
    default:
        break;
    }
}
