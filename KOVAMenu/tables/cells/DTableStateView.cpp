/*
 * Shows one table tile and passes a tap on with the code, name and state last set. Those setters
 * only store what a tap reports; the button's text and picture are set from outside through
 * btnTable(). The highlight is drawn by the tile itself, in two parts: the button's font and the
 * background.
 */
#include "tables/cells/DTableStateView.h"
#include "tables/cells/DTableStateViewDelegate.h"
#include "ui_DTableStateView.h"
#include <QPainter>

DTableStateView::DTableStateView(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::DTableStateView>())
{
    ui->setupUi(this);
    ui->btnTable->setTitleColor(Qt::white);
    connect(ui->btnTable, &QPushButton::clicked, this, [this] { btnTableClicked(); });
    awakeFromNib();
}

DTableStateView::~DTableStateView() = default;

void DTableStateView::awakeFromNib()
{
    m_cCode.clear();
    m_cName.clear();
    ui->btnTable->setText(QString());
    ui->lblCode->clear();
    ui->lblCode->hide();
}

kova::ImageButton* DTableStateView::btnTable() const { return ui->btnTable; }
QLabel* DTableStateView::lblCode() const { return ui->lblCode; }

void DTableStateView::btnTableClicked()
{
    // Copies, because the delegate takes references and may refill this tile while it handles the
    // tap.
    const QString code = m_cCode;
    const QString name = m_cName;
    if (m_delegate)
        m_delegate->tableSelected(code, name, m_state);
}

void DTableStateView::setHighlighted(bool on)
{
    // A font change restyles the button: only when the highlight really changes.
    if (on == m_highlighted && m_fontSet)
        return;
    // The highlight starts as false, so without this flag a first call with false would return
    // early and never set the 16 pixel font.
    m_fontSet = true;
    m_highlighted = on;
    QFont f = ui->btnTable->font();
    f.setBold(on);
    f.setPixelSize(on ? 18 : 16);
    ui->btnTable->setFont(f);
    update();
}

void DTableStateView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    if (!m_highlighted)
        return;
    // The current table: an orange tile with rounded corners behind the face.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xa5, 0x00));
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}
