#pragma once
#include "platform/ScrollView.h"
#include <QString>

class KOVASystem;
class QLabel;
class ItemView;

// Told when a zoomable picture page is tapped.
class ItemViewDelegate {
public:
    virtual ~ItemViewDelegate() = default;
    virtual void itemSelected() {}
    // The page's zoom changed (its owner lets a zoomed page take the drags).
    virtual void itemZoomed(ItemView* page) { Q_UNUSED(page); }
};

// One page of the zoomable pictures: a dish's big picture (its small one, then the default,
// when missing) that zooms up to 5x. It keeps the code it shows, so refilling it with the same
// dish reads nothing.
class ItemView : public kova::ScrollView, public kova::ScrollViewDelegate {
    Q_OBJECT
public:
    explicit ItemView(const QRect& frame, QWidget* parent = nullptr);

    ItemViewDelegate* itemViewDelegate() const { return m_itemViewDelegate; }
    void setItemViewDelegate(ItemViewDelegate* delegate) { m_itemViewDelegate = delegate; }
    QString cCode() const { return m_cCode; }
    QLabel* imageItem() const { return m_imageItem; }
    // Pictures read so far (each page load counts one).
    int loadCount() const { return m_loadCount; }

    // Shows that dish at zoom 1; the picture is read on a later turn of the event loop.
    void initView(const QString& cCode);
    void loadItemImage();
    void selectItem();

    QWidget* viewForZoomingInScrollView(kova::ScrollView* scrollView) override;
    void scrollViewDidZoom(kova::ScrollView* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture();

    KOVASystem* kvSystem = nullptr;
    QLabel* m_imageItem;
    QString m_cCode;
    QImage m_picture;
    ItemViewDelegate* m_itemViewDelegate = nullptr;
    int m_loadCount = 0;
};
