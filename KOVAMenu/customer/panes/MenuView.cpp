/*
 * Shows one page picture chosen by page id, and finds or removes the overlay another class lays on
 * top. A new id drops the overlay, then a background task reads and scales the file and posts the
 * result to the main thread. The id is compared again there, so a slow load can't replace the
 * picture of a page chosen later.
 */
#include "customer/panes/MenuView.h"
#include "link/transfer/ImageCaches.h"
#include "platform/MainThread.h"
#include "system/KOVASystem.h"
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>

const QString& MenuView::OverlayName()
{
    static const QString name = QStringLiteral("menuOverlay1000");
    return name;
}

MenuView::MenuView(QWidget* parent) : QWidget(parent), m_kvSystem(KOVASystem::shared())
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QWidget* MenuView::overlay() const
{
    return findChild<QWidget*>(OverlayName(), Qt::FindDirectChildrenOnly);
}

void MenuView::removeOverlay()
{
    if (QWidget* o = overlay()) {
        o->hide();
        // Detached at once because deleteLater waits for the event loop: until then overlay()
        // would still find this child by name.
        o->setParent(nullptr);
        o->deleteLater();
    }
}

void MenuView::reloadView(const QString& menuID)
{
    if (menuID.isEmpty() || menuID == m_menuID)
        return;
    removeOverlay();
    m_menuID = menuID;
    loadView();
}

QString MenuView::picturePath(KOVASystem* system, const QString& menuID)
{
    // The id comes from the downloaded menu file: the path helpers map it to a safe name.
    if (system && system->LoginMode() == KOVASystem::LoginDemo)
        return ImageCaches::demoMenuImagePath(menuID);
    return ImageCaches::menuImagePath(menuID);
}

void MenuView::loadView()
{
    const QString id = m_menuID;
    const QString path = picturePath(m_kvSystem, id);
    const QSize size = this->size().isEmpty() ? QSize(ImageCaches::PageWidth, ImageCaches::PageHeight) : this->size();
    // The task may outlive the view, so it carries a guarded pointer, tested on the main thread,
    // and its own copies of id, path and size.
    QPointer<MenuView> self(this);
    ++m_loads;
    kova::runInBackground([self, id, path, size] {
        QImage image;
        if (QFile::exists(path)) {
            QImage raw(path);
            if (!raw.isNull())
                image = KOVASystem::scaleFromImage(raw, QSizeF(size));
        }
        kova::runOnMain([self, id, image] {
            if (self)
                self->pictureLoaded(id, image);
        });
    });
}

void MenuView::pictureLoaded(const QString& menuID, const QImage& image)
{
    if (menuID != m_menuID)
        return; // the view has moved on to another page
    // QPixmap belongs to the GUI thread, hence a QImage up to here. A missing or unreadable file
    // arrives as a null image and clears the old picture.
    m_picture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    update();
    emit pictureChanged();
}

void MenuView::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(rect(), m_picture);
}
