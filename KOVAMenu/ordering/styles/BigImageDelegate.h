#pragma once
#include <QPixmap>
#include <QRect>
#include <QString>

// Reports of the big-picture overlay to its style. Every operation is optional.
class BigImageDelegate {
public:
    virtual ~BigImageDelegate() = default;
    // A tap on the picture or on the empty-page picture.
    virtual void hideView() {}
    virtual void indexChanged(int pageIndex) { Q_UNUSED(pageIndex); }
    virtual void itemSelected(const QString& code) { Q_UNUSED(code); }
    virtual void itemSelected(const QString& code, const QRect& frame, const QPixmap& image)
    {
        Q_UNUSED(code); Q_UNUSED(frame); Q_UNUSED(image);
    }
    virtual void itemUnSelected(const QString& code) { Q_UNUSED(code); }
    virtual void itemDecCount(const QString& code) { Q_UNUSED(code); }
    virtual void itemIncCount(const QString& code) { Q_UNUSED(code); }
    virtual void itemCountChanged() {}
};
