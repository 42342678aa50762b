#pragma once
#include <QPixmap>
#include <QString>
#include <QWidget>

class KOVASystem;

// One designed page's picture. The picture is read and scaled on a background thread; it is
// shown only if the view still shows the page it was loaded for. A page change removes the
// data source's overlay (the child named MenuView::OverlayName) at once.
class MenuView : public QWidget {
    Q_OBJECT
public:
    static constexpr int OverlayTag = 1000;
    static const QString& OverlayName(); // "menuOverlay1000"

    explicit MenuView(QWidget* parent = nullptr);

    const QString& menuID() const { return m_menuID; }
    // Shows another page; an empty id or the id already shown changes nothing.
    void reloadView(const QString& menuID);
    // Starts the background load of the current id's picture.
    void loadView();
    // The overlay laid over the page, or nullptr.
    QWidget* overlay() const;
    void removeOverlay();

    const QPixmap& picture() const { return m_picture; }
    // The file the picture of a page id is read from (the cache, or the bundle in demo mode).
    static QString picturePath(KOVASystem* system, const QString& menuID);
    // Hands a finished picture over (main thread); dropped unless the view still shows that id.
    void pictureLoaded(const QString& menuID, const QImage& image);
    // Background loads started since construction (tests).
    int loadsStarted() const { return m_loads; }

signals:
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KOVASystem* m_kvSystem = nullptr;
    QString m_menuID;
    QPixmap m_picture;
    int m_loads = 0;
};
