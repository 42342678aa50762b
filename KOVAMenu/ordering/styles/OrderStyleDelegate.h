#pragma once
#include <QImage>
#include <QRect>
#include <QString>

// What rows, tiles and display styles report upwards (row -> style -> add-dishes screen).
// Every operation is optional: the default does nothing, and implementsX() tells a caller
// whether the receiver wants it.
class OrderStyleDelegate {
public:
    virtual ~OrderStyleDelegate() = default;
    // A dish picked without picture (text rows, the overlay's cancel question).
    virtual void itemSelected(const QString& cItemCode) { Q_UNUSED(cItemCode); }
    // A dish picked on its picture; frame in the screen's own view coordinates.
    virtual void itemSelected(const QString& cItemCode, const QRect& frame, const QImage& image)
    {
        Q_UNUSED(cItemCode); Q_UNUSED(frame); Q_UNUSED(image);
    }
    // From a picture row or tile to its style: rectangle before the list's scroll offset.
    virtual void itemSelected(const QString& cItemCode, int row, const QRect& rect, const QImage& image)
    {
        Q_UNUSED(cItemCode); Q_UNUSED(row); Q_UNUSED(rect); Q_UNUSED(image);
    }
    virtual void itemCountChanged(const QString& cItemCode, float newCount) { Q_UNUSED(cItemCode); Q_UNUSED(newCount); }
    virtual void itemCountChanged() {}
    virtual void showItemBigImageView(int index) { Q_UNUSED(index); }
    virtual void zoomImage(int index, int row, const QRect& rect, const QString& itemCode)
    {
        Q_UNUSED(index); Q_UNUSED(row); Q_UNUSED(rect); Q_UNUSED(itemCode);
    }
};
