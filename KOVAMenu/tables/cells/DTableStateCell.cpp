/*
 * Builds a row of tiles once and refills them from a result set on each refresh. refresh() reads
 * on from where the set stands, one record per tile, so several rows can be filled in turn from
 * the same set. The delegate and the show-code switch are only stored by their setters and reach
 * the tiles with the next refresh.
 */
#include "tables/cells/DTableStateCell.h"
#include "tables/cells/DTableStateView.h"
#include "tables/models/TableState.h"
#include "tables/styles/TablesArt.h"
#include "platform/ImageButton.h"
#include "system/KOVASystem.h"
#include <QLabel>

DTableStateCell::DTableStateCell(CellStyle style, const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(style, reuseIdentifier, parent), m_kvSystem(KOVASystem::shared())
{
    setSelectionStyle(SelectionStyleNone);
    setBackgroundColor(Qt::transparent);
    for (int i = 0; i < columnCount; ++i) {
        auto* tile = new DTableStateView(contentView());
        tile->move(i * tile->width(), 0);
        m_views.append(tile);
    }
}

DTableStateCell::~DTableStateCell() = default;

void DTableStateCell::refresh(DBResultSet& rs)
{
    const QString current = m_kvSystem ? m_kvSystem->r_PointCode() : QString();
    int i = 0;
    // The tile count is tested first: once the row is full, next() is not called, so no record is
    // read and lost to the following row.
    while (i < m_views.size() && rs.next()) {
        DTableStateView* tile = m_views[i];
        // isHidden() reads the tile's own flag, so the test also holds while the row itself is not
        // on screen.
        if (tile->isHidden())
            tile->show();
        const QString code = rs.stringValue(QStringLiteral("cCode"));
        const QString name = rs.stringValue(QStringLiteral("cName"));
        const int state = rs.intValue(QStringLiteral("iCurrStateFlg"));
        if (tile->btnTable()->text() != name)
            tile->btnTable()->setText(name);
        tile->setState(state);
        // Without a current table both codes may be empty; the first test keeps a tile without a
        // code from being highlighted then.
        tile->setHighlighted(!code.isEmpty() && code == current);
        tile->setCCode(code);
        tile->setCName(name);
        tile->setDelegate(m_delegate);
        const QString shownCode = m_showCode ? code : QString();
        if (tile->lblCode()->text() != shownCode)
            tile->lblCode()->setText(shownCode);
        // An empty label is not drawn at all (a grid repaints many tiles).
        if (tile->lblCode()->isHidden() != shownCode.isEmpty())
            tile->lblCode()->setHidden(shownCode.isEmpty());
        // Another value keeps the picture a reused tile showed (none on a fresh one).
        if (TableState::isKnown(state))
            tile->btnTable()->setBackgroundImage(TablesArt::picture(TableState::pictureName(state)));
        ++i;
    }
    // With four records i stops at 4 and tiles 4 to 8 are hidden; they keep their old code and
    // name until refilled.
    for (; i < m_views.size(); ++i)
        if (!m_views[i]->isHidden())
            m_views[i]->hide();
}
