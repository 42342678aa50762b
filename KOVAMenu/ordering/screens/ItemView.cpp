/*
 * Shows one dish picture in a zoomable scroll view and reports taps and zoom changes to its
 * delegate. initView() stores the dish code and queues loadItemImage(), which picks a picture file
 * and hands the image to showPicture() for scaling. The unscaled image is kept, so a resize can
 * scale it afresh without reading the file.
 */
#include "ordering/screens/ItemView.h"
#include "ordering/styles/OrderStyleDish.h"
#include "link/transfer/ImageCaches.h"
#include "platform/GestureRecognizer.h"
#include "system/KOVASystem.h"
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTimer>

ItemView::ItemView(const QRect& frame, QWidget* parent) : kova::ScrollView(parent)
{
    setObjectName(QStringLiteral("ItemView"));
    kvSystem = KOVASystem::shared();
    setGeometry(frame);
    setDelegate(this);
    setMaximumZoomScale(5.0);
    setMinimumZoomScale(1.0);
    setPagingEnabled(false);
    // At 1.0 the picture fills the page: drags belong to the strip around it.
    setScrollEnabled(false);
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    m_imageItem = new QLabel();
    m_imageItem->setObjectName(QStringLiteral("imageItem"));
    m_imageItem->setAlignment(Qt::AlignCenter);
    m_imageItem->setStyleSheet(QStringLiteral("background-color: #111111;"));
    addSubview(m_imageItem, QRect(QPoint(0, 0), frame.size()));
    setContentSize(frame.size());
    auto* tap = new kova::TapGestureRecognizer(m_imageItem);
    connect(tap, &kova::GestureRecognizer::recognized, this, [this] { selectItem(); });
}

QWidget* ItemView::viewForZoomingInScrollView(kova::ScrollView* scrollView)
{
    Q_UNUSED(scrollView);
    return m_imageItem;
}

void ItemView::scrollViewDidZoom(kova::ScrollView* scrollView)
{
    Q_UNUSED(scrollView);
    // The page scrolls itself only while enlarged; the delegate is told afterwards so that it can
    // adjust its own scrolling.
    setScrollEnabled(zoomScale() > 1.0);
    if (m_itemViewDelegate)
        m_itemViewDelegate->itemZoomed(this);
}

void ItemView::initView(const QString& cCode)
{
    // Done before the code is compared, so a page that keeps its dish also returns to full view.
    setZoomScale(1.0);
    if (cCode == m_cCode)
        return;
    // Stored before the load runs, so a repeated call for the same dish queues nothing. If A and
    // then B are asked for in one turn, both queued loads read B.
    m_cCode = cCode;
    QPointer<ItemView> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->loadItemImage();
    });
}

void ItemView::loadItemImage()
{
    ++m_loadCount;
    const bool demo = kvSystem && kvSystem->LoginMode() == KOVASystem::LoginDemo;
    const QString big = demo ? ImageCaches::demoBigImagePath(m_cCode) : ImageCaches::bigImagePath(m_cCode);
    const QString small = demo ? ImageCaches::demoSmallImagePath(m_cCode) : ImageCaches::smallImagePath(m_cCode);
    QImage image;
    if (QFile::exists(big))
        image.load(big);
    // Tests the image, not just the file, so a big picture that exists but cannot be decoded also
    // falls back to the small one.
    if (image.isNull() && QFile::exists(small))
        image.load(small);
    if (image.isNull())
        image = DishArt::bigPicture(kvSystem, QString(), false); // the default picture
    m_picture = image;
    showPicture();
}

void ItemView::showPicture()
{
    // A label that has no size yet borrows the page's size.
    const QSize area = m_imageItem->size().isEmpty() ? size() : m_imageItem->size();
    if (m_picture.isNull() || area.isEmpty())
        return;
    // Scales to fit without cropping: an 800 x 600 picture in a 400 x 400 area becomes 400 x 300,
    // centred on the dark background.
    m_imageItem->setPixmap(QPixmap::fromImage(m_picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ItemView::resizeEvent(QResizeEvent* event)
{
    kova::ScrollView::resizeEvent(event);
    // An enlarged page keeps its frame and content size, since resetting them here would disturb
    // the zoomed view.
    if (zoomScale() == 1.0) {
        setSubviewFrame(m_imageItem, QRect(QPoint(0, 0), size()));
        setContentSize(size());
        showPicture();
    }
}

void ItemView::selectItem()
{
    if (m_itemViewDelegate)
        m_itemViewDelegate->itemSelected();
}
