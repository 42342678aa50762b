#pragma once
#include <QPixmap>
#include <QRect>
#include <QString>

// What rows, tiles and display styles report upwards: a row or tile to its style, a style to
// the add-dishes screen. Every operation is optional (empty by default).
//
// Rectangles: a row or tile reports its picture's rectangle in window coordinates as if the
// list were not scrolled (itemSelected with a row, zoomImage); the style takes the list's
// vertical scroll offset off and hands the screen the picture's place in the window.
class OrderStyleDelegate {
public:
    virtual ~OrderStyleDelegate() = default;
    // Pick or drop a dish by code (the screen's picking rule decides).
    virtual void itemSelected(const QString& code) { Q_UNUSED(code); }
    // The same from a picture, with where it is on screen (the flight starts there).
    virtual void itemSelected(const QString& code, const QRect& frame, const QPixmap& image)
    {
        Q_UNUSED(code); Q_UNUSED(frame); Q_UNUSED(image);
    }
    // From a picture row or tile to its style (rectangle before the list's scrolling).
    virtual void itemSelected(const QString& code, int row, const QRect& rect, const QPixmap& image)
    {
        Q_UNUSED(code); Q_UNUSED(row); Q_UNUSED(rect); Q_UNUSED(image);
    }
    virtual void itemCountChanged(const QString& code, double newCount) { Q_UNUSED(code); Q_UNUSED(newCount); }
    // The overlay changed the quantity of an order line.
    virtual void itemCountChanged() {}
    // The dish detail popup's button was tapped for this dish.
    virtual void itemChecked(const QString& cItemCode) { Q_UNUSED(cItemCode); }
    // A row's big-picture button: open the overlay on the dish at that index of the style's query.
    virtual void showItemBigImageView(int index) { Q_UNUSED(index); }
    // A pinch on a picture: the zoomable picture pages on that index.
    virtual void zoomImage(int index, int row, const QRect& rect, const QString& itemCode)
    {
        Q_UNUSED(index); Q_UNUSED(row); Q_UNUSED(rect); Q_UNUSED(itemCode);
    }
};
