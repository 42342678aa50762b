#pragma once
#include "platform/ScrollView.h"
#include <QObject>
#include <QPointer>
#include <QRect>

class KOVASystem;
class QLabel;

// The big picture of a dish over a guest menu page: it grows out of the touched area to the
// whole page (5 s), zooms in its scroll view, and shrinks back into the area (1 s) on a tap or
// when zoomed out to the smallest scale. The screen's layout owns the three views.
class DishPictureZoom : public QObject, public kova::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int PageWidth = 1024;
    static constexpr int PageHeight = 748;
    static constexpr double MinimumScale = 0.8;

    // page: the page area whose coordinates the touched frames are in.
    DishPictureZoom(QWidget* overlay, kova::ScrollView* scrollView, QLabel* picture, QWidget* page, QObject* parent);

    // The dish's big picture file, else its small one (the demo bundle's in demo mode); empty
    // when neither exists (no default picture here).
    static QString picturePath(KOVASystem* system, const QString& cCode);

    bool isShown() const;
    // Opens the picture growing out of frame; only while it is closed.
    void show(const QString& path, const QRect& frame);
    // Shrinks it back into the frame it came from, then hides it.
    void hide();

    QWidget* viewForZoomingInScrollView(kova::ScrollView* scrollView) override;
    void scrollViewDidZoom(kova::ScrollView* scrollView) override;
    void didEndZooming(double scale);

signals:
    void shown();
    void hidden();

private:
    void place(const QRect& r);

    QPointer<QWidget> m_overlay;
    QPointer<kova::ScrollView> m_scrollView;
    QPointer<QLabel> m_picture;
    QPointer<QWidget> m_page;
    QRect m_itemFrame;
};
